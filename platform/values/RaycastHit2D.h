// A 2D ray-cast hit; the collider is named by its instance id.
// A plain value of the stand-in platform: trivially copyable, safe to copy on any thread.
#pragma once

#include "lang/TypeInfo.h"
#include "platform/math/Vector2.h"

#include <cstdint>

namespace platform {

struct RaycastHit2D {
    Vector2 centroid = {};
    Vector2 point = {};
    Vector2 normal = {};
    float distance = 0.0f;
    float fraction = 0.0f;
    int32_t colliderInstanceId = 0;

    static const lang::TypeInfo& StaticType();
};

} // namespace platform
