// The six planes of a projection frustum, as distances.
// A plain value of the stand-in platform: trivially copyable, safe to copy on any thread.
#pragma once

#include "lang/TypeInfo.h"

#include <cstdint>

namespace platform {

struct FrustumPlanes {
    float left = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float top = 0.0f;
    float zNear = 0.0f;
    float zFar = 0.0f;

    static const lang::TypeInfo& StaticType();
};

} // namespace platform
