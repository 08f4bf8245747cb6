// The four blend modes of the 2D materials, by pass index, applied to one RGBA8 pixel of a
// render target: the name of each mode is its source and destination factor, and the same
// factors apply to the alpha channel. A pass outside 0..3 is not a blend mode (the caller
// draws nothing). Any thread; the caller owns the pixel.
#pragma once

#include "platform/math/Color.h"

#include <cstdint>

namespace platform::raster {

enum class BlendPass : int32_t {
    SrcAlphaOne = 0,              // additive: s * s.a + d
    SrcAlphaOneMinusSrcAlpha = 1, // alpha blending: s * s.a + d * (1 - s.a)
    ZeroOneMinusSrcColor = 2,     // darken by the source: d * (1 - s)
    OneOneMinusSrcAlpha = 3,      // premultiplied: s + d * (1 - s.a)
};

inline bool IsBlendPass(int32_t pass) { return pass >= 0 && pass <= 3; }

// Blends `source` (channels clamped to 0..1 first) into the RGBA8 pixel.
void BlendPixel(BlendPass pass, Color source, uint8_t* pixel);

} // namespace platform::raster
