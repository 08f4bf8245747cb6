// The main host component of the start scene. When created it asks for the loading screen,
// picks the rendering profile and publishes itself; its start step runs the start-up in a
// fixed order (ZIP code page, culture, boot step that opens the binding runtime and hands
// the native core its table, SetStartServerAmberReach, current culture, renderer, file
// catalogue, sleep timeout, loading screen off, log hook). Every frame it calls the native
// MorvaneUpdate once the bridge exists, then polls the sound loads; every fixed step it calls
// MorvaneFixedUpdate; focus and pause go on to the native core; quit runs once.
// After quit, frame steps make no native call (no MorvaneUpdate, sound poll or render late
// step); fixed steps, focus and pause reports and log lines still reach the native core, as
// a core written for this host expects. DoQuit goes only to a native core whose Init
// succeeded. Quit never runs nested in a native call: the engine carries out a request once
// the call that asked has returned (see Engine::RequestQuit).
// Main thread only; there are no locks.
#pragma once

#include "platform/Log.h"
#include "platform/routines/Routine.h"
#include "platform/scene/ScriptComponent.h"

#include <cstdint>
#include <string>

namespace host {

class HostMain : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(HostMain)
    MORVANE_DECLARED_FIELDS(HostMain, gameForIosAndAndroid, memoryObjectDebug)
public:
    static inline lang::Ref<HostMain> Instance;
    static inline bool debughostawake = false;
    static inline bool leavingApplication = false;
    static inline bool paused = false;
    static inline bool focused = false;
    static inline bool STOPINBACKGROUND = false;

    // Set in the scene: the game name handed to the native core, and the renderer's debug frame.
    std::u16string gameForIosAndAndroid;
    bool memoryObjectDebug = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool pauseStatus) override;
    void OnApplicationQuit() override;

    static bool IsRunning();
    static void IsFocused(int32_t& isFocused) { isFocused = focused ? 1 : 0; }
    static bool IsFocused() { return focused; }
    static void IsPaused(int32_t& isPaused) { isPaused = paused ? 1 : 0; }
    static void DebugFrame() {}
    void ExecuteRoutine(platform::Routine routine);
    static void HandleLog(const std::u16string& text, const std::u16string& stackTrace, platform::LogType type);

    // Whether the native core's Init went through, and whether quitting has closed the bindings.
    static bool NativeCoreStarted() { return s_nativeStarted; }
    static bool NativeCoreClosed() { return s_nativeClosed; }
    // Whether the start step ran to its end.
    static bool StartCompleted() { return s_startCompleted; }
    // The first failure of the start step or of a call into the native core, as text; the
    // failure itself still goes on to the engine, which logs it.
    static const std::u16string& FirstFailure() { return s_firstFailure; }
    // Native frame and fixed-step calls made so far (for the app's summary).
    static int64_t UpdateCalls() { return s_updateCalls; }
    static int64_t FixedUpdateCalls() { return s_fixedUpdateCalls; }

    // Clears the statics and removes the log hook (tests, and the app between runs).
    static void ResetForTests();

private:
    static void Trace(bool on, const char16_t* line);
    // Runs `step`; a failure is remembered (the first one) and goes on.
    template <class Step>
    static void Remembering(Step&& step);
    void StartSequence();

    static inline bool s_nativeStarted = false;
    static inline bool s_nativeClosed = false;
    static inline bool s_startCompleted = false;
    static inline int s_logHookId = 0;
    static inline std::u16string s_firstFailure;
    static inline int64_t s_updateCalls = 0;
    static inline int64_t s_fixedUpdateCalls = 0;
};

} // namespace host
