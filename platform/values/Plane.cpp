/*
 * Builds planes from a normal and a point, intersects rays with them, and defines the plane's type
 * descriptor.
 */
#include "platform/values/Plane.h"

#include "platform/math/Mathf.h"

#include <cmath>
#include <type_traits>

namespace platform {

static_assert(std::is_trivially_copyable_v<Plane> && std::is_standard_layout_v<Plane>);

const lang::TypeInfo& Plane::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::ManagedStruct, .ns = "Engine", .name = "Plane" });
    return type;
}

Plane Plane::FromNormalAndPoint(Vector3 normal, Vector3 point)
{
    const Vector3 n = normal.Normalized();
    // The negated dot product makes GetDistanceToPoint answer zero at the given point.
    return { n, -Vector3::Dot(n, point) };
}

bool Plane::Raycast(Vector3 origin, Vector3 direction, float& enter) const
{
    const Vector3 d = direction.Normalized();
    const float along = Vector3::Dot(d, normal);
    const float toPlane = -Vector3::Dot(origin, normal) - distance;
    if (std::fabs(along) < Mathf::kEpsilon) {
        enter = 0.0f;
        return false;
    }
    // With normal (0,1,0) and distance -2, a ray going up from the origin has toPlane 2 and along
    // 1, so it enters at 2.
    enter = toPlane / along;
    return enter > 0.0f;
}

} // namespace platform
