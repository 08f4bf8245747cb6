// Samples a texture's pixel store at texture coordinates (u, v): u runs left to right over
// the row, v from the first stored row (v 0) to the last (v 1), so a texture's rows, stored
// bottom-up, sit bottom-up in texture space too. Point filtering takes the texel under the
// coordinate; bilinear (and trilinear, the stand-in has no mipmaps) blends the four nearest
// texel centres. Clamp holds coordinates to the edge texels, repeat wraps them.
// The sampler holds a view of the bytes: the caller keeps them alive and unchanged (under the
// texture's pixel lock) while it samples. Any thread.
#pragma once

#include "platform/math/Color.h"
#include "platform/render/TextureFormat.h"

#include <cstdint>

namespace platform::raster {

class TextureSampler {
public:
    TextureSampler(const uint8_t* pixels, int32_t width, int32_t height, TextureFormat format, FilterMode filter, TextureWrapMode wrap);

    // An empty texture samples as transparent black.
    Color Sample(float u, float v) const;
    Color Texel(int32_t x, int32_t y) const; // wrapped or clamped like Sample

    // What the row routines of the rasterizer read directly.
    const uint8_t* pixels() const { return m_pixels; }
    int32_t width() const { return m_width; }
    int32_t height() const { return m_height; }
    TextureFormat format() const { return m_format; }
    bool point() const { return m_point; }
    bool repeat() const { return m_repeat; }

private:
    int32_t WrapX(int32_t x) const;
    int32_t WrapY(int32_t y) const;

    const uint8_t* m_pixels;
    int32_t m_width;
    int32_t m_height;
    TextureFormat m_format;
    int32_t m_bpp;
    bool m_point;
    bool m_repeat;
};

} // namespace platform::raster
