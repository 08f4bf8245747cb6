/*
 * Derives frustum planes from the rows of a matrix and rejects boxes that lie outside one of them.
 */
#include "platform/render/GeometryUtility.h"

#include "platform/render/Camera.h"

#include <cmath>

namespace platform {

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Matrix4x4& m)
{
    // A point is inside the left plane when -w <= x in clip space, that is when (row 3 + row 0)
    // times the point is at least 0. For the identity matrix this gives x + 1 >= 0.
    const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    const auto make = [](Vector4 a, Vector4 b, float sign) {
        const Vector4 p { a.x + sign * b.x, a.y + sign * b.y, a.z + sign * b.z, a.w + sign * b.w };
        const float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        // A zero-length normal yields an all-zero plane instead of a division by zero.
        const float scale = length > 0.0f ? 1.0f / length : 0.0f;
        return Plane { { p.x * scale, p.y * scale, p.z * scale }, p.w * scale };
    };
    return { make(r3, r0, 1.0f), make(r3, r0, -1.0f), make(r3, r1, 1.0f), make(r3, r1, -1.0f), make(r3, r2, 1.0f), make(r3, r2, -1.0f) };
}

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Camera& camera)
{
    return CalculateFrustumPlanes(camera.projectionMatrix() * camera.worldToCameraMatrix());
}

bool GeometryUtility::TestPlanesAABB(std::span<const Plane> planes, const Bounds& bounds)
{
    // If even this corner is outside, the whole box is. An empty span accepts any box.
    for (const Plane& plane : planes) {
        // The box corner farthest along the normal.
        const Vector3 far { bounds.center.x + (plane.normal.x >= 0.0f ? bounds.extents.x : -bounds.extents.x),
            bounds.center.y + (plane.normal.y >= 0.0f ? bounds.extents.y : -bounds.extents.y),
            bounds.center.z + (plane.normal.z >= 0.0f ? bounds.extents.z : -bounds.extents.z) };
        if (plane.GetDistanceToPoint(far) < 0.0f)
            return false;
    }
    return true;
}

} // namespace platform
