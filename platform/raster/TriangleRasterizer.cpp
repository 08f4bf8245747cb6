#include "platform/raster/TriangleRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::raster {
namespace {

constexpr int32_t kSubBits = 8;
constexpr int64_t kSub = int64_t { 1 } << kSubBits;
// Positions beyond this many pixels are pinned (the triangle is then mostly off the target);
// it keeps the fixed-point products inside 64 bits.
constexpr float kMaxCoordinate = 1048576.0f;

int64_t Snap(float value)
{
    if (!(value > -kMaxCoordinate))
        value = -kMaxCoordinate;
    else if (value > kMaxCoordinate)
        value = kMaxCoordinate;
    return static_cast<int64_t>(std::lround(value * static_cast<float>(kSub)));
}

struct Point {
    int64_t x;
    int64_t y;
};

int64_t Edge(Point a, Point b, Point p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Counter-clockwise triangles (y up) keep their inside on the left of each edge. A centre on
// the edge counts for left edges (going down) and top edges (horizontal, going left).
int64_t Bias(Point a, Point b)
{
    const int64_t dy = b.y - a.y;
    const int64_t dx = b.x - a.x;
    return (dy < 0 || (dy == 0 && dx < 0)) ? 0 : -1;
}

Color Shade(const FragmentSetup& setup, float u, float v, Color vertexColour)
{
    Color texel = Color::White();
    if (setup.sampler && Samples(setup.rule)) {
        const DrawConfig& config = setup.config;
        if (config.unitQuad) {
            u = config.texLeft + u * (config.texRight - config.texLeft);
            v = config.texTop + v * (config.texBottom - config.texTop);
        }
        texel = setup.sampler->Sample(u, v);
        if (config.alphaOnly)
            texel = { 1.0f, 1.0f, 1.0f, texel.a };
    }
    switch (setup.rule) {
    case ShadingRule::Colour: return setup.config.colour;
    case ShadingRule::Texture: return texel;
    case ShadingRule::ColourTexture: return texel * setup.config.colour;
    case ShadingRule::VertexColourTexture: return texel * vertexColour;
    }
    return texel;
}


#if defined(__SSE2__)
// The row routine for the 2D frame's usual draws: an RGBA32 texture with bilinear filtering,
// shaded by the "Tex" or "ColTex" rule, any blend pass. Every pixel takes exactly the float
// operations of the reference path (Shade, TextureSampler::Sample, BlendPixel), in the same
// order, with the four channels side by side in one vector (each lane is the same IEEE
// single-precision operation as the scalar one, and there is no fused multiply-add); what
// goes is the work around them: calls, the format switch per texel, the wrap tests of texels
// inside the texture, and the floor call.
struct RowTexture {
    const uint8_t* pixels;
    int32_t width;
    int32_t height;
    int32_t maskX; // width - 1 for a power of two, else -1
    int32_t maskY;
    bool repeat;
};

inline int32_t Wrapped(int32_t x, int32_t size, int32_t mask, bool repeat)
{
    if (static_cast<uint32_t>(x) < static_cast<uint32_t>(size))
        return x;
    if (repeat) {
        if (mask >= 0)
            return x & mask; // equals the remainder below for every x when size is a power of two
        x %= size;
        return x < 0 ? x + size : x;
    }
    return x < 0 ? 0 : size - 1;
}

// std::floor for the pinned coordinates (|x| below 2^31), without a call.
inline float Floor(float x)
{
    if (x == 0.0f)
        return x; // keeps the sign of a zero
    const float t = static_cast<float>(static_cast<int32_t>(x));
    return t > x ? t - 1.0f : t;
}

inline float PinCoordinate(float value)
{
    if (!(value > -1.0e7f))
        return -1.0e7f;
    return value < 1.0e7f ? value : 1.0e7f;
}

inline __m128 DecodeRgba(const uint8_t* p)
{
    uint32_t word;
    std::memcpy(&word, p, sizeof word);
    const __m128i zero = _mm_setzero_si128();
    const __m128i lanes = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(word)), zero), zero);
    return _mm_mul_ps(_mm_cvtepi32_ps(lanes), _mm_set1_ps(1.0f / 255.0f));
}

inline __m128 Texel(const RowTexture& t, int32_t x, int32_t y)
{
    const size_t index = static_cast<size_t>(Wrapped(y, t.height, t.maskY, t.repeat)) * static_cast<size_t>(t.width)
        + static_cast<size_t>(Wrapped(x, t.width, t.maskX, t.repeat));
    return DecodeRgba(t.pixels + index * 4);
}

