/*
 * Implements the pixel store shared by the texture types: creation zero-filled, whole copies,
 * overwrites, reshaping and clipped block copies. The store's length follows from width, height
 * and format, and the row arithmetic of CopyRegionTo relies on that.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <cstring>

namespace platform {

const lang::TypeInfo& Texture::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Engine", .name = "Texture",
        .baseType = &EngineObject::StaticType() });
    return type;
}

// Negative sizes become 0 and give an empty store. The store's length uses the clamped members,
// which works because they are declared before m_pixels.
Texture::Texture(int32_t width, int32_t height, TextureFormat format, std::u16string name)
    : EngineObject(std::move(name)), m_width(std::max(width, 0)), m_height(std::max(height, 0)), m_format(format),
      m_pixels(static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * static_cast<size_t>(BytesPerPixel(format)), 0)
{
}

std::vector<uint8_t> Texture::CopyPixels() const
{
    std::lock_guard lock(m_pixelLock);
    return m_pixels;
}

void Texture::WritePixels(const uint8_t* bytes, size_t size)
{
    std::lock_guard lock(m_pixelLock);
    if (bytes)
        std::memcpy(m_pixels.data(), bytes, std::min(size, m_pixels.size()));
}

void Texture::Reshape(int32_t width, int32_t height, TextureFormat format, std::vector<uint8_t> pixels)
{
    std::lock_guard lock(m_pixelLock);
    m_width = width;
    m_height = height;
    m_format = format;
    m_pixels = std::move(pixels);
}

bool Texture::CopyRegionTo(Texture& dest, int32_t srcX, int32_t srcY, int32_t w, int32_t h, int32_t destX, int32_t destY) const
{
    // Copying onto itself is refused: the lock below would otherwise take the same mutex twice.
    if (dest.m_format != m_format || &dest == this)
        return false;
    // Clip the block to the source, then to the destination.
    if (srcX < 0) { w += srcX; destX -= srcX; srcX = 0; }
    // Cutting rows off the start shifts the other side equally: srcY -2, h 5, destY 0 become 0, 3,
    // 2.
    if (srcY < 0) { h += srcY; destY -= srcY; srcY = 0; }
    if (destX < 0) { w += destX; srcX -= destX; destX = 0; }
    if (destY < 0) { h += destY; srcY -= destY; destY = 0; }
    // A start past either edge makes the count negative, which the next test turns into false.
    w = std::min({ w, m_width - srcX, dest.m_width - destX });
    h = std::min({ h, m_height - srcY, dest.m_height - destY });
    if (w <= 0 || h <= 0)
        return false;
    const size_t bpp = static_cast<size_t>(BytesPerPixel(m_format));
    // Takes both locks without deadlock, even when another thread copies the opposite way.
    std::scoped_lock lock(m_pixelLock, dest.m_pixelLock);
    for (int32_t row = 0; row < h; ++row) {
        const uint8_t* from = m_pixels.data() + (static_cast<size_t>(srcY + row) * m_width + srcX) * bpp;
        uint8_t* to = dest.m_pixels.data() + (static_cast<size_t>(destY + row) * dest.m_width + destX) * bpp;
        std::memcpy(to, from, static_cast<size_t>(w) * bpp);
    }
    return true;
}

} // namespace platform
