// The decal projector (type TestNameSpace.Decal): a sprite projected along the local z axis
// of its object's box (the unit cube through the object's transform) onto the meshes of the
// active, enabled renderers on layer 0 and in affectedLayers whose material is neither in the
// queue 3000 nor tagged "RenderType" "Tree", that carry no decal and whose world bounds meet
// the box. Adding a decal gives its object a mesh filter and a mesh renderer where it lacks
// them. A rebuild (ForceUpdate) sets the box's height from the sprite's aspect ratio, clips
// and welds the receivers' triangles (DecalBuilder) and gives the filter the mesh "DecalMesh";
// without material or sprite the filter's mesh becomes none; a rebuild that finds nothing
// keeps the previous mesh. While inEditor is set, a change of the transform rebuilds it in
// the next frame. While its object is the editor's selection it draws the outline of its box
// (the unit cube's twelve edges through its local-to-world matrix) as gizmo lines. A rebuild that fails (a receiver without a mesh filter) empties the
// builder's buffers before the failure leaves, so the next decal starts clean.
// Main thread only.
#pragma once

#include "platform/math/Matrix4x4.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/scene/RequiredComponents.h"
#include "platform/scene/ScriptComponent.h"
#include "platform/values/Bounds.h"

#include <cstdint>
#include <vector>

namespace worldfiles {

class Decal : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(Decal)
    MORVANE_DECLARED_FIELDS(Decal, material, sprite, maxAngle, pushDistance, affectedLayers, oldMatrix, oldScale, affectedObjects, forceUpdate,
        scaleX, scaleZ, oldPos, inEditor, m_copyMark)
public:
    Decal() = default;
    Decal(const Decal&) = default;
    MORVANE_COMPONENT_CLONE(Decal)
    // Added first where the object lacks them (a decal attached another way adds them itself).
    using RequiredComponents = platform::Requires<platform::MeshFilter, platform::MeshRenderer>;

    lang::Ref<platform::Material> material;
    lang::Ref<platform::Sprite> sprite;
    float maxAngle = 90.0f;
    float pushDistance = 0.009f;
    int32_t affectedLayers = -1;
    platform::Matrix4x4 oldMatrix {};
    platform::Vector3 oldScale {};
    std::vector<lang::Ref<platform::GameObject>> affectedObjects;
    bool forceUpdate = false;
    float scaleX = 0.0f;
    float scaleZ = 0.0f;
    platform::Vector3 oldPos {};
    bool inEditor = false;

    static inline bool showAffectedObject = false;

    platform::Bounds GetBounds() const;
    // The size rule, the rebuild, then the matrix and scale are kept; the filter's mesh.
    lang::Ref<platform::Mesh> ForceUpdate();
    void BuildDecal();
    // The decal's own mesh; null-reference failure without a mesh filter.
    lang::Ref<platform::Mesh> GetMesh() const;
    void SetMesh(const lang::Ref<platform::Mesh>& mesh);
    void SetInEditor(bool value) { inEditor = value; }

    static bool IsLayerContains(int32_t mask, int32_t layer);
    static std::vector<lang::Ref<platform::GameObject>> GetAffectedObjects(const platform::Bounds& bounds, int32_t affectedLayers);

    void Update() override;
    void OnDrawGizmosSelected() override;

protected:
    void OnAttached() override;

private:
    // True on a copy made by Instantiate, which gets the original's filter and renderer with
    // the rest of the copied object instead of making its own.
    struct CopyMark {
        bool copied = false;
        CopyMark() = default;
        CopyMark(const CopyMark&) : copied(true) {}
        CopyMark& operator=(const CopyMark&) { return *this; }
    };
    CopyMark m_copyMark;

    void ApplySizeRule();
    void EnsureFilterAndRenderer();
};

} // namespace worldfiles
