/*
 * Holds one mesh reference plus a flag telling whether that mesh is this filter's own. mesh()
 * swaps a shared mesh for an owned copy, and both setters replace the reference and decide the
 * flag anew.
 */
#include "platform/render/MeshFilter.h"

#include "platform/bundles/GameObjectTemplate.h"

namespace platform {

const lang::TypeInfo& MeshFilter::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Engine", .name = "MeshFilter",
        .baseType = &Component::StaticType() });
    return type;
}

void MeshFilter::SetSharedMesh(lang::Ref<Mesh> mesh)
{
    m_sharedMesh = std::move(mesh);
    m_ownsMesh = false;
}

lang::Ref<Mesh> MeshFilter::mesh()
{
    if (!IsAlive(m_sharedMesh))
        return nullptr;
    if (!m_ownsMesh) {
        auto copy = m_sharedMesh->Copy();
        // The name is read from the source mesh, so this must come before m_sharedMesh is
        // overwritten.
        copy->SetName(m_sharedMesh->GetName() + u" Instance");
        m_sharedMesh = std::move(copy);
        m_ownsMesh = true;
    }
    return m_sharedMesh;
}

void MeshFilter::SetMesh(lang::Ref<Mesh> mesh)
{
    m_sharedMesh = std::move(mesh);
    // Null counts as not owned.
    m_ownsMesh = m_sharedMesh != nullptr;
}

void MeshFilter::RegisterTemplateReader()
{
    TemplateReaders::Register<MeshFilter>([](MeshFilter& filter, const TemplateFields& f) {
        if (f.Has("mesh"))
            filter.SetSharedMesh(f.GetAsset<Mesh>("mesh"));
    });
}

} // namespace platform
