// The engine's clocks, advanced by Engine::Step. Game time (time, deltaTime) is scaled by
// timeScale and each frame's step is capped at maximumDeltaTime; unscaled time is not;
// inside a fixed step, time and deltaTime give the fixed-step clock. realtimeSinceStartup
// reads the real-time source when one is set (the app sets the system clock), else a
// manual clock that each Step advances by its dt and that tests may advance themselves.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>

namespace platform {

class Time {
public:
    static float time() { return static_cast<float>(timeAsDouble()); }
    static double timeAsDouble();
    static float deltaTime();
    static float unscaledTime() { return static_cast<float>(s_unscaledTime); }
    static float unscaledDeltaTime() { return static_cast<float>(s_unscaledDeltaTime); }
    static float fixedTime() { return static_cast<float>(s_fixedTime); }
    static double fixedTimeAsDouble() { return s_fixedTime; }
    static float fixedDeltaTime() { return static_cast<float>(s_fixedDeltaTime); }
    // Values below 0.0001 s are raised to it.
    static void SetFixedDeltaTime(float seconds);
    static float maximumDeltaTime() { return static_cast<float>(s_maximumDeltaTime); }
    static void SetMaximumDeltaTime(float seconds);
    static float timeScale() { return static_cast<float>(s_timeScale); }
    // Negative values are treated as 0.
    static void SetTimeScale(float scale);
    static int32_t frameCount() { return s_frameCount; }
    // Game time since the active scene was loaded (the scene manager marks each load).
    static float timeSinceLevelLoad() { return static_cast<float>(timeAsDouble() - s_levelLoadTime); }
    static void MarkLevelLoaded() { s_levelLoadTime = s_time; }
    static bool inFixedTimeStep() { return s_inFixedStep; }

    static float realtimeSinceStartup() { return static_cast<float>(realtimeSinceStartupAsDouble()); }
    static double realtimeSinceStartupAsDouble();
    // Seconds since some fixed start; empty restores the manual clock.
    static void SetRealtimeSource(std::function<double()> source);
    // A steady system clock counting from this call (what the app uses).
    static void UseSystemClock();
    // Moves the manual clock forward (no effect while a source is set).
    static void AdvanceRealtime(double seconds);

    static void ResetForTests();

private:
    friend class Engine;
    static void BeginFrame(double dt);
    static bool NextFixedStepDue();
    static void BeginFixedStep();
    static void EndFixedStep() { s_inFixedStep = false; }

    static inline double s_time = 0.0;
    static inline double s_deltaTime = 0.0;
    static inline double s_unscaledTime = 0.0;
    static inline double s_unscaledDeltaTime = 0.0;
    static inline double s_fixedTime = 0.0;
    static inline double s_fixedDeltaTime = 0.02;
    static inline double s_maximumDeltaTime = 1.0 / 3.0;
    static inline double s_timeScale = 1.0;
    static inline double s_manualRealtime = 0.0;
    static inline int32_t s_frameCount = 0;
    static inline double s_levelLoadTime = 0.0;
    static inline bool s_inFixedStep = false;
};

} // namespace platform
