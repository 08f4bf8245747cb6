// Box3F: the base library's axis-aligned 3D box (min and max corners), a reference type.
// Points are contained half-open (min faces inside, max faces outside); boxes that touch
// overlap. The collision tests are not provided and raise NotImplementedException.
// Main thread, or one owner at a time.
#pragma once

#include "baselib/geometry/T3DFloatPoint.h"

#include <string>

namespace baselib {

class MatrixF;

class Box3F {
public:
    T3DFloatPoint min;
    T3DFloatPoint max;

    Box3F() = default;
    // Unless in_overrideCheck, the corners are sorted per coordinate.
    Box3F(T3DFloatPoint in_rMin, T3DFloatPoint in_rMax, bool in_overrideCheck);
    // The values unchanged, not sorted.
    Box3F(float xmin, float ymin, float zmin, float xmax, float ymax, float zmax)
        : min(xmin, ymin, zmin), max(xmax, ymax, zmax) {}

    bool IsContained(T3DFloatPoint point) const;
    bool IsContained(const Box3F& box) const;
    bool IsOverlapped(const Box3F& box) const;
    float Len_x() const { return max.x - min.x; }
    float Len_y() const { return max.y - min.y; }
    float Len_z() const { return max.z - min.z; }
    // Despite its name this grows the box to enclose the other one (their union, not their
    // overlap): kept as the engine defines it, since callers may rely on it.
    void Intersect(const Box3F& box);
    void GetCenter(T3DFloatPoint& center) const;
    bool IsValidBox() const { return min.x <= max.x && min.y <= max.y && min.z <= max.z; }
    T3DFloatPoint GetClosestPoint(T3DFloatPoint refPt) const;

    [[noreturn]] bool CollideLine(T3DFloatPoint start, T3DFloatPoint end, float& t, T3DFloatPoint& n) const;
    [[noreturn]] bool CollideLine(T3DFloatPoint start, T3DFloatPoint end) const;
    [[noreturn]] bool CollideOrientedBox(T3DFloatPoint radii, const MatrixF& toUs) const;

    // min.x,min.y,min.z,max.x,max.y,max.z in number texts.
    static std::u16string GetBox3FString(const Box3F& p);
    // Five items or fewer give a box of zeros; the corners are not sorted.
    static Box3F GetStringBox3F(const std::u16string& val);
    // "BOX min=" min " max=" max, the corners in their ToString() form.
    std::u16string ToString() const;
};

} // namespace baselib
