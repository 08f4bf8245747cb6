// The deterministic frame loop of the headless engine. Step(dt) runs one frame:
//   1. the clocks advance (Time), Start of components that are due;
//   2. every fixed step now due (fixedDeltaTime, 0.02 s by default, accumulated over game
//      time): FixedUpdate of each component;
//   3. Start of components added meanwhile, then Update of each component;
//   4. the routine phase (RoutineRunner);
//   5. LateUpdate of each component;
//   6. the render phase: the render callbacks by order, then by registration, then the
//      editor's gizmo pass (editor/Selection.h);
//   7. OnGUI of each component, then the routines waiting for the end of the frame;
//   8. deferred destroys that are due, then a scene load requested during the frame;
//   9. a quit requested during the frame: OnApplicationQuit of each component, once.
// A quit requested outside a frame is never carried out inside the call that asked for it:
// it runs once the app message being delivered (pause, focus) has reached every component,
// else at the start of the next Step, or at Shutdown.
// Components are called in the order they were added. Tests call Step by hand; the app
// calls it in real time. Everything here runs on the main thread: the first Step makes
// its thread the main thread of the log. Only the log is thread-safe.
#pragma once

#include "lang/Ref.h"
#include "platform/scene/Forward.h"

#include <atomic>
#include <cstdint>
#include <functional>

namespace platform {

class Engine {
public:
    // dt is the real time since the previous frame in seconds (negative or not finite
    // counts as 0). A Step from inside a Step is refused with an error line.
    static void Step(double dt);
    static bool IsStepping() { return s_stepping; }
    // Fixed steps run since the start (for tests and diagnostics).
    static int64_t FixedStepCount() { return s_fixedSteps; }

    // Returns an id for RemoveRenderCallback. Lower orders render first.
    static int32_t AddRenderCallback(std::function<void()> callback, int32_t order = 0);
    static void RemoveRenderCallback(int32_t id);

    static void SendApplicationPause(bool paused);
    static void SendApplicationFocus(bool focused);
    // Asks the app to quit; any thread. OnApplicationQuit reaches every component once, never
    // nested in the caller (a native core that asks from inside a host call must return into
    // a live host): at the end of the current frame, after the pause or focus message being
    // delivered, else at the start of the next Step or at Shutdown. The app's run loop stops
    // when it sees IsQuitRequested.
    static void RequestQuit();
    static bool IsQuitRequested() { return s_quitRequested.load(); }
    static bool HasQuit() { return s_quitDone; }

    // The app's last step: quits if not done yet, then destroys every object.
    static void Shutdown();
    // Forgets every object, routine, callback and setting (no callbacks run), for tests.
    static void ResetForTests();

    // Called by ScriptComponent when it joins an object.
    static void RegisterScript(const lang::Ref<ScriptComponent>& script);

private:
    static void RunFrame(double dt);
    static void RunQuit();
    // Carries out a recorded quit request, unless a frame is running (its end does).
    static void RunPendingQuit();

    static inline bool s_stepping = false;
    static inline std::atomic<bool> s_quitRequested = false;
    static inline bool s_quitDone = false;
    static inline int64_t s_fixedSteps = 0;
};

} // namespace platform
