// The skybox component of the stand-in: a behaviour that names the sky material a camera on
// the same object draws in place of the scene's (RenderSettings::skybox). Nothing is drawn by
// the headless stand-in: the material is what a test reads. Main thread only.
#pragma once

#include "platform/render/Material.h"
#include "platform/scene/Behaviour.h"

namespace platform {

class Skybox final : public Behaviour {
    MORVANE_OBJECT_TYPE(Skybox)
    MORVANE_DECLARED_FIELDS(Skybox, m_material)
public:
    Skybox() = default;
    Skybox(const Skybox& other) = default;
    MORVANE_COMPONENT_CLONE(Skybox)

    lang::Ref<Material> material() const { return m_material; }
    void SetMaterial(lang::Ref<Material> material) { m_material = std::move(material); }

    // Reads "enabled" and "material" (an asset) from a template.
    static void RegisterTemplateReader();

private:
    lang::Ref<Material> m_material;
};

} // namespace platform
