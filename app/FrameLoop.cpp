/*
 * Steps the engine against a steady clock, sleeping before a step when a frame rate is set, and
 * returns the frames run and the seconds taken. The rate is looked up anew for each frame, so a
 * change made inside a step takes effect on the next one. Quit requests are looked at only between
 * frames, so a frame that has begun is finished, counted and passed to the callback.
 */
#include "app/FrameLoop.h"

#include "app/Interrupt.h"

#include "platform/app/Application.h"
#include "platform/loop/Engine.h"

#include <chrono>
#include <thread>

namespace app {

FrameLoopReport RunFrameLoop(int32_t maxFrames, const std::function<void(int32_t frames, double seconds)>& afterFrame)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    Clock::time_point previous = start;
    Clock::time_point nextFrame = start;
    FrameLoopReport report;
    while (report.frames < maxFrames) {
        if (InterruptRequested() && !platform::Engine::IsQuitRequested())
            platform::Engine::RequestQuit();
        if (platform::Engine::IsQuitRequested())
            break;
        // A target of 0 or below (the display component sets 0) leaves the rate to the platform.
        const int32_t target = platform::Application::targetFrameRate();
        const int32_t rate = target > 0 ? target : platform::Application::platformFrameRate();
        if (rate > 0) {
            // A late frame does not make the next ones hurry to catch up.
            nextFrame = std::max(nextFrame, Clock::now() - std::chrono::milliseconds(100));
            std::this_thread::sleep_until(nextFrame);
            nextFrame += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
        }
        const Clock::time_point now = Clock::now();
        // The step time runs from step start to step start, so it includes the sleep and the
        // callback; the first step gets nearly zero.
        platform::Engine::Step(std::chrono::duration<double>(now - previous).count());
        previous = now;
        ++report.frames;
        if (afterFrame)
            afterFrame(report.frames, std::chrono::duration<double>(Clock::now() - start).count());
    }
    report.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return report;
}

} // namespace app
