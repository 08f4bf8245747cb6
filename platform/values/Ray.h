// A ray: origin and direction.
// A plain value of the stand-in platform: trivially copyable, safe to copy on any thread.
#pragma once

#include "lang/TypeInfo.h"
#include "platform/math/Vector3.h"

#include <cstdint>

namespace platform {

struct Ray {
    Vector3 origin = {};
    Vector3 direction = {};

    static const lang::TypeInfo& StaticType();
};

} // namespace platform
