/*
 * Builds the runtime type of InternalExtensions3D on first use, with lang::Object as its base, and
 * hands out the same object afterwards.
 */
#include "world/camera/InternalExtensions3D.h"

#include "lang/TypeInfo.h"

namespace world {

const lang::TypeInfo& InternalExtensions3D::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "", .name = "InternalExtensions3D",
        .baseType = &lang::Object::StaticType() });
    return type;
}

} // namespace world
