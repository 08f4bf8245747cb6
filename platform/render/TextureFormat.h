// Pixel formats of the stand-in's textures, filter and wrap modes, numbered as the engine
// numbers them. BytesPerPixel and FormatName describe a format; every pixel store of the
// stand-in keeps its rows from the bottom up, each row left to right, pixels packed in the
// format's byte order (RGB24: R G B; RGBA32: R G B A; ARGB32: A R G B; RGB565: one 16-bit
// little-endian word, red in the top five bits; ARGB4444: one 16-bit little-endian word,
// alpha in the top four bits, then red, green, blue; Alpha8: A). AllTextureFormats lists the
// formats in number order. Any thread.
#pragma once

#include <cstdint>
#include <span>

namespace platform {

enum class TextureFormat : int32_t {
    Alpha8 = 1,
    ARGB4444 = 2,
    RGB24 = 3,
    RGBA32 = 4,
    ARGB32 = 5,
    RGB565 = 7,
};

enum class FilterMode : int32_t {
    Point = 0,
    Bilinear = 1,
    Trilinear = 2,
};

enum class TextureWrapMode : int32_t {
    Repeat = 0,
    Clamp = 1,
};

int32_t BytesPerPixel(TextureFormat format);
// The engine's name of the format ("RGBA32", ...); "Unknown" for a value outside the table.
const char* FormatName(TextureFormat format);
std::span<const TextureFormat> AllTextureFormats();

} // namespace platform
