/*
 * Keeps the game, unscaled, manual and fixed-step clocks. BeginFrame moves the first three; the
 * fixed clock then catches up with game time, one step for each time NextFixedStepDue says yes.
 * Between the begin and end of a step, time and deltaTime read the fixed clock.
 */
#include "platform/loop/Time.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace platform {

namespace {

// Sums of float steps drift by a few ulps; a step due within this margin runs.
constexpr double kTimeTolerance = 1e-7;

std::function<double()>& RealtimeSource()
{
    static std::function<double()> source;
    return source;
}

double SanitiseSeconds(double seconds)
{
    return std::isfinite(seconds) && seconds > 0.0 ? seconds : 0.0;
}

} // namespace

double Time::timeAsDouble() { return s_inFixedStep ? s_fixedTime : s_time; }

float Time::deltaTime() { return static_cast<float>(s_inFixedStep ? s_fixedDeltaTime : s_deltaTime); }

void Time::SetFixedDeltaTime(float seconds)
{
    // The floor also keeps the catch-up loop finite, as a step of 0 would be due forever.
    s_fixedDeltaTime = std::max(0.0001, std::isfinite(seconds) ? static_cast<double>(seconds) : 0.02);
}

void Time::SetMaximumDeltaTime(float seconds)
{
    s_maximumDeltaTime = std::max(0.0001, std::isfinite(seconds) ? static_cast<double>(seconds) : 1.0 / 3.0);
}

void Time::SetTimeScale(float scale) { s_timeScale = SanitiseSeconds(scale); }

double Time::realtimeSinceStartupAsDouble()
{
    auto& source = RealtimeSource();
    return source ? source() : s_manualRealtime;
}

void Time::SetRealtimeSource(std::function<double()> source) { RealtimeSource() = std::move(source); }

void Time::UseSystemClock()
{
    auto start = std::chrono::steady_clock::now();
    SetRealtimeSource([start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); });
}

void Time::AdvanceRealtime(double seconds) { s_manualRealtime += SanitiseSeconds(seconds); }

void Time::BeginFrame(double dt)
{
    dt = SanitiseSeconds(dt);
    ++s_frameCount;
    s_unscaledDeltaTime = dt;
    s_unscaledTime += dt;
    s_manualRealtime += dt;
    // The cap applies before the scale: a dt of 1 s at scale 2 gives 1/3 * 2, about 0.67 s.
    s_deltaTime = std::min(dt, s_maximumDeltaTime) * s_timeScale;
    s_time += s_deltaTime;
}

// After a first frame of 0.05 s, steps end at 0.02 and 0.04; 0.06 is not due, and the 0.01 s left
// carries over.
bool Time::NextFixedStepDue() { return s_fixedTime + s_fixedDeltaTime <= s_time + kTimeTolerance; }

void Time::BeginFixedStep()
{
    // Advanced before FixedUpdate runs, so the first step sees time 0.02, not 0.
    s_fixedTime += s_fixedDeltaTime;
    s_inFixedStep = true;
}

void Time::ResetForTests()
{
    s_time = s_deltaTime = s_unscaledTime = s_unscaledDeltaTime = s_fixedTime = s_levelLoadTime = 0.0;
    s_fixedDeltaTime = 0.02;
    s_maximumDeltaTime = 1.0 / 3.0;
    s_timeScale = 1.0;
    s_manualRealtime = 0.0;
    s_frameCount = 0;
    s_inFixedStep = false;
    RealtimeSource() = nullptr;
}

} // namespace platform
