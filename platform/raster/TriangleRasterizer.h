// Fills triangles into an RGBA8 pixel store (rows from the bottom up): positions are in the
// target's pixels, x to the right and y up from the bottom edge, snapped to 1/256 pixel. A
// pixel is covered when its centre lies inside the triangle; a centre exactly on an edge
// belongs to the triangle for which the edge is a top or left one, so triangles that share
// an edge cover each pixel along it once. Texture coordinates and colours are interpolated
// linearly (the 2D frame is orthographic). Both windings are drawn.
// Any thread; the caller holds the target's and the texture's pixel locks.
#pragma once

#include "platform/math/Color.h"
#include "platform/raster/Blend.h"
#include "platform/raster/Shading.h"
#include "platform/raster/TextureSampler.h"

#include <cstdint>

namespace platform::raster {

struct RasterVertex {
    float x = 0.0f;
    float y = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
    Color colour;
};

// An affine map from target pixels to the native core's coordinates, for the clip test.
struct PixelToNative {
    float originX = 0.0f, originY = 0.0f;
    float xToX = 1.0f, xToY = 0.0f; // one pixel to the right
    float yToX = 0.0f, yToY = 1.0f; // one pixel up
};

struct FragmentSetup {
    ShadingRule rule = ShadingRule::ColourTexture;
    DrawConfig config;
    const TextureSampler* sampler = nullptr; // null samples white
    BlendPass pass = BlendPass::SrcAlphaOneMinusSrcAlpha;
    PixelToNative toNative;
};

struct RasterTarget {
    uint8_t* pixels = nullptr; // width * height * 4 bytes
    int32_t width = 0;
    int32_t height = 0;
};

// The row routines of the usual 2D draws (RGBA32 bilinear textures, "Tex" and "ColTex") give
// the same bytes as the reference path, which draws everything else; tests compare the two.
enum class RasterPath { Fast, Reference };

// Returns the number of pixels written.
int64_t RasterizeTriangle(const RasterTarget& target, const RasterVertex& a, const RasterVertex& b, const RasterVertex& c,
    const FragmentSetup& setup, RasterPath path = RasterPath::Fast);

} // namespace platform::raster
