// The legacy input of the stand-in: mouse position (pixels, origin at the bottom left of the
// screen), mouse buttons with their per-frame edges, named axes, the touches of a frame, keys
// with their per-frame edges and the frame's typed text. Tests play the user: what they
// script between two steps belongs to the next frame, what they script inside a step to that
// frame; edges, touches and typed text last one frame only and read as nothing afterwards.
// Held buttons and keys, the mouse position and axis values stay until changed.
// Mouse buttons are numbered 0 to 6; another number is an ArgumentException, as is an axis
// name that was never set up (SetAxis sets one up). Main thread only.
#pragma once

#include "platform/input/KeyCode.h"
#include "platform/math/Vector3.h"
#include "platform/values/Touch.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace platform {

// Touch phases, numbered as the engine numbers them (Touch::phase holds the number).
enum class TouchPhase : int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

class Input {
public:
    static constexpr int32_t kMouseButtons = 7;

    static Vector3 mousePosition() { return s_mousePosition; }
    static bool GetMouseButton(int32_t button);
    static bool GetMouseButtonDown(int32_t button);
    static bool GetMouseButtonUp(int32_t button);
    static float GetAxis(const std::u16string& axisName);

    static int32_t touchCount();
    // ArgumentException outside 0 .. touchCount() - 1.
    static Touch GetTouch(int32_t index);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // The text typed in the current frame ("" in a frame without typing).
    static const std::u16string& inputString();

    // Scripting (tests and the app's stand-in user).
    static void SetMousePosition(float x, float y) { s_mousePosition = { x, y, 0.0f }; }
    static void PressMouseButton(int32_t button);
    static void ReleaseMouseButton(int32_t button);
    static void SetAxis(const std::u16string& axisName, float value) { s_axes[axisName] = value; }
    static void SetTouches(std::vector<Touch> touches);
    static void PressKey(KeyCode key);
    static void ReleaseKey(KeyCode key);
    static void SetInputString(std::u16string text);
    // How many queries reached the platform (benchmarks and tests check "one query per poll").
    static int64_t QueryCount() { return s_queries; }

    static void ResetForTests();

    // The frame that scripting now addresses: the running frame inside a step, else the next.
    static int32_t ScriptedFrame();

private:
    static void CheckButton(int32_t button);

    struct KeyRecord {
        bool held = false;
        int32_t downFrame = -1;
        int32_t upFrame = -1;
    };

    static inline Vector3 s_mousePosition = {};
    static inline bool s_buttonHeld[kMouseButtons] = {};
    static inline int32_t s_buttonDownFrame[kMouseButtons] = { -1, -1, -1, -1, -1, -1, -1 };
    static inline int32_t s_buttonUpFrame[kMouseButtons] = { -1, -1, -1, -1, -1, -1, -1 };
    static inline std::map<std::u16string, float> s_axes;
    static inline std::vector<Touch> s_touches;
    static inline int32_t s_touchFrame = -1;
    static inline std::map<KeyCode, KeyRecord> s_keys;
    static inline std::u16string s_inputString;
    static inline int32_t s_inputStringFrame = -1;
    static inline int64_t s_queries = 0;
};

} // namespace platform
