/*
 * Answers containment, overlap and closest-point questions by comparing x, y and z separately. The
 * tests expect min not to exceed max on any axis; the checking constructor sorts the corners for
 * this, while the other ways of filling a box leave it to the caller.
 */
#include "baselib/geometry/Box3F.h"

#include "baselib/geometry/GeometryMath.h"
#include "lang/Exception.h"

namespace baselib {

using namespace geometry;

Box3F::Box3F(T3DFloatPoint in_rMin, T3DFloatPoint in_rMax, bool in_overrideCheck) : min(in_rMin), max(in_rMax)
{
    if (in_overrideCheck)
        return;
    min = T3DFloatPoint(MinOf(in_rMin.x, in_rMax.x), MinOf(in_rMin.y, in_rMax.y), MinOf(in_rMin.z, in_rMax.z));
    max = T3DFloatPoint(MaxOf(in_rMin.x, in_rMax.x), MaxOf(in_rMin.y, in_rMax.y), MaxOf(in_rMin.z, in_rMax.z));
}

bool Box3F::IsContained(T3DFloatPoint p) const
{
    // With x running from 0 to 1, 0 is inside and 1 is not, so a box of zero thickness contains no
    // point.
    return min.x <= p.x && p.x < max.x && min.y <= p.y && p.y < max.y && min.z <= p.z && p.z < max.z;
}

// Inclusive on both sides, so a box contains itself.
bool Box3F::IsContained(const Box3F& box) const
{
    return min.x <= box.min.x && min.y <= box.min.y && min.z <= box.min.z && box.max.x <= max.x && box.max.y <= max.y
        && box.max.z <= max.z;
}

bool Box3F::IsOverlapped(const Box3F& box) const
{
    if (box.min.x > max.x || box.min.y > max.y || box.min.z > max.z)
        return false;
    if (box.max.x < min.x || box.max.y < min.y || box.max.z < min.z)
        return false;
    return true;
}

void Box3F::Intersect(const Box3F& box)
{
    // Boxes spanning 0 to 2 and 5 to 6 become 0 to 6, gap included.
    min = T3DFloatPoint(MinOf(min.x, box.min.x), MinOf(min.y, box.min.y), MinOf(min.z, box.min.z));
    max = T3DFloatPoint(MaxOf(max.x, box.max.x), MaxOf(max.y, box.max.y), MaxOf(max.z, box.max.z));
}

void Box3F::GetCenter(T3DFloatPoint& center) const
{
    center = T3DFloatPoint((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f, (min.z + max.z) * 0.5f);
}

namespace {

float Clamp(float v, float lo, float hi)
{
    if (v <= lo)
        return lo;
    if (v > hi)
        return hi;
    return v;
}

} // namespace

// For 0 to 1, x = 3 gives 1; such a point on a max face is one that IsContained rejects.
T3DFloatPoint Box3F::GetClosestPoint(T3DFloatPoint refPt) const
{
    return { Clamp(refPt.x, min.x, max.x), Clamp(refPt.y, min.y, max.y), Clamp(refPt.z, min.z, max.z) };
}

bool Box3F::CollideLine(T3DFloatPoint, T3DFloatPoint, float&, T3DFloatPoint&) const
{
    lang::Throw<lang::NotImplementedException>();
}

bool Box3F::CollideLine(T3DFloatPoint, T3DFloatPoint) const
{
    lang::Throw<lang::NotImplementedException>();
}

bool Box3F::CollideOrientedBox(T3DFloatPoint, const MatrixF&) const
{
    lang::Throw<lang::NotImplementedException>();
}

} // namespace baselib
