// A 128-bit decimal number: 96-bit integer, scale and sign in the flags word, as the base library lays it out.
// A plain value of the stand-in platform: trivially copyable, safe to copy on any thread.
#pragma once

#include "lang/TypeInfo.h"

#include <cstdint>

namespace platform {

struct Decimal {
    int32_t flags = 0;
    int32_t hi = 0;
    int32_t lo = 0;
    int32_t mid = 0;

    static const lang::TypeInfo& StaticType();
};

} // namespace platform
