/*
 * Converts single pixels between packed bytes and float colours. Byte-wide channels go through
 * ToByte, while the 16-bit formats are assembled as a word, low byte first, with ToBits scaling
 * each field. Decoding and encoding must keep the same layouts, or colours would change on a round
 * trip.
 */
#include "platform/raster/PixelCodec.h"

namespace platform::raster {
namespace {

constexpr float kByte = 1.0f / 255.0f;

uint8_t ToBits(float value, int32_t maximum)
{
    if (!(value > 0.0f))
        return 0;
    if (value >= 1.0f)
        return static_cast<uint8_t>(maximum);
    return static_cast<uint8_t>(value * static_cast<float>(maximum) + 0.5f);
}

} // namespace

Color DecodePixel(TextureFormat format, const uint8_t* p)
{
    switch (format) {
    case TextureFormat::Alpha8:
        return { 0.0f, 0.0f, 0.0f, p[0] * kByte };
    case TextureFormat::RGB24:
        return { p[0] * kByte, p[1] * kByte, p[2] * kByte, 1.0f };
    case TextureFormat::RGBA32:
        return { p[0] * kByte, p[1] * kByte, p[2] * kByte, p[3] * kByte };
    case TextureFormat::ARGB32:
        return { p[1] * kByte, p[2] * kByte, p[3] * kByte, p[0] * kByte };
    case TextureFormat::RGB565: {
        // Bytes 0x00, 0xF8 form 0xF800: red is 31 and reads as 1.0, green and blue are 0.
        const uint32_t word = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8);
        return { static_cast<float>((word >> 11) & 31u) / 31.0f, static_cast<float>((word >> 5) & 63u) / 63.0f,
            static_cast<float>(word & 31u) / 31.0f, 1.0f };
    }
    case TextureFormat::ARGB4444: {
        // Alpha is in the top four bits: bytes 0x0F, 0xF0 form 0xF00F, an opaque blue.
        const uint32_t word = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8);
        return { static_cast<float>((word >> 8) & 15u) / 15.0f, static_cast<float>((word >> 4) & 15u) / 15.0f,
            static_cast<float>(word & 15u) / 15.0f, static_cast<float>((word >> 12) & 15u) / 15.0f };
    }
    }
    // Reached only by a value outside the listed formats.
    return {};
}

void EncodePixel(TextureFormat format, Color c, uint8_t* p)
{
    switch (format) {
    case TextureFormat::Alpha8:
        // The colour channels are dropped, so reading the pixel back gives black.
        p[0] = ToByte(c.a);
        return;
    case TextureFormat::RGB24:
        p[0] = ToByte(c.r);
        p[1] = ToByte(c.g);
        p[2] = ToByte(c.b);
        return;
    case TextureFormat::RGBA32:
        p[0] = ToByte(c.r);
        p[1] = ToByte(c.g);
        p[2] = ToByte(c.b);
        p[3] = ToByte(c.a);
        return;
    case TextureFormat::ARGB32:
        p[0] = ToByte(c.a);
        p[1] = ToByte(c.r);
        p[2] = ToByte(c.g);
        p[3] = ToByte(c.b);
        return;
    case TextureFormat::RGB565: {
        // Green has six bits and so scales to 63. Pure red becomes 31 << 11 = 0xF800, stored as
        // 0x00, 0xF8.
        const uint32_t word = (static_cast<uint32_t>(ToBits(c.r, 31)) << 11) | (static_cast<uint32_t>(ToBits(c.g, 63)) << 5)
            | static_cast<uint32_t>(ToBits(c.b, 31));
        p[0] = static_cast<uint8_t>(word & 0xFFu);
        p[1] = static_cast<uint8_t>(word >> 8);
        return;
    }
    case TextureFormat::ARGB4444: {
        const uint32_t word = (static_cast<uint32_t>(ToBits(c.a, 15)) << 12) | (static_cast<uint32_t>(ToBits(c.r, 15)) << 8)
            | (static_cast<uint32_t>(ToBits(c.g, 15)) << 4) | static_cast<uint32_t>(ToBits(c.b, 15));
        p[0] = static_cast<uint8_t>(word & 0xFFu);
        p[1] = static_cast<uint8_t>(word >> 8);
        return;
    }
    }
}

} // namespace platform::raster
