/*
 * Describes the pixel formats through two switches and one fixed list. A new format needs an entry
 * in all three: a value the switches do not know gets 4 bytes and the name "Unknown".
 */
#include "platform/render/TextureFormat.h"

namespace platform {

int32_t BytesPerPixel(TextureFormat format)
{
    switch (format) {
    case TextureFormat::Alpha8: return 1;
    case TextureFormat::RGB565:
    case TextureFormat::ARGB4444: return 2;
    case TextureFormat::RGB24: return 3;
    case TextureFormat::RGBA32:
    case TextureFormat::ARGB32: return 4;
    }
    return 4;
}

const char* FormatName(TextureFormat format)
{
    switch (format) {
    case TextureFormat::Alpha8: return "Alpha8";
    case TextureFormat::RGB565: return "RGB565";
    case TextureFormat::ARGB4444: return "ARGB4444";
    case TextureFormat::RGB24: return "RGB24";
    case TextureFormat::RGBA32: return "RGBA32";
    case TextureFormat::ARGB32: return "ARGB32";
    }
    return "Unknown";
}

std::span<const TextureFormat> AllTextureFormats()
{
    // Static storage keeps the returned span valid after the call. RGB565 comes last because the
    // list follows the enum's numbers, where it is 7.
    static constexpr TextureFormat kAll[] = { TextureFormat::Alpha8, TextureFormat::ARGB4444, TextureFormat::RGB24, TextureFormat::RGBA32,
        TextureFormat::ARGB32, TextureFormat::RGB565 };
    return kAll;
}

} // namespace platform
