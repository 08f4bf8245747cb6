// A mask of the 32 scene-object layers.
// A plain value of the stand-in platform: trivially copyable, safe to copy on any thread.
#pragma once

#include "lang/TypeInfo.h"

#include <cstdint>

namespace platform {

struct LayerMask {
    int32_t value = 0;

    static const lang::TypeInfo& StaticType();
};

} // namespace platform
