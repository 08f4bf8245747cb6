// A material of the stand-in: a name, the name of its shader and a number of passes (the
// 2D materials have four, one per blend mode), and textures by property name ("_MainTex" the
// main texture, "_BumpMap" the normal map). Nothing else is modelled: draws record the
// material and the pass, and the executor decides what they mean. Main thread only.
#pragma once

#include "platform/render/Texture.h"
#include "platform/scene/EngineObject.h"

#include <cstdint>
#include <map>
#include <string>

namespace platform {

class Material final : public EngineObject {
    MORVANE_OBJECT_TYPE(Material)
public:
    Material(std::u16string name, std::u16string shaderName, int32_t passCount);

    const std::u16string& shaderName() const { return m_shaderName; }
    int32_t passCount() const { return m_passCount; }

    static constexpr std::u16string_view kMainTexture = u"_MainTex";
    static constexpr std::u16string_view kNormalMap = u"_BumpMap";
    // Null clears the property.
    void SetTexture(std::u16string_view property, lang::Ref<Texture> texture);
    lang::Ref<Texture> GetTexture(std::u16string_view property) const;
    lang::Ref<Texture> mainTexture() const { return GetTexture(kMainTexture); }

private:
    std::u16string m_shaderName;
    int32_t m_passCount;
    std::map<std::u16string, lang::Ref<Texture>, std::less<>> m_textures;
};

} // namespace platform
