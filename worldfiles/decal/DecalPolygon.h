// The convex polygon the decal projector clips: a triangle cut by the six faces of the
// decal's unit box keeps at most 9 vertices. ClipPolygon keeps the part on the plane's inner
// side (signed distance <= 0). Pure; any thread.
#pragma once

#include "platform/math/Vector3.h"
#include "platform/values/Plane.h"

#include <initializer_list>
#include <optional>
#include <vector>

namespace worldfiles {

class DecalPolygon {
public:
    std::vector<platform::Vector3> vertices;

    DecalPolygon() { vertices.reserve(9); }
    DecalPolygon(std::initializer_list<platform::Vector3> points) : DecalPolygon() { vertices.assign(points); }

    // Nothing when no vertex is inside; the same polygon when every vertex is.
    static std::optional<DecalPolygon> ClipPolygon(const DecalPolygon& polygon, const platform::Plane& plane);
    // Where the ray from a towards b meets the plane.
    static platform::Vector3 LineCast(const platform::Plane& plane, platform::Vector3 a, platform::Vector3 b);
};

} // namespace worldfiles