inline __m128 Lerp(__m128 from, __m128 to, __m128 t) { return _mm_add_ps(from, _mm_mul_ps(_mm_sub_ps(to, from), t)); }

inline __m128 SampleBilinear(const RowTexture& t, float u, float v)
{
    const float x = PinCoordinate(u * static_cast<float>(t.width));
    const float y = PinCoordinate(v * static_cast<float>(t.height));
    const float fx = x - 0.5f;
    const float fy = y - 0.5f;
    const float x0f = Floor(fx);
    const float y0f = Floor(fy);
    const __m128 tx = _mm_set1_ps(fx - x0f);
    const __m128 ty = _mm_set1_ps(fy - y0f);
    const int32_t x0 = static_cast<int32_t>(x0f);
    const int32_t y0 = static_cast<int32_t>(y0f);
    __m128 c00, c10, c01, c11;
    if (x0 >= 0 && y0 >= 0 && x0 + 1 < t.width && y0 + 1 < t.height) {
        const uint8_t* row0 = t.pixels + (static_cast<size_t>(y0) * static_cast<size_t>(t.width) + static_cast<size_t>(x0)) * 4;
        const uint8_t* row1 = row0 + static_cast<size_t>(t.width) * 4;
        c00 = DecodeRgba(row0);
        c10 = DecodeRgba(row0 + 4);
        c01 = DecodeRgba(row1);
        c11 = DecodeRgba(row1 + 4);
    } else {
        c00 = Texel(t, x0, y0);
        c10 = Texel(t, x0 + 1, y0);
        c01 = Texel(t, x0, y0 + 1);
        c11 = Texel(t, x0 + 1, y0 + 1);
    }
    const __m128 bottom = Lerp(c00, c10, tx);
    const __m128 top = Lerp(c01, c11, tx);
    return Lerp(bottom, top, ty);
}

inline __m128 Broadcast3(__m128 v) { return _mm_shuffle_ps(v, v, _MM_SHUFFLE(3, 3, 3, 3)); }

// BlendPixel on one RGBA8 pixel.
template <BlendPass kPass>
inline void BlendInto(__m128 s, uint8_t* pixel)
{
    const __m128 one = _mm_set1_ps(1.0f);
    // Unit: v > 0 ? (v < 1 ? v : 1) : 0, NaN to 0 (maxps gives its second operand for NaN).
    s = _mm_min_ps(_mm_max_ps(s, _mm_setzero_ps()), one);
    const __m128 d = DecodeRgba(pixel);
    const __m128 sa = Broadcast3(s);
    __m128 out;
    if constexpr (kPass == BlendPass::SrcAlphaOne)
        out = _mm_add_ps(_mm_mul_ps(s, sa), d);
    else if constexpr (kPass == BlendPass::SrcAlphaOneMinusSrcAlpha)
        out = _mm_add_ps(_mm_mul_ps(s, sa), _mm_mul_ps(d, _mm_sub_ps(one, sa)));
    else if constexpr (kPass == BlendPass::ZeroOneMinusSrcColor)
        out = _mm_mul_ps(d, _mm_sub_ps(one, s));
    else
        out = _mm_add_ps(s, _mm_mul_ps(d, _mm_sub_ps(one, sa)));
    // ToByte: !(v > 0) gives 0, v >= 1 gives 255, else v * 255 + 0.5 truncated.
    const __m128i rounded = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(out, _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f)));
    const __m128i positive = _mm_castps_si128(_mm_cmpgt_ps(out, _mm_setzero_ps()));
    const __m128i full = _mm_castps_si128(_mm_cmpge_ps(out, one));
    __m128i bytes = _mm_or_si128(_mm_andnot_si128(full, rounded), _mm_and_si128(full, _mm_set1_epi32(255)));
    bytes = _mm_and_si128(bytes, positive);
    bytes = _mm_packs_epi32(bytes, bytes);
    bytes = _mm_packus_epi16(bytes, bytes);
    const uint32_t word = static_cast<uint32_t>(_mm_cvtsi128_si32(bytes));
    std::memcpy(pixel, &word, sizeof word);
}

struct TriangleRows {
    Point a, b, c;
    const RasterVertex* va;
    const RasterVertex* vb;
    const RasterVertex* vc;
    int64_t x0, x1, y0, y1;
    int64_t biasA, biasB, biasC, stepA, stepB, stepC;
    float inverseArea;
};

