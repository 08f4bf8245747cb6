#include "world/bounding/VellBounds.h"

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

} // namespace world
