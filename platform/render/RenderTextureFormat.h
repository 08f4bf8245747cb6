// Pixel formats of render textures, numbered as the engine numbers them, with their names
// and the list of all of them in number order (what a format report goes through). Any thread.
#pragma once

#include <cstdint>
#include <span>

namespace platform {

enum class RenderTextureFormat : int32_t {
    ARGB32 = 0,
    Depth = 1,
    ARGBHalf = 2,
    Shadowmap = 3,
    RGB565 = 4,
    ARGB4444 = 5,
    ARGB1555 = 6,
    Default = 7,
    ARGB2101010 = 8,
    DefaultHDR = 9,
    ARGBFloat = 11,
    RGFloat = 12,
    RGHalf = 13,
    RFloat = 14,
    RHalf = 15,
    R8 = 16,
};

const char* FormatName(RenderTextureFormat format);
std::span<const RenderTextureFormat> AllRenderTextureFormats();

} // namespace platform
