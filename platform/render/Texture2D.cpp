#include "platform/render/Texture2D.h"

#include "platform/render/RenderTexture.h"

#include <cmath>

namespace platform {

const lang::TypeInfo& Texture2D::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Engine", .name = "Texture2D",
        .baseType = &Texture::StaticType() });
    return type;
}

Texture2D::Texture2D(int32_t width, int32_t height, TextureFormat format, bool mipChain, bool linear)
    : Texture(width, height, format), m_mipChain(mipChain), m_linear(linear)
{
}

void Texture2D::Apply(bool /*updateMipmaps*/, bool makeNoLongerReadable)
{
    ++m_applyCount;
    if (makeNoLongerReadable)
        m_readable = false;
}

void Texture2D::ReadPixels(const Rect& source, int32_t destX, int32_t destY)
{
    auto active = RenderTexture::active();
    if (!active || active->IsDestroyed())
        return;
    const int32_t x = static_cast<int32_t>(std::floor(source.x));
    const int32_t y = static_cast<int32_t>(std::floor(source.y));
    active->CopyRegionTo(*this, x, y, static_cast<int32_t>(source.width), static_cast<int32_t>(source.height), destX, destY);
}

std::vector<uint8_t> Texture2D::GetPixels32() const
{
    if (m_format == TextureFormat::RGBA32)
        return CopyPixels();
    return std::vector<uint8_t>(static_cast<size_t>(m_width) * m_height * 4, 0);
}

} // namespace platform
