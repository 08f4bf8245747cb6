// A date and time: ticks of 100 ns since 0001-01-01 and the kind (0 unspecified, 1 UTC, 2 local).
// A plain value of the stand-in platform: trivially copyable, safe to copy on any thread.
#pragma once

#include "lang/TypeInfo.h"

#include <cstdint>

namespace platform {

struct DateTime {
    int64_t ticks = 0;
    int32_t kind = 0;

    static const lang::TypeInfo& StaticType();
};

} // namespace platform
