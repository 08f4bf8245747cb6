// A 3D ray-cast hit. The collider is named by its instance id, so the value stays plain.
// A plain value of the stand-in platform: trivially copyable, safe to copy on any thread.
#pragma once

#include "lang/TypeInfo.h"
#include "platform/math/Vector3.h"

#include <cstdint>

namespace platform {

struct RaycastHit {
    Vector3 point = {};
    Vector3 normal = {};
    float distance = 0.0f;
    int32_t colliderInstanceId = 0;

    static const lang::TypeInfo& StaticType();
};

} // namespace platform
