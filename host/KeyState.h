// The per-key repeat records of the key-event contract: KeyState for a key of the engine's
// legacy key queries, KeyState2 for a key of its newer input system. A held key repeats
// first half a second after it went down, then every thirtieth of a second, at most once per
// ask (a late ask catches up one repeat at a time); the times are the engine's frame time as
// 32-bit floats, as the native core's key timing expects. Main thread only.
#pragma once

#include "lang/Ref.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyCode.h"

#include <cstdint>
#include <string>

namespace host {

// The repeat rule both records share: true (and one more repeat counted) once the frame time
// reaches starttime + 0.5 + countTime / 30.
bool ShouldRepeatAt(float now, float starttime, int32_t& countTime);

class KeyState {
public:
    // Starts at the current frame time.
    KeyState(platform::KeyCode key, std::u16string text);

    platform::KeyCode keyCode;
    std::u16string str;
    float starttime;
    int32_t countTime = 0;
    double lastRepeat = 0.0;
    double lastEvent = 0.0;

    bool ShouldRepeat();
    // True at once for the four arrow keys; other keys collect the frame's time step and
    // answer true (starting again from 0) once 0.05 seconds have gathered.
    bool ShouldDispatch();
};

class KeyState2 {
public:
    // Starts at the current frame time.
    KeyState2(platform::Key key, lang::Ref<platform::KeyControl> control, int32_t scanCode);

    platform::Key keyCode;
    lang::Ref<platform::KeyControl> control;
    int32_t scanCode;
    std::u16string strng;
    int32_t countTime = 0;
    float starttime;

    bool ShouldRepeat();
};

} // namespace host
