/*
 * Turns a texture coordinate into a colour. Sample scales u and v to texel units, then either
 * floors them to one texel or blends the four texels around the point. Texel rejects an empty
 * texture first, which WrapX and WrapY depend on because they divide by the size, and then decodes
 * the bytes at the wrapped or clamped index.
 */
#include "platform/raster/TextureSampler.h"

#include "platform/raster/PixelCodec.h"

#include <cmath>

namespace platform::raster {
namespace {

// A coordinate far outside any texture (or NaN) is pinned first, so that the integer
// conversions below stay defined.
float Pin(float value)
{
    if (!(value > -1.0e7f))
        return -1.0e7f;
    return value < 1.0e7f ? value : 1.0e7f;
}

} // namespace

TextureSampler::TextureSampler(const uint8_t* pixels, int32_t width, int32_t height, TextureFormat format, FilterMode filter,
    TextureWrapMode wrap)
    : m_pixels(pixels), m_width(width), m_height(height), m_format(format), m_bpp(BytesPerPixel(format)),
      m_point(filter == FilterMode::Point), m_repeat(wrap == TextureWrapMode::Repeat)
{
}

int32_t TextureSampler::WrapX(int32_t x) const
{
    // A negative x becomes a huge unsigned value, so one comparison tests both ends of the range.
    if (static_cast<uint32_t>(x) < static_cast<uint32_t>(m_width))
        return x;
    if (m_repeat) {
        // The remainder keeps the sign of x: with width 4, x -1 gives -1, which the next line
        // lifts to 3.
        x %= m_width;
        return x < 0 ? x + m_width : x;
    }
    return x < 0 ? 0 : (x >= m_width ? m_width - 1 : x);
}

int32_t TextureSampler::WrapY(int32_t y) const
{
    if (static_cast<uint32_t>(y) < static_cast<uint32_t>(m_height))
        return y;
    if (m_repeat) {
        y %= m_height;
        return y < 0 ? y + m_height : y;
    }
    return y < 0 ? 0 : (y >= m_height ? m_height - 1 : y);
}

Color TextureSampler::Texel(int32_t x, int32_t y) const
{
    if (!m_pixels || m_width <= 0 || m_height <= 0)
        return {};
    const size_t index = static_cast<size_t>(WrapY(y)) * static_cast<size_t>(m_width) + static_cast<size_t>(WrapX(x));
    return DecodePixel(m_format, m_pixels + index * static_cast<size_t>(m_bpp));
}

Color TextureSampler::Sample(float u, float v) const
{
    const float x = Pin(u * static_cast<float>(m_width));
    const float y = Pin(v * static_cast<float>(m_height));
    if (m_point)
        return Texel(static_cast<int32_t>(std::floor(x)), static_cast<int32_t>(std::floor(y)));
    // Texel centres lie at half units, so this shift makes whole numbers fall on centres. With
    // width 4 and u 0.5, x is 2 and fx 1.5, which blends columns 1 and 2 in equal parts.
    const float fx = x - 0.5f;
    const float fy = y - 0.5f;
    const float x0f = std::floor(fx);
    const float y0f = std::floor(fy);
    const float tx = fx - x0f;
    const float ty = fy - y0f;
    const int32_t x0 = static_cast<int32_t>(x0f);
    const int32_t y0 = static_cast<int32_t>(y0f);
    const Color c00 = Texel(x0, y0);
    const Color c10 = Texel(x0 + 1, y0);
    const Color c01 = Texel(x0, y0 + 1);
    const Color c11 = Texel(x0 + 1, y0 + 1);
    const Color bottom = c00 + (c10 - c00) * tx;
    const Color top = c01 + (c11 - c01) * tx;
    return bottom + (top - bottom) * ty;
}

} // namespace platform::raster
