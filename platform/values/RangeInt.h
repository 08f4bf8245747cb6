// A range of integers: start and length.
// A plain value of the stand-in platform: trivially copyable, safe to copy on any thread.
#pragma once

#include "lang/TypeInfo.h"

#include <cstdint>

namespace platform {

struct RangeInt {
    int32_t start = 0;
    int32_t length = 0;

    static const lang::TypeInfo& StaticType();
    constexpr int32_t End() const { return start + length; }
};

} // namespace platform
