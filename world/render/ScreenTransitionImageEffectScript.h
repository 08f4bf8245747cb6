// The screen transition component: scene settings for a masked transition effect (shader,
// mask value, colour and textures, timing) and its working material. The host runs no
// transition: nothing reads these values; they are kept so that scenes and native scripts can
// set them. Main thread only.
#pragma once

#include "platform/math/Color.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/scene/ScriptComponent.h"

#include <string>
#include <vector>

namespace world {

class ScreenTransitionImageEffectScript final : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(ScreenTransitionImageEffectScript)
    MORVANE_DECLARED_FIELDS(ScreenTransitionImageEffectScript, shader, maskValue, maskColor, maskTexture, main2Texture, maskInvert, maskTextures,
        upTexture, start, duration, inEffect, inout, m_Material, m_maskInvert)
public:
    ScreenTransitionImageEffectScript() = default;
    ScreenTransitionImageEffectScript(const ScreenTransitionImageEffectScript& other) = default;
    MORVANE_COMPONENT_CLONE(ScreenTransitionImageEffectScript)

    std::u16string shader; // shaders are known by name in the stand-in
    float maskValue = 0.0f;
    platform::Color maskColor = platform::Color::Black();
    lang::Ref<platform::Texture> maskTexture;
    lang::Ref<platform::Texture> main2Texture;
    bool maskInvert = false;
    std::vector<lang::Ref<platform::Texture>> maskTextures;
    lang::Ref<platform::Texture> upTexture;
    float start = 0.0f;
    float duration = 0.0f;
    bool inEffect = false;
    bool inout = false;

    lang::Ref<platform::Material> m_Material;
    bool m_maskInvert = false;
};

} // namespace world
