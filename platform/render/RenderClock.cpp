/*
 * Forwards time and sleep requests to replaceable functions, with the steady clock and a real
 * sleep as fallback. Each function is checked by itself, so a source may replace just one.
 */
#include "platform/render/RenderClock.h"

#include <chrono>
#include <thread>

namespace platform {
namespace {

std::function<double()> s_now;
std::function<void(int32_t)> s_sleep;

double SystemNow()
{
    // The first call fixes the zero point, so it returns about 0 seconds.
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

double RenderClock::Now() { return s_now ? s_now() : SystemNow(); }

void RenderClock::Sleep(int32_t milliseconds)
{
    if (s_sleep)
        s_sleep(milliseconds);
    else if (milliseconds <= 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void RenderClock::SetSource(std::function<double()> now, std::function<void(int32_t)> sleep)
{
    s_now = std::move(now);
    s_sleep = std::move(sleep);
}

} // namespace platform
