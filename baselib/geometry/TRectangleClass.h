// TRectangleClass: the integer rectangle of TRectangle as a reference type (held by
// lang::Ref), with the same rules. Equal() compares two possibly missing rectangles;
// Equals(object) of another type raises InvalidCastException. Every value hashes to 0.
// Main thread, or one owner at a time.
#pragma once

#include "baselib/geometry/TRectangle.h"
#include "lang/Object.h"

namespace baselib {

class TRectangleClass : public lang::Object {
    MORVANE_OBJECT_TYPE(TRectangleClass)
public:
    TPoint point;
    TPoint extent;

    TRectangleClass() = default;
    TRectangleClass(int32_t x, int32_t y, int32_t w, int32_t h) : point(x, y), extent(w, h) {}
    explicit TRectangleClass(const TRectangle& r) : point(r.point), extent(r.extent) {}
    TRectangleClass(const TRectangleClass& r) : lang::Object(), point(r.point), extent(r.extent) {}
    TRectangleClass& operator=(const TRectangleClass& r);
    // Each coordinate passes through single precision and back, as for TRectangle.
    TRectangleClass(TPoint origin, TPoint size) : TRectangleClass(TRectangle(origin, size)) {}

    TRectangle Value() const { return TRectangle(*this); }
    void Set(int32_t x, int32_t y, int32_t w, int32_t h);
    void UnionRects(const TRectangleClass& u);
    bool Contains(const TRectangleClass& rec) const { return Value().Contains(rec.Value()); }
    bool PointInRect(TPoint p) const { return Value().PointInRect(p); }
    bool PointInRect(TFloatPoint p) const { return Value().PointInRect(p); }
    bool Overlaps(const TRectangleClass& rec) const { return Value().Overlaps(rec.Value()); }
    TFloatRectangle ToFloatRect() const;

    static TRectangle IntersectRect(const TRectangle& rec1, const TRectangle& rec2) { return TRectangle::IntersectRect(rec1, rec2); }
    static TRectangle intersectRect(const TRectangle& rec1, const TRectangle& rec2) { return TRectangle::IntersectRect(rec1, rec2); }
    static void SubtractRect(std::vector<TRectangle>& reclist, const TRectangle& subrec) { TRectangle::SubtractRect(reclist, subrec); }

    friend bool operator==(const TRectangleClass& a, const TRectangleClass& b) { return a.Value() == b.Value(); }
    // Both missing: equal; one missing: unequal; else all four fields equal.
    static bool Equal(const TRectangleClass* a, const TRectangleClass* b);
    bool Equals(const lang::Object& other) const override;
    int32_t GetHashCode() const override { return 0; }

    static std::u16string GetTRectangleString(const TRectangleClass& val);
    std::u16string ToString() const override { return Value().ToString(); }
    static TRectangle GetStringTRectangle(const std::u16string& val) { return TRectangle::GetStringTRectangle(val); }
};

} // namespace baselib
