// Frustum planes and the planes-against-box test. The six planes of a projection (times a
// view) matrix come in the order left, right, bottom, top, near, far, with normals pointing
// into the frustum. A box passes unless it lies wholly on the outer side of some plane (the
// usual conservative test: a box near a frustum corner may pass while outside). Pure.
#pragma once

#include "platform/math/Matrix4x4.h"
#include "platform/values/Bounds.h"
#include "platform/values/Plane.h"

#include <array>
#include <span>

namespace platform {

class Camera;

class GeometryUtility {
public:
    static std::array<Plane, 6> CalculateFrustumPlanes(const Matrix4x4& worldToProjection);
    static std::array<Plane, 6> CalculateFrustumPlanes(const Camera& camera);
    static bool TestPlanesAABB(std::span<const Plane> planes, const Bounds& bounds);
};

} // namespace platform
