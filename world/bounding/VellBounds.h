// An axis-aligned box given by two corners, downLeft (the smaller coordinates) and upRight.
// Its JSON form is {"downLeft": {"x", "y", "z"}, "upRight": {"x", "y", "z"}}. A new box has
// both corners at the origin. The operations answer new boxes and leave the receiver as it
// is; the two-dimensional tests read X and Z. Plain value; any thread.
#pragma once

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "worldfiles/json/FieldTable.h"

#include <string>

namespace world {

struct VellBounds {
    platform::Vector3 downLeft {};
    platform::Vector3 upRight {};

    VellBounds() = default;
    VellBounds(platform::Vector3 downLeft_, platform::Vector3 upRight_) : downLeft(downLeft_), upRight(upRight_) {}

    static const lang::TypeInfo& StaticType();
    static const worldfiles::FieldTable<VellBounds>& Fields();

    // The corners as (x, z); read-only views, not saved.
    platform::Vector2 downLeft2() const { return { downLeft.x, downLeft.z }; }
    platform::Vector2 upRight2() const { return { upRight.x, upRight.z }; }

    // Both corners plus the offset.
    VellBounds Move(platform::Vector3 offset) const { return { downLeft + offset, upRight + offset }; }
    // Scaled per axis about the centre: c + s * (corner - c).
    VellBounds Scale(platform::Vector3 s) const;
    platform::Vector3 GetCenter() const { return GetMiddle(downLeft, upRight); }
    static platform::Vector3 GetMiddle(platform::Vector3 a, platform::Vector3 b) { return (a + b) / 2.0f; }

    // Strictly inside on both axes.
    static bool PointIsInside(platform::Vector2 point, platform::Vector2 upRight, platform::Vector2 downLeft);
    // The point (x, z) lies in the box's X/Z rectangle with a tolerance of 0.001 on every side.
    bool PointIsInsideWithEpsilon(platform::Vector2 point) const;
    // The other box's downLeft lies strictly inside this box on X and Z. (A second test that
    // compared the other corner's height with this box's Z range is not made: it mixed two
    // axes and made a box collide with one that lies beside it.)
    bool CollideWith(const VellBounds& other) const;

    // "BOUND: downLeft=" downLeft " upright=" upRight, vectors as "(x, y, z)" with one decimal.
    std::u16string ToString() const;

    friend bool operator==(const VellBounds&, const VellBounds&) = default;
};

} // namespace world
