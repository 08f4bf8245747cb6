// A native pointer-sized integer held as a value.
// A plain value of the stand-in platform: trivially copyable, safe to copy on any thread.
#pragma once

#include "lang/TypeInfo.h"

#include <cstdint>

namespace platform {

struct IntPtr {
    int64_t value = 0;

    static const lang::TypeInfo& StaticType();
};

} // namespace platform
