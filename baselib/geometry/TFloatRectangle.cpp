/*
 * Converts, joins, tests and clips single-precision rectangles. Edges are derived from origin and
 * extent on each call, so methods that move the origin compute the far edges first. Both Intersect
 * forms reduce their argument to four edges and share ClipTo.
 */
#include "baselib/geometry/TFloatRectangle.h"

#include "baselib/geometry/GeometryMath.h"

namespace baselib {

using namespace geometry;

TFloatRectangle::TFloatRectangle(const TRectangle& r)
    : point(static_cast<float>(r.point.x), static_cast<float>(r.point.y)),
      extent(static_cast<float>(r.extent.x), static_cast<float>(r.extent.y))
{
}

TRectangle TFloatRectangle::ToRectangle() const
{
    return TRectangle(TruncToInt32(point.x), TruncToInt32(point.y), TruncToInt32(extent.x), TruncToInt32(extent.y));
}

void TFloatRectangle::UnionRects(const TFloatRectangle& u)
{
    // Right() reads point.x, so it must be taken before the origin moves. Spans 0 to 10 and 5 to
    // 15 give right 15, x 0 and width 15. Empty rectangles are not skipped: their origin still
    // stretches the result.
    const float right = MaxOf(Right(), u.Right());
    const float bottom = MaxOf(Bottom(), u.Bottom());
    point.x = MinOf(point.x, u.point.x);
    point.y = MinOf(point.y, u.point.y);
    extent.x = right - point.x;
    extent.y = bottom - point.y;
}

bool TFloatRectangle::Overlaps(const TFloatRectangle& rec) const
{
    // Touching edges do not count: spans 0 to 10 and 10 to 20 give false.
    return point.x < rec.Right() && rec.point.x < Right() && point.y < rec.Bottom() && rec.point.y < Bottom();
}

bool TFloatRectangle::Overlaps(const TRectangle& rec) const
{
    const auto recX = static_cast<float>(rec.point.x);
    const auto recY = static_cast<float>(rec.point.y);
    return point.x < static_cast<float>(rec.Right()) && recX < Right() && point.y < static_cast<float>(rec.Bottom())
        && recY < Bottom();
}

bool TFloatRectangle::PointInRect(TPoint p) const
{
    return PointInRect(TFloatPoint(p));
}

bool TFloatRectangle::PointInRect(TFloatPoint p) const
{
    return point.x <= p.x && p.x < Right() && point.y <= p.y && p.y < Bottom();
}

bool TFloatRectangle::ClipTo(float clipX, float clipY, float clipRight, float clipBottom)
{
    // Right and bottom edges first, from the unclipped origin.
    const float right = MinOf(Right(), clipRight);
    const float bottom = MinOf(Bottom(), clipBottom);
    point.x = MaxOf(point.x, clipX);
    point.y = MaxOf(point.y, clipY);
    extent.x = right - point.x;
    extent.y = bottom - point.y;
    // Without overlap the extent goes negative: 0 to 10 clipped to 20 to 30 leaves x 20, width
    // -10, and returns false.
    return extent.x > 0 && extent.y > 0;
}

bool TFloatRectangle::Intersect(const TFloatRectangle& cliprect)
{
    return ClipTo(cliprect.point.x, cliprect.point.y, cliprect.Right(), cliprect.Bottom());
}

bool TFloatRectangle::Intersect(const TRectangle& cliprect)
{
    return ClipTo(static_cast<float>(cliprect.point.x), static_cast<float>(cliprect.point.y),
                  static_cast<float>(cliprect.Right()), static_cast<float>(cliprect.Bottom()));
}

} // namespace baselib
