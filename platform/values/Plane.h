// A plane: unit normal and signed distance from the origin.
// A plain value of the stand-in platform: trivially copyable, safe to copy on any thread.
#pragma once

#include "lang/TypeInfo.h"
#include "platform/math/Vector3.h"

#include <cstdint>

namespace platform {

struct Plane {
    Vector3 normal = {};
    float distance = 0.0f;

    static const lang::TypeInfo& StaticType();
};

} // namespace platform