template <BlendPass kPass, bool kColour>
int64_t DrawRowsTextured(const RasterTarget& target, const TriangleRows& t, const FragmentSetup& setup, const RowTexture& texture)
{
    const DrawConfig& config = setup.config;
    const PixelToNative& map = setup.toNative;
    const int64_t half = kSub / 2;
    const __m128 colour = _mm_setr_ps(config.colour.r, config.colour.g, config.colour.b, config.colour.a);
    const __m128 alphaOnlyWhite = _mm_setr_ps(1.0f, 1.0f, 1.0f, 0.0f);
    const __m128 alphaLane = _mm_castsi128_ps(_mm_setr_epi32(0, 0, 0, -1));
    int64_t written = 0;
    for (int64_t py = t.y0; py <= t.y1; ++py) {
        const Point start { t.x0 * kSub + half, py * kSub + half };
        int64_t ea = Edge(t.b, t.c, start), eb = Edge(t.c, t.a, start), ec = Edge(t.a, t.b, start);
        uint8_t* row = target.pixels + (static_cast<size_t>(py) * static_cast<size_t>(target.width)) * 4;
        const float centreY = static_cast<float>(py) + 0.5f;
        for (int64_t px = t.x0; px <= t.x1; ++px, ea += t.stepA, eb += t.stepB, ec += t.stepC) {
            if (ea + t.biasA < 0 || eb + t.biasB < 0 || ec + t.biasC < 0)
                continue;
            if (config.clips) {
                const float centreX = static_cast<float>(px) + 0.5f;
                const float nx = map.originX + centreX * map.xToX + centreY * map.yToX;
                const float ny = map.originY + centreX * map.xToY + centreY * map.yToY;
                if (nx < config.clipLeft || nx >= config.clipRight || ny < config.clipTop || ny >= config.clipBottom)
                    continue;
            }
            const float la = static_cast<float>(ea) * t.inverseArea;
            const float lb = static_cast<float>(eb) * t.inverseArea;
            const float lc = 1.0f - la - lb;
            float u = la * t.va->u + lb * t.vb->u + lc * t.vc->u;
            float v = la * t.va->v + lb * t.vb->v + lc * t.vc->v;
            if (config.unitQuad) {
                u = config.texLeft + u * (config.texRight - config.texLeft);
                v = config.texTop + v * (config.texBottom - config.texTop);
            }
            __m128 texel = SampleBilinear(texture, u, v);
            if (config.alphaOnly)
                texel = _mm_or_ps(_mm_and_ps(alphaLane, texel), alphaOnlyWhite);
            if constexpr (kColour)
                texel = _mm_mul_ps(texel, colour);
            BlendInto<kPass>(texel, row + static_cast<size_t>(px) * 4);
            ++written;
        }
    }
    return written;
}

template <bool kColour>
int64_t DrawRowsTexturedForPass(const RasterTarget& target, const TriangleRows& t, const FragmentSetup& setup, const RowTexture& texture)
{
    switch (setup.pass) {
    case BlendPass::SrcAlphaOne: return DrawRowsTextured<BlendPass::SrcAlphaOne, kColour>(target, t, setup, texture);
    case BlendPass::SrcAlphaOneMinusSrcAlpha: return DrawRowsTextured<BlendPass::SrcAlphaOneMinusSrcAlpha, kColour>(target, t, setup, texture);
    case BlendPass::ZeroOneMinusSrcColor: return DrawRowsTextured<BlendPass::ZeroOneMinusSrcColor, kColour>(target, t, setup, texture);
    case BlendPass::OneOneMinusSrcAlpha: return DrawRowsTextured<BlendPass::OneOneMinusSrcAlpha, kColour>(target, t, setup, texture);
    }
    return 0;
}

// The row routine for the setup, or false when the reference path must draw it.
bool TryRowTexture(const FragmentSetup& setup, RowTexture& texture)
{
    const TextureSampler* sampler = setup.sampler;
    if (!sampler || (setup.rule != ShadingRule::Texture && setup.rule != ShadingRule::ColourTexture) || sampler->point()
        || sampler->format() != TextureFormat::RGBA32 || !sampler->pixels() || sampler->width() <= 0 || sampler->height() <= 0
        || static_cast<int32_t>(setup.pass) < 0 || static_cast<int32_t>(setup.pass) > 3)
        return false;
    auto mask = [](int32_t size) { return (size & (size - 1)) == 0 ? size - 1 : -1; };
    texture = { sampler->pixels(), sampler->width(), sampler->height(), mask(sampler->width()), mask(sampler->height()), sampler->repeat() };
    return true;
}
#endif

} // namespace

