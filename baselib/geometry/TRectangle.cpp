/*
 * Implements integer rectangle edges, tests, union, intersection and subtraction. Right and bottom
 * edges are not stored but summed with wraparound from origin and extent, and the other methods
 * build on them. SubtractRect relies on IntersectRect to find the part to cut out of each list
 * entry.
 */
#include "baselib/geometry/TRectangle.h"

#include "baselib/geometry/GeometryMath.h"
#include "baselib/geometry/TFloatRectangle.h"
#include "baselib/geometry/TRectangleClass.h"

namespace baselib {

using namespace geometry;

namespace {

// A single holds 24 significant bits, so larger values can change: 16777217 comes back as
// 16777216.
int32_t ThroughSingle(int32_t v)
{
    return TruncToInt32(static_cast<float>(v));
}

} // namespace

TRectangle::TRectangle(const TRectangleClass& other) : point(other.point), extent(other.extent) {}

TRectangle::TRectangle(TPoint origin, TPoint size)
    : point(ThroughSingle(origin.x), ThroughSingle(origin.y)), extent(ThroughSingle(size.x), ThroughSingle(size.y))
{
}

int32_t TRectangle::Right() const { return WrapAdd(point.x, extent.x); }
int32_t TRectangle::Bottom() const { return WrapAdd(point.y, extent.y); }

void TRectangle::UnionRects(const TRectangle& u)
{
    // Far edges come first because Right() and Bottom() depend on the origin changed below.
    const int32_t right = MaxOf(Right(), u.Right());
    const int32_t bottom = MaxOf(Bottom(), u.Bottom());
    point.x = MinOf(point.x, u.point.x);
    point.y = MinOf(point.y, u.point.y);
    extent.x = WrapSub(right, point.x);
    extent.y = WrapSub(bottom, point.y);
}

bool TRectangle::Contains(const TRectangle& rec) const
{
    // Shared edges are allowed, so a rectangle contains itself.
    return rec.point.x >= point.x && rec.point.y >= point.y && rec.Right() <= Right() && rec.Bottom() <= Bottom();
}

bool TRectangle::PointInRect(TPoint p) const
{
    return point.x <= p.x && p.x < Right() && point.y <= p.y && p.y < Bottom();
}

bool TRectangle::PointInRect(TFloatPoint p) const
{
    // The comparisons of an integer with a single are made in single precision.
    return static_cast<float>(point.x) <= p.x && p.x < static_cast<float>(Right()) && static_cast<float>(point.y) <= p.y
        && p.y < static_cast<float>(Bottom());
}

bool TRectangle::Overlaps(const TRectangle& rec) const
{
    return point.x < rec.Right() && rec.point.x < Right() && point.y < rec.Bottom() && rec.point.y < Bottom();
}

TFloatRectangle TRectangle::ToFloatRect() const
{
    return TFloatRectangle(*this);
}

TRectangle TRectangle::IntersectRect(const TRectangle& rec1, const TRectangle& rec2)
{
    const int32_t left = MaxOf(rec1.point.x, rec2.point.x);
    const int32_t top = MaxOf(rec1.point.y, rec2.point.y);
    const int32_t right = MinOf(rec1.Right(), rec2.Right());
    const int32_t bottom = MinOf(rec1.Bottom(), rec2.Bottom());
    // Raising right to at least left keeps the extent from going negative: spans 0 to 10 and 20 to
    // 30 give left 20, width 0.
    return TRectangle(left, top, WrapSub(MaxOf(right, left), left), WrapSub(MaxOf(bottom, top), top));
}

void TRectangle::SubtractRect(std::vector<TRectangle>& reclist, const TRectangle& subrec)
{
    // Backwards, so that the pieces inserted behind entry i are never visited.
    for (size_t i = reclist.size(); i-- > 0;) {
        // A copy, since the inserts below shift or reallocate the list's elements.
        const TRectangle r = reclist[i];
        const TRectangle c = IntersectRect(r, subrec);
        // An entry that subrec does not overlap stays in the list unchanged.
        if (c.extent.x <= 0 || c.extent.y <= 0)
            continue;
        const auto insertBehind = [&](TRectangle piece) {
            reclist.insert(reclist.begin() + static_cast<std::ptrdiff_t>(i) + 1, piece);
        };
        // Each piece goes in at i + 1, so r ends up replaced by top, left, right, bottom.
        if (c.Bottom() < r.Bottom())
            insertBehind(TRectangle(r.point.x, c.Bottom(), r.extent.x, WrapSub(r.Bottom(), c.Bottom())));
        // Side pieces take only the height of the cut, as the top and bottom pieces span r's full
        // width; this keeps the pieces from overlapping.
        if (c.Right() < r.Right())
            insertBehind(TRectangle(c.Right(), c.point.y, WrapSub(r.Right(), c.Right()), c.extent.y));
        if (r.point.x < c.point.x)
            insertBehind(TRectangle(r.point.x, c.point.y, WrapSub(c.point.x, r.point.x), c.extent.y));
        if (r.point.y < c.point.y)
            insertBehind(TRectangle(r.point.x, r.point.y, r.extent.x, WrapSub(c.point.y, r.point.y)));
        // The inserts went behind r, so it is still at i. Cutting (2,3,4,5) from (0,0,10,10)
        // leaves (0,0,10,3), (0,3,2,5), (6,3,4,5) and (0,8,10,2). A fully covered entry just
        // disappears.
        reclist.erase(reclist.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

} // namespace baselib
