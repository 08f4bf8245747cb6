// TRectangle: the base library's integer rectangle (origin and extent), a plain value.
// Extents are not normalised; right = x + w and bottom = y + h wrap around in 32 bits.
// Contains is edge-inclusive, PointInRect half-open, Overlaps strict (touching is not
// overlapping). GetTRectangleString uses one shared text builder: main thread only;
// everything else is safe on a thread's own values.
#pragma once

#include "baselib/geometry/TFloatPoint.h"
#include "baselib/geometry/TPoint.h"

#include <cstdint>
#include <string>
#include <vector>

namespace baselib {

struct TFloatRectangle;
class TRectangleClass;

struct TRectangle {
    TPoint point; // x, y
    TPoint extent; // w, h

    constexpr TRectangle() = default;
    constexpr TRectangle(int32_t x, int32_t y, int32_t w, int32_t h) : point(x, y), extent(w, h) {}
    explicit TRectangle(const TRectangleClass& other);
    // Each coordinate passes through single precision and back (exact up to 2^24).
    TRectangle(TPoint origin, TPoint size);

    int32_t X() const { return point.x; }
    int32_t Y() const { return point.y; }
    int32_t W() const { return extent.x; }
    int32_t H() const { return extent.y; }
    int32_t Right() const;
    int32_t Bottom() const;

    TRectangle Copy() const { return *this; }
    void Set(int32_t x, int32_t y, int32_t w, int32_t h) { *this = TRectangle(x, y, w, h); }
    // Grows to the smallest rectangle holding both; empty and negative ones take part too.
    void UnionRects(const TRectangle& u);
    bool Contains(const TRectangle& rec) const;
    bool PointInRect(TPoint p) const;
    bool PointInRect(TFloatPoint p) const;
    bool Overlaps(const TRectangle& rec) const;
    TFloatRectangle ToFloatRect() const;

    // Never a negative extent: no overlap gives an empty rectangle at (max x, max y).
    static TRectangle IntersectRect(const TRectangle& rec1, const TRectangle& rec2);
    static TRectangle intersectRect(const TRectangle& rec1, const TRectangle& rec2) { return IntersectRect(rec1, rec2); }
    // Replaces every rectangle of the list by its parts outside subrec.
    static void SubtractRect(std::vector<TRectangle>& reclist, const TRectangle& subrec);

    friend constexpr bool operator==(const TRectangle& a, const TRectangle& b)
    {
        return a.point == b.point && a.extent == b.extent;
    }
    bool Equals(const TRectangle& other) const { return *this == other; }
    int32_t GetHashCode() const { return 0; }

    // "x,y,w,h"
    static std::u16string GetTRectangleString(const TRectangle& val);
    // "(x=1, y=2, w=3 , h=4)"
    std::u16string ToString() const;
    // Fewer than 2 items: all zero; 2 or 3 items: (x, y, 0, 0); else (x, y, w, h).
    static TRectangle GetStringTRectangle(const std::u16string& val);
};

} // namespace baselib
