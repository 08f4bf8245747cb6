// The component that draws the mesh of its object's MeshFilter with its materials. It keeps
// an enabled flag (a renderer is no behaviour), the shared materials (one per submesh), and
// hands out per-renderer instances: material() copies the first shared material on first
// access and puts the copy in its place (materials() does so for every slot); an instance is
// handed out again until another material is assigned. bounds() is the world box of the
// filter's shared mesh through the object's local-to-world matrix (a zero box at the
// object's position without a mesh). It also carries the sorting layer and order and the
// shadow, motion-vector and probe modes. Nothing is drawn by the headless stand-in: the
// settings are what a test reads. Main thread only.
#pragma once

#include "platform/render/Material.h"
#include "platform/render/RenderingModes.h"
#include "platform/scene/Component.h"
#include "platform/values/Bounds.h"

#include <string>
#include <vector>

namespace platform {

class MeshRenderer final : public Component {
    MORVANE_OBJECT_TYPE(MeshRenderer)
    MORVANE_DECLARED_FIELDS(MeshRenderer, m_enabled, m_sharedMaterials, m_sortingLayerName, m_sortingOrder, m_shadowCastingMode, m_receiveShadows,
        m_motionVectors, m_lightProbes, m_reflectionProbes)
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& other) = default;
    MORVANE_COMPONENT_CLONE(MeshRenderer)

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }

    // The first shared material, or null.
    lang::Ref<Material> sharedMaterial() const { return m_sharedMaterials.empty() ? nullptr : m_sharedMaterials.front(); }
    // Replaces the whole list by this one material.
    void SetSharedMaterial(lang::Ref<Material> material);
    const std::vector<lang::Ref<Material>>& sharedMaterials() const { return m_sharedMaterials; }
    void SetSharedMaterials(std::vector<lang::Ref<Material>> materials);
    // The renderer's own instance of the first material (null without one).
    lang::Ref<Material> material();
    std::vector<lang::Ref<Material>> materials();

    Bounds bounds() const;

    // Reads "enabled" and "materials" (a list of material assets) from a template.
    static void RegisterTemplateReader();

    const std::u16string& sortingLayerName() const { return m_sortingLayerName; }
    void SetSortingLayerName(std::u16string name) { m_sortingLayerName = std::move(name); }
    int32_t sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int32_t order) { m_sortingOrder = order; }

    ShadowCastingMode shadowCastingMode() const { return m_shadowCastingMode; }
    void SetShadowCastingMode(ShadowCastingMode mode) { m_shadowCastingMode = mode; }
    bool receiveShadows() const { return m_receiveShadows; }
    void SetReceiveShadows(bool receive) { m_receiveShadows = receive; }
    MotionVectorGenerationMode motionVectorGenerationMode() const { return m_motionVectors; }
    void SetMotionVectorGenerationMode(MotionVectorGenerationMode mode) { m_motionVectors = mode; }
    LightProbeUsage lightProbeUsage() const { return m_lightProbes; }
    void SetLightProbeUsage(LightProbeUsage usage) { m_lightProbes = usage; }
    ReflectionProbeUsage reflectionProbeUsage() const { return m_reflectionProbes; }
    void SetReflectionProbeUsage(ReflectionProbeUsage usage) { m_reflectionProbes = usage; }

private:
    lang::Ref<Material> InstanceAt(size_t slot);

    bool m_enabled = true;
    std::vector<lang::Ref<Material>> m_sharedMaterials;
    // The instances this renderer made, by slot (null where the slot holds a shared one).
    std::vector<lang::Ref<Material>> m_instances;
    std::u16string m_sortingLayerName = u"Default";
    int32_t m_sortingOrder = 0;
    ShadowCastingMode m_shadowCastingMode = ShadowCastingMode::On;
    bool m_receiveShadows = true;
    MotionVectorGenerationMode m_motionVectors = MotionVectorGenerationMode::Object;
    LightProbeUsage m_lightProbes = LightProbeUsage::BlendProbes;
    ReflectionProbeUsage m_reflectionProbes = ReflectionProbeUsage::BlendProbes;
};

} // namespace platform
