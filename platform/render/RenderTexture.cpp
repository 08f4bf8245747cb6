/*
 * Passes the size and a fixed pixel format up to Texture and keeps the other settings as plain
 * values.
 */
#include "platform/render/RenderTexture.h"

namespace platform {

const lang::TypeInfo& RenderTexture::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Engine", .name = "RenderTexture",
        .baseType = &Texture::StaticType() });
    return type;
}

RenderTexture::RenderTexture(int32_t width, int32_t height, int32_t depth, RenderTextureFormat colorFormat)
    : Texture(width, height, TextureFormat::RGBA32), m_depth(depth), m_colorFormat(colorFormat)
{
}

// Only sets the flag, so it cannot fail and may be repeated; Release() clears it.
bool RenderTexture::Create()
{
    m_created = true;
    return true;
}

} // namespace platform
