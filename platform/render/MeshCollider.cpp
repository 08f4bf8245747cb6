/*
 * Builds the collider's runtime type description on the first StaticType call, with Component as
 * its base.
 */
#include "platform/render/MeshCollider.h"

namespace platform {

const lang::TypeInfo& MeshCollider::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Engine", .name = "MeshCollider",
        .baseType = &Component::StaticType() });
    return type;
}

} // namespace platform
