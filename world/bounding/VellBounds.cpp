/*
 * Implements a box kept as two corners, downLeft and upRight: its type info, saved fields,
 * scaling, point and box tests, and text form. Fields builds its table on StaticType, and each is
 * created once on first call. The tests work on the ground plane and leave height out.
 */
#include "world/bounding/VellBounds.h"

#include "worldfiles/MathUtils2.h"
#include "worldfiles/Tuple.h"

namespace world {

const lang::TypeInfo& VellBounds::StaticType()
{
    static const lang::TypeInfo& t = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Vell3D.Bounding", .name = "VellBounds" });
    return t;
}

const worldfiles::FieldTable<VellBounds>& VellBounds::Fields()
{
    using B = VellBounds;
    static const worldfiles::FieldTable<B> table(StaticType(), {
        worldfiles::SavedField<&B::downLeft>("downLeft"),
        worldfiles::SavedField<&B::upRight>("upRight"),
    });
    return table;
}

VellBounds VellBounds::Scale(platform::Vector3 s) const
{
    const platform::Vector3 c = GetCenter();
    // Scales each corner's offset from the centre, so the centre stays put: x 2..6 with scale 0.5
    // becomes 3..5.
    auto one = [&](platform::Vector3 corner) { return c + platform::Vector3::Scale(s, corner - c); };
    return { one(downLeft), one(upRight) };
}

// Works on the corners passed in, upper one first, which hide the members of the same names.
// Points on an edge are outside.
bool VellBounds::PointIsInside(platform::Vector2 point, platform::Vector2 upRight, platform::Vector2 downLeft)
{
    return point.x > downLeft.x && point.x < upRight.x && point.y > downLeft.y && point.y < upRight.y;
}

bool VellBounds::PointIsInsideWithEpsilon(platform::Vector2 point) const
{
    using worldfiles::MathUtils2;
    // The point's y is compared with the corners' Z.
    return MathUtils2::IsSuperior(point.x, downLeft.x) && MathUtils2::IsSuperior(point.y, downLeft.z) && MathUtils2::IsSuperior(upRight.x, point.x)
        && MathUtils2::IsSuperior(upRight.z, point.y);
}

bool VellBounds::CollideWith(const VellBounds& other) const
{
    return other.downLeft.x > downLeft.x && other.downLeft.x < upRight.x && other.downLeft.z > downLeft.z && other.downLeft.z < upRight.z;
}

std::u16string VellBounds::ToString() const
{
    return u"BOUND: downLeft=" + worldfiles::tuple_detail::Text(downLeft) + u" upright=" + worldfiles::tuple_detail::Text(upRight);
}

} // namespace world
