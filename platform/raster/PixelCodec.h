// Reads and writes one pixel of any of the stand-in's texture formats as a colour of four
// floats in 0..1 (TextureFormat.h gives the byte orders). An alpha-only pixel reads as black
// with its alpha; formats without alpha read as opaque. Writing rounds each channel to the
// nearest step of the format, clamped to 0..1. Any thread; the caller owns the bytes.
#pragma once

#include "platform/math/Color.h"
#include "platform/render/TextureFormat.h"

#include <cstdint>

namespace platform::raster {

Color DecodePixel(TextureFormat format, const uint8_t* pixel);
void EncodePixel(TextureFormat format, Color color, uint8_t* pixel);

// One channel in 0..1 to a byte, rounded to nearest and clamped (NaN gives 0).
inline uint8_t ToByte(float value)
{
    if (!(value > 0.0f))
        return 0;
    if (value >= 1.0f)
        return 255;
    return static_cast<uint8_t>(value * 255.0f + 0.5f);
}

} // namespace platform::raster
