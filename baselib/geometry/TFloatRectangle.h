// TFloatRectangle: the base library's single-precision rectangle (origin and extent), a
// plain value. Extents are not normalised. Overlaps is strict, PointInRect half-open.
// Intersect clips this rectangle in place and says whether anything is left; the
// rectangle changes even when nothing is. Any thread, on its own values.
#pragma once

#include "baselib/geometry/TFloatPoint.h"
#include "baselib/geometry/TRectangle.h"

#include <string>

namespace baselib {

struct TFloatRectangle {
    TFloatPoint point; // x, y
    TFloatPoint extent; // w, h

    constexpr TFloatRectangle() = default;
    constexpr TFloatRectangle(float x, float y, float w, float h) : point(x, y), extent(w, h) {}
    constexpr TFloatRectangle(double x, double y, double w, double h) : point(x, y), extent(w, h) {}
    explicit TFloatRectangle(const TRectangle& r);
    constexpr TFloatRectangle(TFloatPoint origin, TFloatPoint size) : point(origin), extent(size) {}
    constexpr TFloatRectangle(TPoint origin, TPoint size) : point(origin), extent(size) {}

    void Set(float x, float y, float w, float h) { *this = TFloatRectangle(x, y, w, h); }
    void Dispose() {}
    float Right() const { return point.x + extent.x; }
    float Bottom() const { return point.y + extent.y; }

    // Each value truncated toward zero (NaN and out-of-range values give the most negative).
    TRectangle ToRectangle() const;
    void UnionRects(const TFloatRectangle& u);
    bool Overlaps(const TFloatRectangle& rec) const;
    // The integer rectangle's right and bottom are summed as integers.
    bool Overlaps(const TRectangle& rec) const;
    bool PointInRect(TPoint p) const;
    bool PointInRect(TFloatPoint p) const;
    bool IsValid() const { return extent.x > 0 && extent.y > 0; }
    bool Intersect(const TFloatRectangle& cliprect);
    bool Intersect(const TRectangle& cliprect);

    friend constexpr bool operator==(const TFloatRectangle& a, const TFloatRectangle& b)
    {
        return a.point.x == b.point.x && a.point.y == b.point.y && a.extent.x == b.extent.x && a.extent.y == b.extent.y;
    }

    // "x,y,w,h" in single texts.
    static std::u16string getTFloatRectangleString(const TFloatRectangle& val);
    // "(x=1, y=2, w=3 , h=4)" in single texts.
    std::u16string ToString() const;
    static TFloatRectangle GetStringTFloatRectangle(const std::u16string& val);

private:
    bool ClipTo(float clipX, float clipY, float clipRight, float clipBottom);
};

} // namespace baselib
