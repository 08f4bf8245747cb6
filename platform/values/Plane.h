// A plane: unit normal and signed distance from the origin, with the engine's plane
// operations (signed distance of a point, where a ray meets the plane).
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

    // The plane through the point with the (normalised) normal.
    static Plane FromNormalAndPoint(Vector3 normal, Vector3 point);
    // Positive on the side the normal points to.
    float GetDistanceToPoint(Vector3 point) const { return Vector3::Dot(normal, point) + distance; }
    // The distance along the ray (direction normalised here) at which it meets the plane:
    // false with 0 for a ray parallel to the plane, false with a negative or zero distance for
    // a plane behind the origin.
    bool Raycast(Vector3 origin, Vector3 direction, float& enter) const;
};

} // namespace platform
