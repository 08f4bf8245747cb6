// A time interval in ticks of 100 nanoseconds.
// A plain value of the stand-in platform: trivially copyable, safe to copy on any thread.
#pragma once

#include "lang/TypeInfo.h"

#include <cstdint>

namespace platform {

struct TimeSpan {
    int64_t ticks = 0;

    static const lang::TypeInfo& StaticType();
    static constexpr int64_t kTicksPerSecond = 10000000;
};

} // namespace platform
