// A rectangle of integers: position and size.
// A plain value of the stand-in platform: trivially copyable, safe to copy on any thread.
#pragma once

#include "lang/TypeInfo.h"

#include <cstdint>

namespace platform {

struct RectInt {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;

    static const lang::TypeInfo& StaticType();
};

} // namespace platform
