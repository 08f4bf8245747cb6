// A screen resolution with its refresh rate.
// A plain value of the stand-in platform: trivially copyable, safe to copy on any thread.
#pragma once

#include "lang/TypeInfo.h"

#include <cstdint>

namespace platform {

struct Resolution {
    int32_t width = 0;
    int32_t height = 0;
    int32_t refreshRate = 0;

    static const lang::TypeInfo& StaticType();
};

} // namespace platform
