// An axis-aligned box given by two corners, downLeft (the smaller coordinates) and upRight.
// Its JSON form is {"downLeft": {"x", "y", "z"}, "upRight": {"x", "y", "z"}}. A new box has
// both corners at the origin. Plain value; any thread.
#pragma once

#include "platform/math/Vector3.h"
#include "worldfiles/json/FieldTable.h"

namespace world {

struct VellBounds {
    platform::Vector3 downLeft {};
    platform::Vector3 upRight {};

    VellBounds() = default;
    VellBounds(platform::Vector3 downLeft_, platform::Vector3 upRight_) : downLeft(downLeft_), upRight(upRight_) {}

    static const lang::TypeInfo& StaticType();
    static const worldfiles::FieldTable<VellBounds>& Fields();

    friend bool operator==(const VellBounds&, const VellBounds&) = default;
};

} // namespace world
