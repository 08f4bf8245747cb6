/*
 * Tests, measures, normalises, blends and bounds single-precision 3D points. Both tolerance tests
 * take their limit from TPoint but apply it to different quantities.
 */
#include "baselib/geometry/T3DFloatPoint.h"

#include "baselib/geometry/TPoint.h"

#include <cmath>

namespace baselib {

bool T3DFloatPoint::Iszero() const
{
    // The limit of 0.0001 bounds the square: 0.009 passes (0.000081), 0.02 fails (0.0004).
    const float e = TPoint::POINT_EPSILON;
    return x * x <= e && y * y <= e && z * z <= e;
}

bool T3DFloatPoint::Equals(T3DFloatPoint p) const
{
    // Here the limit bounds the plain difference, so coordinates 0.005 apart are unequal although
    // Iszero accepts 0.005.
    const double e = TPoint::POINT_EPSILON;
    return std::fabs(static_cast<double>(p.x - x)) <= e && std::fabs(static_cast<double>(p.y - y)) <= e
        && std::fabs(static_cast<double>(p.z - z)) <= e;
}

float T3DFloatPoint::Length() const
{
    return std::sqrt(LengthSquared());
}

T3DFloatPoint T3DFloatPoint::Normal() const
{
    const float length = Length();
    // A zero length must leave before the division below.
    if (length == 0)
        return { 0.0f, 0.0f, 1.0f };
    const float inv = 1.0f / length;
    return { x * inv, y * inv, z * inv };
}

void T3DFloatPoint::Normalize()
{
    const float length = Length();
    if (length == 0)
        return;
    const float inv = 1.0f / length;
    x *= inv;
    y *= inv;
    z *= inv;
}

void T3DFloatPoint::Interpolate(T3DFloatPoint startpos, T3DFloatPoint endpos, float cutt)
{
    // cutt is not clamped: 0 gives startpos, 0.5 the midpoint, 2 a point beyond endpos.
    x = startpos.x + (endpos.x - startpos.x) * cutt;
    y = startpos.y + (endpos.y - startpos.y) * cutt;
    z = startpos.z + (endpos.z - startpos.z) * cutt;
}

void T3DFloatPoint::SetMin(T3DFloatPoint p)
{
    if (p.x < x) x = p.x;
    if (p.y < y) y = p.y;
    if (p.z < z) z = p.z;
}

void T3DFloatPoint::SetMax(T3DFloatPoint p)
{
    if (p.x > x) x = p.x;
    if (p.y > y) y = p.y;
    if (p.z > z) z = p.z;
}

} // namespace baselib
