/*
 * Keeps two parallel material lists: the slots in use and the copies this renderer made for them.
 * InstanceAt fills both on demand, and assigning materials drops the copies. The world box is
 * worked out anew on each call from the filter's mesh and the transform.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/bundles/GameObjectTemplate.h"
#include "platform/render/MeshFilter.h"
#include "platform/scene/GameObject.h"

namespace platform {

const lang::TypeInfo& MeshRenderer::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Engine", .name = "MeshRenderer",
        .baseType = &Component::StaticType() });
    return type;
}

void MeshRenderer::SetSharedMaterial(lang::Ref<Material> material)
{
    m_sharedMaterials.assign(1, std::move(material));
    // An instance handed back through a setter counts as shared again, so the next material() call
    // copies it once more.
    m_instances.clear();
}

void MeshRenderer::SetSharedMaterials(std::vector<lang::Ref<Material>> materials)
{
    m_sharedMaterials = std::move(materials);
    m_instances.clear();
}

lang::Ref<Material> MeshRenderer::InstanceAt(size_t slot)
{
    if (slot >= m_sharedMaterials.size() || !IsAlive(m_sharedMaterials[slot]))
        return nullptr;
    if (m_instances.size() < m_sharedMaterials.size())
        m_instances.resize(m_sharedMaterials.size());
    // Once a slot has its copy, both lists hold the same reference; a difference means the slot is
    // still shared. With A in the slot, the first access stores a copy in both lists and the
    // second returns that copy.
    if (m_instances[slot] != m_sharedMaterials[slot]) {
        m_instances[slot] = m_sharedMaterials[slot]->Copy();
        m_sharedMaterials[slot] = m_instances[slot];
    }
    return m_instances[slot];
}

lang::Ref<Material> MeshRenderer::material() { return InstanceAt(0); }

std::vector<lang::Ref<Material>> MeshRenderer::materials()
{
    std::vector<lang::Ref<Material>> out;
    // Empty or dead slots add null, so indexes match the slots.
    for (size_t i = 0; i < m_sharedMaterials.size(); ++i)
        out.push_back(InstanceAt(i));
    return out;
}

Bounds MeshRenderer::bounds() const
{
    auto t = transform();
    if (!t)
        return {};
    const Matrix4x4 m = t->localToWorldMatrix();
    auto filter = GetComponent<MeshFilter>();
    if (!filter || !IsAlive(filter->sharedMesh()))
        return { t->position(), Vector3::Zero() };
    const Bounds local = filter->sharedMesh()->bounds();
    // Starts from a point inside the mesh box; starting from a default box could pull the world
    // origin in.
    Bounds world { m.MultiplyPoint3x4(local.center), Vector3::Zero() };
    for (int corner = 0; corner < 8; ++corner) {
        // The three low bits of the corner number pick the signs: 5 (binary 101) gives +1, -1, +1.
        const Vector3 sign { corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f };
        world.Encapsulate(m.MultiplyPoint3x4(local.center + Vector3::Scale(local.extents, sign)));
    }
    return world;
}

void MeshRenderer::RegisterTemplateReader()
{
    TemplateReaders::Register<MeshRenderer>([](MeshRenderer& renderer, const TemplateFields& f) {
        // A missing "enabled" switches the renderer on, while missing materials leave the list
        // alone.
        renderer.SetEnabled(f.GetBool("enabled", true));
        if (f.Has("materials"))
            renderer.SetSharedMaterials(f.GetAssets<Material>("materials"));
    });
}

} // namespace platform
