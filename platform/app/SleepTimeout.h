// The special values of Screen::sleepTimeout; any other value is a number of seconds.
#pragma once

#include <cstdint>

namespace platform {

struct SleepTimeout {
    static constexpr int32_t NeverSleep = -1;
    static constexpr int32_t SystemSetting = -2;
};

} // namespace platform
