/*
 * Decodes the stored bytes to 0..1, combines them with the clamped source by the factors of the
 * pass, and rounds back through ToByte.
 */
#include "platform/raster/Blend.h"

#include "platform/raster/PixelCodec.h"

namespace platform::raster {
namespace {

// NaN fails the first comparison and becomes 0.
float Unit(float value) { return value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f; }

} // namespace

void BlendPixel(BlendPass pass, Color s, uint8_t* pixel)
{
    s = { Unit(s.r), Unit(s.g), Unit(s.b), Unit(s.a) };
    constexpr float kByte = 1.0f / 255.0f;
    const Color d { pixel[0] * kByte, pixel[1] * kByte, pixel[2] * kByte, pixel[3] * kByte };
    Color out;
    switch (pass) {
    case BlendPass::SrcAlphaOne:
        // The sum can pass 1: half-transparent white over 0.6 gives 1.1, which ToByte caps at 255.
        out = s * s.a + d;
        break;
    case BlendPass::SrcAlphaOneMinusSrcAlpha:
        out = s * s.a + d * (1.0f - s.a);
        break;
    case BlendPass::ZeroOneMinusSrcColor:
        out = { d.r * (1.0f - s.r), d.g * (1.0f - s.g), d.b * (1.0f - s.b), d.a * (1.0f - s.a) };
        break;
    case BlendPass::OneOneMinusSrcAlpha:
        out = s + d * (1.0f - s.a);
        break;
    }
    pixel[0] = ToByte(out.r);
    pixel[1] = ToByte(out.g);
    pixel[2] = ToByte(out.b);
    pixel[3] = ToByte(out.a);
}

} // namespace platform::raster
