/*
 * Defines the sprite's runtime type under EngineObject and stores the texture reference and
 * rectangle as given, without comparing the rectangle with the texture's size.
 */
#include "platform/render/Sprite.h"

#include "platform/render/Texture.h"

namespace platform {

const lang::TypeInfo& Sprite::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Engine", .name = "Sprite",
        .baseType = &EngineObject::StaticType() });
    return type;
}

Sprite::Sprite(lang::Ref<Texture> texture, Rect rect, std::u16string name)
    : EngineObject(std::move(name)), m_texture(std::move(texture)), m_rect(rect)
{
}

} // namespace platform
