/*
 * Projects a sprite onto nearby meshes and hands the result to the object's own mesh filter.
 * ForceUpdate runs the whole path: it sizes the box, BuildDecal collects the receivers inside it,
 * and DecalBuilder gathers their clipped triangles in buffers shared by all decals before turning
 * them into one mesh. Update starts that path when the transform's matrix differs from the one
 * last recorded. SetMesh bypasses the projection and installs a finished mesh.
 */
#include "worldfiles/decal/Decal.h"

#include "lang/Cast.h"
#include "platform/editor/Gizmos.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/FindObjects.h"
#include "worldfiles/PhysicParameters.h"
#include "worldfiles/decal/DecalBuilder.h"

#include <cmath>

namespace worldfiles {

using platform::Vector3;

const lang::TypeInfo& Decal::StaticType()
{
    // The registered namespace differs from the C++ one. The static reference makes the definition
    // run once, on the first call.
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "TestNameSpace", .name = "Decal",
        .baseType = &platform::ScriptComponent::StaticType() });
    return type;
}

void Decal::OnAttached()
{
    ScriptComponent::OnAttached();
    if (!m_copyMark.copied)
        EnsureFilterAndRenderer();
}

void Decal::EnsureFilterAndRenderer()
{
    platform::GameObject& owner = lang::deref(gameObject());
    if (!owner.GetComponent<platform::MeshFilter>())
        owner.AddComponent<platform::MeshFilter>();
    if (!owner.GetComponent<platform::MeshRenderer>())
        owner.AddComponent<platform::MeshRenderer>();
}

// Finds the world-aligned box around the rotated decal box by turning the eight corner offsets and
// keeping the largest absolute value per axis. A box of scale (2, 2, 1) turned 45 degrees about z
// gets extents of about (1.41, 1.41, 0.5).
platform::Bounds Decal::GetBounds() const
{
    const platform::Transform& t = lang::deref(transform());
    const Vector3 scale = t.lossyScale();
    const platform::Quaternion rotation = t.rotation();
    Vector3 extents {};
    for (int corner = 0; corner < 8; ++corner) {
        // Bits 1, 2 and 4 of the corner number choose the sign of x, y and z, so corner 5 is (+,
        // -, +).
        const Vector3 c = rotation
            * Vector3 { (corner & 1 ? 0.5f : -0.5f) * scale.x, (corner & 2 ? 0.5f : -0.5f) * scale.y, (corner & 4 ? 0.5f : -0.5f) * scale.z };
        extents = Vector3::Max(extents, { std::fabs(c.x), std::fabs(c.y), std::fabs(c.z) });
    }
    return { t.position(), extents };
}

void Decal::ApplySizeRule()
{
    if (!platform::IsAlive(sprite))
        return;
    const platform::Rect rect = sprite->rect();
    // The height follows from the width: with scaleX 4 and a sprite rect 200 wide and 100 high,
    // the ratio is 2 and the y scale becomes 2.
    lang::deref(transform()).SetLocalScale({ scaleX, scaleX / (rect.width / rect.height), scaleZ });
}

lang::Ref<platform::Mesh> Decal::ForceUpdate()
{
    ApplySizeRule();
    BuildDecal();
    const platform::Transform& t = lang::deref(transform());
    // Recorded after the size rule, which may itself change the scale; an earlier matrix would
    // make Update see a difference and rebuild again in the next frame.
    oldMatrix = t.localToWorldMatrix();
    oldScale = t.localScale();
    return GetMesh();
}

void Decal::BuildDecal()
{
    EnsureFilterAndRenderer();
    platform::GameObject& owner = lang::deref(gameObject());
    auto filter = owner.GetComponent<platform::MeshFilter>();
    owner.GetComponent<platform::MeshRenderer>()->SetSharedMaterial(material);
    if (!platform::IsAlive(material) || !platform::IsAlive(sprite)) {
        filter->SetMesh(nullptr);
        return;
    }
    affectedObjects = GetAffectedObjects(GetBounds(), affectedLayers);
    try {
        for (const auto& object : affectedObjects)
            DecalBuilder::BuildDecalForObject(*this, *object);
    } catch (...) {
        DecalBuilder::ClearBuffers();
        throw;
    }
    // Pushing waits until the last receiver is in, because welding compares unpushed positions and
    // may still change the normals the push follows.
    DecalBuilder::Push(pushDistance);
    auto mesh = DecalBuilder::CreateMesh();
    if (mesh) {
        mesh->SetName(u"DecalMesh");
        filter->SetMesh(mesh);
    } else {
        // Vertices of polygons that made no triangle must not reach the next decal.
        DecalBuilder::ClearBuffers();
    }
}

lang::Ref<platform::Mesh> Decal::GetMesh() const
{
    return lang::deref(GetComponent<platform::MeshFilter>()).mesh();
}

void Decal::SetMesh(const lang::Ref<platform::Mesh>& mesh)
{
    // The recorded matrix is left as it was, so while inEditor is set a differing transform still
    // makes Update rebuild over the mesh given here.
    ApplySizeRule();
    EnsureFilterAndRenderer();
    GetComponent<platform::MeshRenderer>()->SetSharedMaterial(material);
    GetComponent<platform::MeshFilter>()->SetMesh(mesh);
}

bool Decal::IsLayerContains(int32_t mask, int32_t layer)
{
    // Shifting a 32-bit value by a negative count or by 32 and more is undefined, hence the range
    // check first. With mask 5, layers 0 and 2 are contained and layer 1 is not.
    if (layer < 0 || layer > 31)
        return false;
    return ((static_cast<uint32_t>(mask) >> layer) & 1U) != 0;
}

std::vector<lang::Ref<platform::GameObject>> Decal::GetAffectedObjects(const platform::Bounds& bounds, int32_t affectedLayers)
{
    std::vector<lang::Ref<platform::GameObject>> out;
    for (const auto& renderer : platform::FindObjectsOfType<platform::MeshRenderer>()) {
        if (!renderer->enabled())
            continue;
        auto object = renderer->gameObject();
        if (!object || object->layer() != PhysicParameters::defaultLayerMask)
            continue;
        // Decals are ruled out before the material is asked for: asking makes the renderer's
        // own instance, and a decal's renderer must keep drawing the decal's material.
        if (object->GetComponent<Decal>())
            continue;
        // A renderer without a material has nothing a decal could be drawn over.
        auto ownMaterial = renderer->material();
        if (!ownMaterial || ownMaterial->renderQueue() == 3000 || ownMaterial->GetTag(u"RenderType", false, u"") == u"Tree")
            continue;
        // The layer already equals defaultLayerMask here, so this tests that single bit of the
        // mask; with the bit clear, no receiver is found.
        if (!IsLayerContains(affectedLayers, object->layer()))
            continue;
        // A coarse test of two world-aligned boxes. An object that passes may still add nothing
        // once its triangles are clipped to the real, rotated box.
        if (renderer->bounds().Intersects(bounds))
            out.push_back(std::move(object));
    }
    return out;
}

void Decal::OnDrawGizmosSelected()
{
    platform::Gizmos::matrix = lang::deref(transform()).localToWorldMatrix();
    platform::Gizmos::DrawWireCube(platform::Vector3::Zero(), platform::Vector3::One());
}

void Decal::Update()
{
    if (!inEditor)
        return;
    const platform::Matrix4x4 now = lang::deref(transform()).localToWorldMatrix();
    if (!(now == oldMatrix)) {
        // Stored before the rebuild so that a rebuild that throws is not tried again every frame
        // while the transform stays put.
        oldMatrix = now;
        ForceUpdate();
    }
}

} // namespace worldfiles
