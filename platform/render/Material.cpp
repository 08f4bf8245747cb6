#include "platform/render/Material.h"

#include "platform/render/Texture.h"

namespace platform {

const lang::TypeInfo& Material::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Engine", .name = "Material",
        .baseType = &EngineObject::StaticType() });
    return type;
}

Material::Material(std::u16string name, std::u16string shaderName, int32_t passCount)
    : EngineObject(std::move(name)), m_shaderName(std::move(shaderName)), m_passCount(passCount)
{
}

std::u16string Material::GetTag(std::u16string_view tag, bool /*searchFallbacks*/, std::u16string_view defaultValue) const
{
    const auto it = m_tags.find(tag);
    return it != m_tags.end() ? it->second : std::u16string(defaultValue);
}

lang::Ref<Material> Material::Copy() const
{
    auto copy = lang::MakeRef<Material>(GetName() + u" (Instance)", m_shaderName, m_passCount);
    copy->m_renderQueue = m_renderQueue;
    copy->m_tags = m_tags;
    copy->m_textures = m_textures;
    copy->m_color = m_color;
    copy->m_mainTextureOffset = m_mainTextureOffset;
    copy->m_mainTextureScale = m_mainTextureScale;
    return copy;
}

void Material::SetTexture(std::u16string_view property, lang::Ref<Texture> texture)
{
    if (texture)
        m_textures[std::u16string(property)] = std::move(texture);
    else if (auto it = m_textures.find(property); it != m_textures.end())
        m_textures.erase(it);
}

lang::Ref<Texture> Material::GetTexture(std::u16string_view property) const
{
    auto it = m_textures.find(property);
    return it == m_textures.end() ? nullptr : it->second;
}

void Material::SetTextureOffset(std::u16string_view property, Vector2 offset)
{
    if (property == u"_MainTex")
        m_mainTextureOffset = offset;
}

void Material::SetTextureScale(std::u16string_view property, Vector2 scale)
{
    if (property == u"_MainTex")
        m_mainTextureScale = scale;
}

Vector2 Material::GetTextureOffset(std::u16string_view property) const
{
    return property == u"_MainTex" ? m_mainTextureOffset : Vector2 { 0.0f, 0.0f };
}

Vector2 Material::GetTextureScale(std::u16string_view property) const
{
    return property == u"_MainTex" ? m_mainTextureScale : Vector2 { 1.0f, 1.0f };
}

} // namespace platform
