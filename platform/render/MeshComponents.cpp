/*
 * Gives the mesh filter and the mesh renderer their runtime types, both classes directly under
 * Component. Each description is made on the first call, and later calls return the same
 * reference.
 */
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace platform {

const lang::TypeInfo& MeshFilter::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Engine", .name = "MeshFilter",
        .baseType = &Component::StaticType() });
    return type;
}

const lang::TypeInfo& MeshRenderer::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Engine", .name = "MeshRenderer",
        .baseType = &Component::StaticType() });
    return type;
}

} // namespace platform
