// An axis-aligned bounding box: centre and half extents.
// A plain value of the stand-in platform: trivially copyable, safe to copy on any thread.
#pragma once

#include "lang/TypeInfo.h"
#include "platform/math/Vector3.h"

#include <cstdint>

namespace platform {

struct Bounds {
    Vector3 center = {};
    Vector3 extents = {};

    static const lang::TypeInfo& StaticType();
};

} // namespace platform