int64_t RasterizeTriangle(const RasterTarget& target, const RasterVertex& va, const RasterVertex& vb0, const RasterVertex& vc0,
    const FragmentSetup& setup, RasterPath path)
{
    if (!target.pixels || target.width <= 0 || target.height <= 0)
        return 0;
    const RasterVertex* vb = &vb0;
    const RasterVertex* vc = &vc0;
    Point a { Snap(va.x), Snap(va.y) };
    Point b { Snap(vb->x), Snap(vb->y) };
    Point c { Snap(vc->x), Snap(vc->y) };
    int64_t area = Edge(a, b, c);
    if (area == 0)
        return 0;
    if (area < 0) {
        std::swap(b, c);
        std::swap(vb, vc);
        area = -area;
    }
    // Pixels whose centres may be inside, clipped to the target.
    const int64_t minX = std::min({ a.x, b.x, c.x }), maxX = std::max({ a.x, b.x, c.x });
    const int64_t minY = std::min({ a.y, b.y, c.y }), maxY = std::max({ a.y, b.y, c.y });
    const int64_t half = kSub / 2;
    int64_t x0 = (minX - half + kSub - 1) >> kSubBits, x1 = (maxX - half) >> kSubBits;
    int64_t y0 = (minY - half + kSub - 1) >> kSubBits, y1 = (maxY - half) >> kSubBits;
    x0 = std::max<int64_t>(x0, 0);
    y0 = std::max<int64_t>(y0, 0);
    x1 = std::min<int64_t>(x1, target.width - 1);
    y1 = std::min<int64_t>(y1, target.height - 1);
    if (x0 > x1 || y0 > y1)
        return 0;

    const int64_t biasA = Bias(b, c), biasB = Bias(c, a), biasC = Bias(a, b);
    // Stepping one pixel right changes each edge value by -(dy) * kSub.
    const int64_t stepA = -(c.y - b.y) * kSub, stepB = -(a.y - c.y) * kSub, stepC = -(b.y - a.y) * kSub;
    const float inverseArea = 1.0f / static_cast<float>(area);
#if defined(__SSE2__)
    RowTexture texture;
    if (path == RasterPath::Fast && TryRowTexture(setup, texture)) {
        const TriangleRows rows { a, b, c, &va, vb, vc, x0, x1, y0, y1, biasA, biasB, biasC, stepA, stepB, stepC, inverseArea };
        return setup.rule == ShadingRule::ColourTexture ? DrawRowsTexturedForPass<true>(target, rows, setup, texture)
                                                        : DrawRowsTexturedForPass<false>(target, rows, setup, texture);
    }
#endif
    const DrawConfig& config = setup.config;
    const PixelToNative& map = setup.toNative;
    int64_t written = 0;
    for (int64_t py = y0; py <= y1; ++py) {
        const Point start { x0 * kSub + half, py * kSub + half };
        int64_t ea = Edge(b, c, start), eb = Edge(c, a, start), ec = Edge(a, b, start);
        uint8_t* row = target.pixels + (static_cast<size_t>(py) * static_cast<size_t>(target.width)) * 4;
        const float centreY = static_cast<float>(py) + 0.5f;
        for (int64_t px = x0; px <= x1; ++px, ea += stepA, eb += stepB, ec += stepC) {
            if (ea + biasA < 0 || eb + biasB < 0 || ec + biasC < 0)
                continue;
            if (config.clips) {
                const float centreX = static_cast<float>(px) + 0.5f;
                const float nx = map.originX + centreX * map.xToX + centreY * map.yToX;
                const float ny = map.originY + centreX * map.xToY + centreY * map.yToY;
                if (nx < config.clipLeft || nx >= config.clipRight || ny < config.clipTop || ny >= config.clipBottom)
                    continue;
            }
            const float la = static_cast<float>(ea) * inverseArea;
            const float lb = static_cast<float>(eb) * inverseArea;
            const float lc = 1.0f - la - lb;
            const float u = la * va.u + lb * vb->u + lc * vc->u;
            const float v = la * va.v + lb * vb->v + lc * vc->v;
            Color colour {};
            if (setup.rule == ShadingRule::VertexColourTexture)
                colour = va.colour * la + vb->colour * lb + vc->colour * lc;
            BlendPixel(setup.pass, Shade(setup, u, v, colour), row + static_cast<size_t>(px) * 4);
            ++written;
        }
    }
    return written;
}

} // namespace platform::raster
