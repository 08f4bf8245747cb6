/*
 * Cuts a convex polygon by one plane at a time, so a caller can feed each result into the next
 * cut. ClipPolygon sorts the vertices into inner and outer ones, keeps the inner ones in their
 * order and asks LineCast for a new vertex wherever an edge changes side.
 */
#include "worldfiles/decal/DecalPolygon.h"

namespace worldfiles {

using platform::Vector3;

std::optional<DecalPolygon> DecalPolygon::ClipPolygon(const DecalPolygon& polygon, const platform::Plane& plane)
{
    const size_t count = polygon.vertices.size();
    std::vector<bool> inside(count);
    size_t insideCount = 0;
    for (size_t i = 0; i < count; ++i) {
        // A vertex exactly on the plane counts as inside, so a triangle lying in a box face is
        // kept.
        inside[i] = plane.GetDistanceToPoint(polygon.vertices[i]) <= 0.0f;
        insideCount += inside[i] ? 1 : 0;
    }
    if (insideCount == 0)
        return std::nullopt;
    if (insideCount == count)
        return polygon;
    DecalPolygon clipped;
    // Walking the edges in order keeps the winding. With A and B inside and C outside, the output
    // is A, B, the cut on BC, the cut on CA: three vertices become four.
    for (size_t i = 0; i < count; ++i) {
        const size_t next = (i + 1) % count;
        if (inside[i])
            clipped.vertices.push_back(polygon.vertices[i]);
        if (inside[i] != inside[next])
            clipped.vertices.push_back(LineCast(plane, polygon.vertices[next], polygon.vertices[i]));
    }
    return clipped;
}

Vector3 DecalPolygon::LineCast(const platform::Plane& plane, Vector3 a, Vector3 b)
{
    float enter = 0.0f;
    plane.Raycast(a, b - a, enter);
    // The direction is made unit length because enter is used as a distance, not as a fraction of
    // the edge; with an edge 4 long crossed at its middle, enter must be 2.
    return a + (b - a).Normalized() * enter;
}

} // namespace worldfiles
