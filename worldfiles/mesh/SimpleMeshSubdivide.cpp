/*
 * Takes the mesh from the filter on its own object, refines it through MeshHelper and hands the
 * result back to that same filter.
 */
#include "worldfiles/mesh/SimpleMeshSubdivide.h"

#include "platform/render/MeshFilter.h"
#include "worldfiles/mesh/MeshHelper.h"

namespace worldfiles {

const lang::TypeInfo& SimpleMeshSubdivide::StaticType()
{
    // Built on the first call; evaluating the argument registers the base type first.
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "", .name = "SimpleMeshSubdivide",
        .baseType = &platform::ScriptComponent::StaticType() });
    return type;
}

void SimpleMeshSubdivide::Start()
{
    platform::MeshFilter& filter = lang::deref(GetComponent<platform::MeshFilter>());
    auto mesh = filter.mesh();
    MeshHelper::Subdivide(mesh, 6, 0.0f, 0.0f);
    filter.SetMesh(mesh);
}

} // namespace worldfiles
