// The rasterizer's row routines against its reference path, pixel for pixel, on random
// triangles and quads: random targets, textures of every size class (powers of two and not,
// one texel wide), both wrap modes, the shading rules and blend passes, unit-quad rectangles,
// alpha-only textures, colours outside 0..1, clip rectangles, coordinates far outside the
// texture and not numbers at all. Setups the routines do not take must fall to the reference
// path, so they agree too.
#include "platform/raster/TriangleRasterizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace platform::raster::testing {
namespace {

struct RandomDraw {
    std::mt19937 rng;
    explicit RandomDraw(uint32_t seed) : rng(seed) {}

    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    int Pick(int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); }
    std::vector<uint8_t> Bytes(size_t n)
    {
        std::vector<uint8_t> bytes(n);
        for (uint8_t& b : bytes)
            b = static_cast<uint8_t>(rng());
        return bytes;
    }
    // Mostly ordinary texture coordinates, sometimes far off, huge or not a number.
    float Coordinate()
    {
        switch (Pick(20)) {
        case 0: return std::numeric_limits<float>::quiet_NaN();
        case 1: return Uniform(-1e9f, 1e9f);
        case 2: return Pick(2) ? 0.5f : -0.0f;
        default: return Uniform(-1.5f, 2.5f);
        }
    }
    RasterVertex Vertex(float extentX, float extentY)
    {
        RasterVertex v;
        v.x = Uniform(-8.0f, extentX + 8.0f);
        v.y = Uniform(-8.0f, extentY + 8.0f);
        if (Pick(8) == 0) { // on pixel corners and centres, where the edge rules decide
            v.x = std::round(v.x * 2.0f) / 2.0f;
            v.y = std::round(v.y * 2.0f) / 2.0f;
        }
        v.u = Coordinate();
        v.v = Coordinate();
        v.colour = { Uniform(-0.2f, 1.2f), Uniform(0, 1), Uniform(0, 1), Uniform(0, 1) };
        return v;
    }
};

TEST(RowRoutinesTest, GiveTheReferencePathsBytesOnRandomDraws)
{
    constexpr int32_t kWidth = 37, kHeight = 29;
    const int32_t sizes[] = { 1, 2, 3, 4, 5, 8, 13, 16, 32 };
    RandomDraw r(20251229);
    int64_t drawn = 0;
    for (int i = 0; i < 3000; ++i) {
        SCOPED_TRACE("draw " + std::to_string(i));
        const int32_t w = sizes[r.Pick(9)], h = sizes[r.Pick(9)];
        const TextureFormat formats[] = { TextureFormat::RGBA32, TextureFormat::RGBA32, TextureFormat::RGBA32, TextureFormat::RGB24,
                                          TextureFormat::Alpha8 };
        const TextureFormat format = formats[r.Pick(5)];
        const int32_t bpp = format == TextureFormat::RGBA32 ? 4 : format == TextureFormat::RGB24 ? 3 : 1;
        const std::vector<uint8_t> texels = r.Bytes(static_cast<size_t>(w * h * bpp));
        const FilterMode filters[] = { FilterMode::Bilinear, FilterMode::Bilinear, FilterMode::Trilinear, FilterMode::Point };
        const TextureSampler sampler(texels.data(), w, h, format, filters[r.Pick(4)], r.Pick(2) ? TextureWrapMode::Repeat : TextureWrapMode::Clamp);

        FragmentSetup setup;
        const ShadingRule rules[] = { ShadingRule::ColourTexture, ShadingRule::ColourTexture, ShadingRule::Texture, ShadingRule::Colour,
                                      ShadingRule::VertexColourTexture };
        setup.rule = rules[r.Pick(5)];
        setup.pass = static_cast<BlendPass>(r.Pick(4));
        setup.sampler = r.Pick(10) == 0 ? nullptr : &sampler;
        DrawConfig& config = setup.config;
        config.unitQuad = r.Pick(2) == 0;
        config.alphaOnly = r.Pick(4) == 0;
        config.texLeft = r.Uniform(-0.5f, 1.0f);
        config.texTop = r.Uniform(-0.5f, 1.0f);
        config.texRight = r.Uniform(0.0f, 1.5f);
        config.texBottom = r.Uniform(0.0f, 1.5f);
        config.colour = { r.Uniform(-0.3f, 1.3f), r.Uniform(0, 1), r.Uniform(0, 1.2f), r.Uniform(-0.1f, 1.1f) };
        config.clips = r.Pick(3) == 0;
        config.clipLeft = r.Uniform(-5, 20);
        config.clipTop = r.Uniform(-5, 20);
        config.clipRight = config.clipLeft + r.Uniform(0, 30);
        config.clipBottom = config.clipTop + r.Uniform(0, 30);
        setup.toNative = { r.Uniform(-3, 3), r.Uniform(30, 35), r.Uniform(0.5f, 1.5f), r.Uniform(-0.1f, 0.1f), r.Uniform(-0.1f, 0.1f), -r.Uniform(0.5f, 1.5f) };

        const std::vector<uint8_t> before = r.Bytes(static_cast<size_t>(kWidth * kHeight * 4));
        std::vector<uint8_t> fast = before, reference = before;
        const RasterVertex a = r.Vertex(kWidth, kHeight), b = r.Vertex(kWidth, kHeight), c = r.Vertex(kWidth, kHeight);
        const int64_t fastCount = RasterizeTriangle({ fast.data(), kWidth, kHeight }, a, b, c, setup, RasterPath::Fast);
        const int64_t referenceCount = RasterizeTriangle({ reference.data(), kWidth, kHeight }, a, b, c, setup, RasterPath::Reference);
        ASSERT_EQ(fastCount, referenceCount);
        for (size_t k = 0; k < fast.size(); ++k)
            ASSERT_EQ(fast[k], reference[k]) << "byte " << k << " (pixel " << k / 4 << ")";
        drawn += fastCount;
    }
    EXPECT_GT(drawn, 100000); // the draws reached plenty of pixels
}

} // namespace
} // namespace platform::raster::testing
