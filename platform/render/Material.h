// A material of the stand-in: a name, the name of its shader and a number of passes (the
// 2D materials have four, one per blend mode), the render queue (2000, the geometry queue,
// unless set), the shader's tags (such as "RenderType"), and textures by property name
// ("_MainTex" the main texture, "_BumpMap" the normal map). Draws record the material and the
// pass, and the executor decides what they mean. A colour (white unless set) and the main
// texture's offset (0, 0) and scale (1, 1) are kept for the code that sets them. Copy() makes
// the per-renderer instance a renderer hands out: same settings, name + " (Instance)".
// Main thread only.
#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/render/Texture.h"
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

    static constexpr std::u16string_view kMainTexture = u"_MainTex";
    static constexpr std::u16string_view kNormalMap = u"_BumpMap";
    // Null clears the property.
    void SetTexture(std::u16string_view property, lang::Ref<Texture> texture);
    lang::Ref<Texture> GetTexture(std::u16string_view property) const;
    lang::Ref<Texture> mainTexture() const { return GetTexture(kMainTexture); }
    void SetMainTexture(lang::Ref<Texture> texture) { SetTexture(kMainTexture, std::move(texture)); }

    Color color() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    Vector2 mainTextureOffset() const { return m_mainTextureOffset; }
    void SetMainTextureOffset(Vector2 offset) { m_mainTextureOffset = offset; }
    Vector2 mainTextureScale() const { return m_mainTextureScale; }
    void SetMainTextureScale(Vector2 scale) { m_mainTextureScale = scale; }
    // The named texture property's offset and scale: only "_MainTex" is kept; others are
    // ignored (read as offset 0, scale 1).
    void SetTextureOffset(std::u16string_view property, Vector2 offset);
    void SetTextureScale(std::u16string_view property, Vector2 scale);
    Vector2 GetTextureOffset(std::u16string_view property) const;
    Vector2 GetTextureScale(std::u16string_view property) const;
    lang::Ref<Material> Copy() const;

private:
    std::u16string m_shaderName;
    int32_t m_passCount;
    int32_t m_renderQueue = 2000;
    std::map<std::u16string, std::u16string, std::less<>> m_tags;
    std::map<std::u16string, lang::Ref<Texture>, std::less<>> m_textures;
    Color m_color { 1.0f, 1.0f, 1.0f, 1.0f };
    Vector2 m_mainTextureOffset { 0.0f, 0.0f };
    Vector2 m_mainTextureScale { 1.0f, 1.0f };
};

} // namespace platform
