// The clock and sleep that the renderer's bounded waits use: seconds from a fixed start, and
// a sleep of some milliseconds (0 gives up the rest of the time slice). By default the
// steady system clock and a real sleep; tests put in a clock of their own so that a
// one-second time-out passes without waiting a second. Any thread; set the source on the
// main thread while nothing waits.
#pragma once

#include <cstdint>
#include <functional>

namespace platform {

class RenderClock {
public:
    static double Now();
    static void Sleep(int32_t milliseconds);
    // Empty functions restore the system clock and sleep.
    static void SetSource(std::function<double()> now, std::function<void(int32_t)> sleep);
    static void ResetForTests() { SetSource({}, {}); }
};

} // namespace platform
