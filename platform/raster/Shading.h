// How the stand-in shades a 2D draw (docs/RASTER.md): the material's shader name picks the
// rule, and the draw's "_config" matrix gives the texture rectangle of a unit quad, the
// alpha-only flag, the unit-quad marker, the clip rectangle and the draw colour.
//   "Col"          the "_config" colour
//   "Tex"          the texture sample
//   "ColTex"       the texture sample times the "_config" colour
//   "ColArrayTex"  the texture sample times the vertex colour
// The instanced materials ("ColTexInstanced", "TexInstanced", "ColInstanced") shade as their
// namesakes, each instance with its own matrix of "_configArray". Any other shader name
// shades as "ColTex". A textured rule without a texture samples white.
// Any thread (plain values).
#pragma once

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"

#include <cstdint>
#include <string_view>

namespace platform::raster {

enum class ShadingRule : int32_t { Colour, Texture, ColourTexture, VertexColourTexture };

ShadingRule ShadingRuleOf(std::u16string_view shaderName);
inline bool Samples(ShadingRule rule) { return rule != ShadingRule::Colour; }

// The "_config" matrix read as the shader reads it.
struct DrawConfig {
    float texLeft = 0.0f, texTop = 0.0f, texRight = 0.0f, texBottom = 0.0f; // row 0
    bool alphaOnly = false; // row 1, column 0 is 1
    bool unitQuad = false;  // row 1, column 2 is 99: texture coordinates map into row 0's rectangle
    // Row 2: the clip rectangle, left and top inclusive, right and bottom exclusive, in the
    // native core's coordinates. A rectangle less than two units wide or high (the initial
    // one, 1024, 768, 1025, 769, comes from a clip of no size) clips nothing.
    bool clips = false;
    float clipLeft = 0.0f, clipTop = 0.0f, clipRight = 0.0f, clipBottom = 0.0f;
    Color colour; // row 3

    static DrawConfig From(const Matrix4x4& config);
};

} // namespace platform::raster
