/*
 * Registers the material type once, looks up shader tags with a caller's default, and clones a
 * material's settings.
 */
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
    // A tag stored with an empty value is still found and answers empty, not the default.
    const auto it = m_tags.find(tag);
    return it != m_tags.end() ? it->second : std::u16string(defaultValue);
}

lang::Ref<Material> Material::Copy() const
{
    // Name, shader and pass count go through the constructor and the rest is assigned one by one,
    // so a new field must be added here too.
    auto copy = lang::MakeRef<Material>(GetName() + u" (Instance)", m_shaderName, m_passCount);
    copy->m_renderQueue = m_renderQueue;
    copy->m_tags = m_tags;
    copy->m_color = m_color;
    copy->m_mainTexture = m_mainTexture;
    return copy;
}

} // namespace platform
