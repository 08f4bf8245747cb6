// A material of the stand-in: a name, the name of its shader and a number of passes (the
// 2D materials have four, one per blend mode), the render queue (2000, the geometry queue,
// unless set), the shader's tags (such as "RenderType"), a main colour (white unless set) and a
// main texture. Draws record the
// material and the pass, and the executor decides what they mean. Copy() makes the
// per-renderer instance a renderer hands out: same settings, name + " (Instance)".
// Main thread only.
#pragma once

#include "platform/math/Color.h"
#include "platform/scene/EngineObject.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace platform {

class Texture;

class Material final : public EngineObject {
    MORVANE_OBJECT_TYPE(Material)
public:
    Material(std::u16string name, std::u16string shaderName, int32_t passCount = 1);

    const std::u16string& shaderName() const { return m_shaderName; }
    int32_t passCount() const { return m_passCount; }

    int32_t renderQueue() const { return m_renderQueue; }
    void SetRenderQueue(int32_t queue) { m_renderQueue = queue; }
    // The tag's value, or defaultValue when the shader has no such tag.
    std::u16string GetTag(std::u16string_view tag, bool searchFallbacks, std::u16string_view defaultValue = {}) const;
    void SetOverrideTag(std::u16string tag, std::u16string value) { m_tags[std::move(tag)] = std::move(value); }
    Color color() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    const lang::Ref<Texture>& mainTexture() const { return m_mainTexture; }
    void SetMainTexture(lang::Ref<Texture> texture) { m_mainTexture = std::move(texture); }

    lang::Ref<Material> Copy() const;

private:
    std::u16string m_shaderName;
    int32_t m_passCount;
    int32_t m_renderQueue = 2000;
    std::map<std::u16string, std::u16string, std::less<>> m_tags;
    Color m_color { 1.0f, 1.0f, 1.0f, 1.0f };
    lang::Ref<Texture> m_mainTexture;
};

} // namespace platform
