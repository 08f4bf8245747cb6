/*
 * Implements the 2D texture on top of the base store: uploads are counted, images are decoded into
 * it, and pixels are read from the active render target. Both loaders build a flipped pixel buffer
 * first, then hand it to Reshape and record the upload through Apply, so a refused input leaves
 * the texture unchanged.
 */
#include "platform/render/Texture2D.h"

#include "platform/Log.h"
#include "platform/render/ImageDecoding.h"
#include "platform/render/RenderTexture.h"

#include "lang/TextCodec.h"

#include <algorithm>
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
    // One-way: a later Apply with false does not make the texture readable again.
    if (makeNoLongerReadable)
        m_readable = false;
}

void Texture2D::ReadPixels(const Rect& source, int32_t destX, int32_t destY)
{
    auto active = RenderTexture::active();
    if (!active || active->IsDestroyed())
        return;
    // Floor differs from a plain cast below zero: -0.5 becomes -1, not 0. Width and height are
    // truncated instead.
    const int32_t x = static_cast<int32_t>(std::floor(source.x));
    const int32_t y = static_cast<int32_t>(std::floor(source.y));
    // Clipping and the format check happen in CopyRegionTo; its result is dropped, so a mismatch
    // of formats silently copies nothing.
    active->CopyRegionTo(*this, x, y, static_cast<int32_t>(source.width), static_cast<int32_t>(source.height), destX, destY);
}

bool Texture2D::LoadImage(std::span<const uint8_t> bytes, bool markNonReadable)
{
    std::string error;
    std::optional<DecodedImage> image = DecodeImage(bytes, error);
    if (!image) {
        Debug::LogError(u"Texture2D.LoadImage: " + lang::text::DecodeUtf8Lossy(error));
        return false;
    }
    // The store keeps its rows from the bottom up.
    const size_t stride = static_cast<size_t>(image->width) * 4;
    // Decoded rows come top first, so the order is reversed: with height 3, store row 0 takes
    // image row 2.
    std::vector<uint8_t> pixels(image->rgba.size());
    for (int32_t row = 0; row < image->height; ++row)
        std::copy_n(image->rgba.data() + stride * static_cast<size_t>(image->height - 1 - row), stride,
                    pixels.data() + stride * static_cast<size_t>(row));
    Reshape(image->width, image->height, TextureFormat::RGBA32, std::move(pixels));
    Apply(true, markNonReadable);
    return true;
}

void Texture2D::LoadRawRgba(int32_t width, int32_t height, std::span<const uint8_t> rgbaTopDown)
{
    const size_t stride = static_cast<size_t>(width < 0 ? 0 : width) * 4;
    // Checked before any copy: a 2 x 2 image needs 16 bytes. Bytes beyond the needed size are
    // ignored.
    if (height < 0 || rgbaTopDown.size() < stride * static_cast<size_t>(height))
        return;
    std::vector<uint8_t> pixels(stride * static_cast<size_t>(height));
    for (int32_t row = 0; row < height; ++row)
        std::copy_n(rgbaTopDown.data() + stride * static_cast<size_t>(height - 1 - row), stride,
                    pixels.data() + stride * static_cast<size_t>(row));
    Reshape(width, height, TextureFormat::RGBA32, std::move(pixels));
    Apply(true, false);
}

void Texture2D::ConvertToNormalMap()
{
    // The byte positions below hold for RGBA32 alone; other formats keep their pixels and the
    // flag.
    if (m_format != TextureFormat::RGBA32)
        return;
    WithPixels([](std::vector<uint8_t>& pixels) {
        // A pixel (10, 20, 30, 40) becomes (255, 20, 255, 10); the old blue and alpha are lost.
        // Run it once per image: a second pass would move 255 into alpha and lose x.
        for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
            const uint8_t x = pixels[i];
            pixels[i] = 255;
            pixels[i + 2] = 255;
            pixels[i + 3] = x;
        }
    });
    m_normalMap = true;
}

std::vector<uint8_t> Texture2D::GetPixels32() const
{
    if (m_format == TextureFormat::RGBA32)
        return CopyPixels();
    // Sized at four bytes per pixel whatever the real format, so callers can index it as RGBA32.
    return std::vector<uint8_t>(static_cast<size_t>(m_width) * m_height * 4, 0);
}

} // namespace platform
