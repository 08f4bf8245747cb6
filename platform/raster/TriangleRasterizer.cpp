/*
 * Draws a triangle by testing pixel centres against its three edges in fixed point.
 * RasterizeTriangle snaps and orders the vertices, finds the pixel bounds and picks a path. Draws
 * that TryRowTexture accepts go to DrawRowsTextured, which gathers covered pixels in a RowBatch
 * and has ShadeBatch colour them four at a time; others are shaded by Shade and stored by
 * BlendPixel one at a time. Both paths have to give the same bytes, so a change to coverage,
 * clipping, interpolation or shading in one needs the same change, in the same order of float
 * operations, in the other.
 */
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
    // Written as a negated comparison so that NaN is caught here too and becomes the lower bound.
    if (!(value > -kMaxCoordinate))
        value = -kMaxCoordinate;
    else if (value > kMaxCoordinate)
        value = kMaxCoordinate;
    // Rounds to the nearest 1/256 pixel: 1.5 becomes 384. From here on coverage is integer
    // arithmetic and therefore exact.
    return static_cast<int64_t>(std::lround(value * static_cast<float>(kSub)));
}

struct Point {
    int64_t x;
    int64_t y;
};

// Twice the signed area of the triangle a, b, p: positive when p is left of the line from a to b,
// 0 when it is on it. For a (0, 0), b (256, 0) and p (0, 256) it is 65536. Snapped positions stay
// within 2^28, so differences stay within 2^29 and the products within 2^58.
int64_t Edge(Point a, Point b, Point p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Counter-clockwise triangles (y up) keep their inside on the left of each edge. A centre on
// the edge counts for left edges (going down) and top edges (horizontal, going left).
int64_t Bias(Point a, Point b)
{
    const int64_t dy = b.y - a.y;
    const int64_t dx = b.x - a.x;
    // Edge values are integers, so adding -1 before a test for "not negative" turns it into
    // "greater than 0" and drops centres lying on the edge. A neighbour on the other side runs
    // along the shared edge in the opposite direction, so just one of the two triangles gets 0 and
    // keeps those centres.
    return (dy < 0 || (dy == 0 && dx < 0)) ? 0 : -1;
}

Color Shade(const FragmentSetup& setup, float u, float v, Color vertexColour)
{
    // White stays in place when there is no sampler, so the multiplying rules then give the plain
    // "_config" or vertex colour.
    Color texel = Color::White();
    if (setup.sampler && Samples(setup.rule)) {
        const DrawConfig& config = setup.config;
        if (config.unitQuad) {
            // Maps 0 to 1 across the quad onto the rectangle: with texLeft 0.25 and texRight 0.75,
            // u 0.5 stays 0.5 and u 1 becomes 0.75.
            u = config.texLeft + u * (config.texRight - config.texLeft);
            v = config.texTop + v * (config.texBottom - config.texTop);
        }
        texel = setup.sampler->Sample(u, v);
        // Such a texture contributes its alpha alone; whitening the other channels lets the
        // multiplication below supply the colour.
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
// shaded by the "Tex" or "ColTex" rule, any blend pass. Coverage, clipping and texture
// coordinates are worked out pixel by pixel as the reference path does; the covered pixels
// of a row then go four at a time through the sampling, shading and blend, each channel in
// a vector whose lane k is pixel k. Every lane takes exactly the float operations of the
// reference path (Shade, TextureSampler::Sample, BlendPixel) in the same order: each is the
// same IEEE single-precision operation as the scalar one, and there is no fused
// multiply-add. What goes is the work around them: calls, the format switch per texel, the
// wrap tests of texels inside the texture, and the floor call.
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
        // Masking also handles negative values: with size 8 and mask 7, x -1 gives 7.
        if (mask >= 0)
            return x & mask; // equals the remainder below for every x when size is a power of two
        x %= size;
        return x < 0 ? x + size : x;
    }
    // Values inside the range have already returned, so an x that is not negative must lie past
    // the end.
    return x < 0 ? 0 : size - 1;
}

// Uses the form of the scalar blend in TextureSampler::Sample. The algebraically equal from * (1 -
// t) + to * t could round differently and break the match between the paths.
inline __m128 Lerp(__m128 from, __m128 to, __m128 t) { return _mm_add_ps(from, _mm_mul_ps(_mm_sub_ps(to, from), t)); }

// What RasterizeTriangle works out once and hands to the row routine. The vertices are already
// counter-clockwise, with va, vb and vc in the same order as a, b and c, and the pixel bounds are
// inclusive and lie inside the target. The A values belong to the edge opposite a, from b to c; B
// and C follow the same pattern.
struct TriangleRows {
    Point a, b, c;
    const RasterVertex* va;
    const RasterVertex* vb;
    const RasterVertex* vc;
    int64_t x0, x1, y0, y1;
    int64_t biasA, biasB, biasC, stepA, stepB, stepC;
    float inverseArea;
};

// Four pixels' values of one kind, a channel to a vector.
struct Quad4 {
    __m128 r, g, b, a;
};

// Splits four pixels into channels from 0 to 1, red in the low byte and alpha in the high one,
// which is the order ShadeBatch packs them in again. The shift for alpha fills with zeros, so it
// needs no mask.
inline Quad4 DecodeWords(__m128i words)
{
    const __m128i byte = _mm_set1_epi32(255);
    const __m128 scale = _mm_set1_ps(1.0f / 255.0f);
    return { _mm_mul_ps(_mm_cvtepi32_ps(_mm_and_si128(words, byte)), scale),
        _mm_mul_ps(_mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(words, 8), byte)), scale),
        _mm_mul_ps(_mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(words, 16), byte)), scale),
        _mm_mul_ps(_mm_cvtepi32_ps(_mm_srli_epi32(words, 24)), scale) };
}

inline Quad4 Lerp4(const Quad4& from, const Quad4& to, __m128 t)
{
    return { Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t), Lerp(from.a, to.a, t) };
}

// The sampler's pin of far coordinates: !(v > -1e7) gives -1e7, else at most 1e7 (maxps gives
// its second operand for NaN).
inline __m128 Pin4(__m128 v) { return _mm_min_ps(_mm_max_ps(v, _mm_set1_ps(-1.0e7f)), _mm_set1_ps(1.0e7f)); }

// std::floor of the pinned coordinates (|x| below 2^31), keeping the sign of a zero.
inline __m128 Floor4(__m128 x)
{
    // The conversion cuts toward zero, which is one too high for negative fractions: -1.5 gives
    // -1, the comparison finds that greater than x, and subtracting 1 gives -2.
    const __m128 t = _mm_cvtepi32_ps(_mm_cvttps_epi32(x));
    const __m128 down = _mm_sub_ps(t, _mm_and_ps(_mm_cmpgt_ps(t, x), _mm_set1_ps(1.0f)));
    const __m128 zero = _mm_cmpeq_ps(x, _mm_setzero_ps());
    return _mm_or_ps(_mm_and_ps(zero, x), _mm_andnot_ps(zero, down));
}

// Blend's clamp: v > 0 ? (v < 1 ? v : 1) : 0, NaN to 0.
inline __m128 Unit4(__m128 v) { return _mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(1.0f)); }

// ToByte: !(v > 0) gives 0, v >= 1 gives 255, else v * 255 + 0.5 truncated.
inline __m128i ToByte4(__m128 v)
{
    // Adding a half before cutting rounds to the nearest byte: 0.5 gives 127.5, then 128.
    const __m128i rounded = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(v, _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f)));
    const __m128i positive = _mm_castps_si128(_mm_cmpgt_ps(v, _mm_setzero_ps()));
    const __m128i full = _mm_castps_si128(_mm_cmpge_ps(v, _mm_set1_ps(1.0f)));
    const __m128i bytes = _mm_or_si128(_mm_andnot_si128(full, rounded), _mm_and_si128(full, _mm_set1_epi32(255)));
    // NaN fails the comparison with 0, so this mask replaces its meaningless conversion result
    // with 0.
    return _mm_and_si128(bytes, positive);
}

// Blends one channel, with s the source, sa the source alpha and d the value already in the
// target. The pass is a template argument, so the choice costs nothing per pixel. For
// SrcAlphaOneMinusSrcAlpha, s 1, sa 0.25 and d 0.5 give 0.25 + 0.375 = 0.625. Alpha goes through
// the same formula with s equal to sa.
template <BlendPass kPass>
inline __m128 BlendChannel(__m128 s, __m128 sa, __m128 d)
{
    const __m128 one = _mm_set1_ps(1.0f);
    if constexpr (kPass == BlendPass::SrcAlphaOne)
        return _mm_add_ps(_mm_mul_ps(s, sa), d);
    else if constexpr (kPass == BlendPass::SrcAlphaOneMinusSrcAlpha)
        return _mm_add_ps(_mm_mul_ps(s, sa), _mm_mul_ps(d, _mm_sub_ps(one, sa)));
    else if constexpr (kPass == BlendPass::ZeroOneMinusSrcColor)
        return _mm_mul_ps(d, _mm_sub_ps(one, s));
    else
        return _mm_add_ps(s, _mm_mul_ps(d, _mm_sub_ps(one, sa)));
}

// The covered pixels of one row waiting for their colours: positions and texture coordinates.
struct RowBatch {
    // A multiple of four, so a full batch needs no partial group. The four extra slots leave room
    // for the three padding entries that ShadeBatch writes after the last pixel.
    static constexpr int kSize = 64;
    alignas(16) float u[kSize + 4];
    alignas(16) float v[kSize + 4];
    int64_t px[kSize + 4];
    int count = 0;
};

// Colours the waiting pixels, blends them into row and empties the batch for reuse. The batch must
// hold at least one pixel, because the padding copies entry 0, and its pixels must belong to this
// one row. They must also be distinct: four target pixels are read before any of the four is
// written, so a repeated one would lose a blend.
template <BlendPass kPass, bool kColour>
void ShadeBatch(RowBatch& batch, uint8_t* row, const DrawConfig& config, const RowTexture& texture)
{
    // Lanes past the end repeat the first pixel: computed, never stored.
    for (int k = batch.count; k < batch.count + 3; ++k) {
        // The padding needs real values because the loop below reads texture and target memory for
        // four lanes, whether or not they are stored.
        batch.u[k] = batch.u[0];
        batch.v[k] = batch.v[0];
        batch.px[k] = batch.px[0];
    }
    const __m128 width = _mm_set1_ps(static_cast<float>(texture.width));
    const __m128 height = _mm_set1_ps(static_cast<float>(texture.height));
    const __m128 halfTexel = _mm_set1_ps(0.5f);
    for (int i = 0; i < batch.count; i += 4) {
        // Scales, pins and then subtracts the half texel, the same sequence as
        // TextureSampler::Sample.
        const __m128 fx = _mm_sub_ps(Pin4(_mm_mul_ps(_mm_load_ps(batch.u + i), width)), halfTexel);
        const __m128 fy = _mm_sub_ps(Pin4(_mm_mul_ps(_mm_load_ps(batch.v + i), height)), halfTexel);
        const __m128 x0f = Floor4(fx);
        const __m128 y0f = Floor4(fy);
        const __m128 tx = _mm_sub_ps(fx, x0f);
        const __m128 ty = _mm_sub_ps(fy, y0f);
        alignas(16) int32_t xs[4], ys[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(xs), _mm_cvttps_epi32(x0f));
        _mm_store_si128(reinterpret_cast<__m128i*>(ys), _mm_cvttps_epi32(y0f));
        alignas(16) uint32_t w00[4], w10[4], w01[4], w11[4], dest[4];
        for (int k = 0; k < 4; ++k) {
            const int32_t x0 = xs[k], y0 = ys[k];
            size_t i00, i10, i01, i11;
            // When the 2 by 2 block lies wholly inside the texture the indices follow from one
            // another without wrapping. Pinned coordinates keep x0 + 1 and y0 + 1 from
            // overflowing. A texture one texel wide or high fails this test and takes the other
            // branch.
            if (x0 >= 0 && y0 >= 0 && x0 + 1 < texture.width && y0 + 1 < texture.height) {
                i00 = static_cast<size_t>(y0) * static_cast<size_t>(texture.width) + static_cast<size_t>(x0);
                i10 = i00 + 1;
                i01 = i00 + static_cast<size_t>(texture.width);
                i11 = i01 + 1;
            } else {
                // Rows and columns are brought into range separately and then combined. At x0 7 in
                // a texture 8 wide, repeat gives columns 7 and 0, while clamp gives column 7
                // twice.
                const size_t r0 = static_cast<size_t>(Wrapped(y0, texture.height, texture.maskY, texture.repeat)) * static_cast<size_t>(texture.width);
                const size_t r1 = static_cast<size_t>(Wrapped(y0 + 1, texture.height, texture.maskY, texture.repeat)) * static_cast<size_t>(texture.width);
                const size_t c0 = static_cast<size_t>(Wrapped(x0, texture.width, texture.maskX, texture.repeat));
                const size_t c1 = static_cast<size_t>(Wrapped(x0 + 1, texture.width, texture.maskX, texture.repeat));
                i00 = r0 + c0;
                i10 = r0 + c1;
                i01 = r1 + c0;
                i11 = r1 + c1;
            }
            // Copying four bytes reads a whole pixel without requiring the store to be aligned for
            // 32-bit access.
            std::memcpy(&w00[k], texture.pixels + i00 * 4, 4);
            std::memcpy(&w10[k], texture.pixels + i10 * 4, 4);
            std::memcpy(&w01[k], texture.pixels + i01 * 4, 4);
            std::memcpy(&w11[k], texture.pixels + i11 * 4, 4);
            std::memcpy(&dest[k], row + static_cast<size_t>(batch.px[i + k]) * 4, 4);
        }
        auto words = [](const uint32_t* w) { return _mm_load_si128(reinterpret_cast<const __m128i*>(w)); };
        const Quad4 bottom = Lerp4(DecodeWords(words(w00)), DecodeWords(words(w10)), tx);
        const Quad4 top = Lerp4(DecodeWords(words(w01)), DecodeWords(words(w11)), tx);
        Quad4 s = Lerp4(bottom, top, ty);
        // Has to come after the filtering and before the tint, as in Shade; whitening later would
        // wipe out the "_config" colour.
        if (config.alphaOnly)
            s.r = s.g = s.b = _mm_set1_ps(1.0f);
        if constexpr (kColour) {
            s.r = _mm_mul_ps(s.r, _mm_set1_ps(config.colour.r));
            s.g = _mm_mul_ps(s.g, _mm_set1_ps(config.colour.g));
            s.b = _mm_mul_ps(s.b, _mm_set1_ps(config.colour.b));
            s.a = _mm_mul_ps(s.a, _mm_set1_ps(config.colour.a));
        }
        // The tint can push a channel above 1, for example a colour of 2 on a texel of 1. Clamping
        // before the blend keeps one - sa from going negative.
        s = { Unit4(s.r), Unit4(s.g), Unit4(s.b), Unit4(s.a) };
        const Quad4 d = DecodeWords(words(dest));
        const __m128i r = ToByte4(BlendChannel<kPass>(s.r, s.a, d.r));
        const __m128i g = ToByte4(BlendChannel<kPass>(s.g, s.a, d.g));
        const __m128i b = ToByte4(BlendChannel<kPass>(s.b, s.a, d.b));
        const __m128i a = ToByte4(BlendChannel<kPass>(s.a, s.a, d.a));
        alignas(16) uint32_t out[4];
        // Each channel is already between 0 and 255, so the shifted values do not overlap and can
        // be joined with "or".
        _mm_store_si128(reinterpret_cast<__m128i*>(out),
            _mm_or_si128(_mm_or_si128(r, _mm_slli_epi32(g, 8)), _mm_or_si128(_mm_slli_epi32(b, 16), _mm_slli_epi32(a, 24))));
        // The last group may be partial: with 6 pixels, the second round starts at 4 and stores 2
        // lanes.
        const int lanes = batch.count - i < 4 ? batch.count - i : 4;
        for (int k = 0; k < lanes; ++k)
            std::memcpy(row + static_cast<size_t>(batch.px[i + k]) * 4, &out[k], 4);
    }
    batch.count = 0;
}

// Walks the rows of the triangle, queues the pixels that pass coverage and clip, and returns how
// many there were. The shading rule and pass are fixed by the template arguments;
// RasterizeTriangle calls this with a texture that TryRowTexture has filled.
template <BlendPass kPass, bool kColour>
int64_t DrawRowsTextured(const RasterTarget& target, const TriangleRows& t, const FragmentSetup& setup, const RowTexture& texture)
{
    const DrawConfig& config = setup.config;
    const PixelToNative& map = setup.toNative;
    const int64_t half = kSub / 2;
    RowBatch batch;
    int64_t written = 0;
    for (int64_t py = t.y0; py <= t.y1; ++py) {
        const Point start { t.x0 * kSub + half, py * kSub + half };
        // Edge values are computed afresh at the first pixel centre of each row and then stepped
        // across it. They are integers, so stepping adds no error.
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
            // An edge value over the whole area is the weight of the opposite vertex: ea 16384 of
            // an area of 65536 gives a weight of 0.25. The third weight is taken as the rest, not
            // from ec, and the reference path must do likewise to get the same floats.
            const float la = static_cast<float>(ea) * t.inverseArea;
            const float lb = static_cast<float>(eb) * t.inverseArea;
            const float lc = 1.0f - la - lb;
            float u = la * t.va->u + lb * t.vb->u + lc * t.vc->u;
            float v = la * t.va->v + lb * t.vb->v + lc * t.vc->v;
            // Done before queuing, so ShadeBatch receives final coordinates. The reference path
            // does this step in Shade.
            if (config.unitQuad) {
                u = config.texLeft + u * (config.texRight - config.texLeft);
                v = config.texTop + v * (config.texBottom - config.texTop);
            }
            batch.u[batch.count] = u;
            batch.v[batch.count] = v;
            batch.px[batch.count] = px;
            // A full batch is drawn at once, which sets the count back to 0 so the same row can go
            // on filling it.
            if (++batch.count == RowBatch::kSize)
                ShadeBatch<kPass, kColour>(batch, row, config, texture);
            ++written;
        }
        // The batch records columns but no row, so the remainder has to be drawn before row moves
        // on. An empty batch is skipped because ShadeBatch pads from its first entry.
        if (batch.count > 0)
            ShadeBatch<kPass, kColour>(batch, row, config, texture);
    }
    return written;
}

template <bool kColour>
int64_t DrawRowsTexturedForPass(const RasterTarget& target, const TriangleRows& t, const FragmentSetup& setup, const RowTexture& texture)
{
    // Turns the run-time pass into a template argument, which keeps the choice out of the pixel
    // loops.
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
    // These conditions are what ShadeBatch takes for granted: four bytes per pixel, a non-null
    // store and positive sizes, which it does not test again. A refusal leaves texture unset, so
    // callers may use it only after true.
    if (!sampler || (setup.rule != ShadingRule::Texture && setup.rule != ShadingRule::ColourTexture) || sampler->point()
        || sampler->format() != TextureFormat::RGBA32 || !sampler->pixels() || sampler->width() <= 0 || sampler->height() <= 0
        || static_cast<int32_t>(setup.pass) < 0 || static_cast<int32_t>(setup.pass) > 3)
        return false;
    // A power of two shares no bit with the number below it: 8 & 7 is 0 and gives mask 7, while 6
    // & 5 is 4 and gives -1, which sends Wrapped to the remainder.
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
    // Held through pointers so that a change of winding can swap the vertices without copying
    // them.
    const RasterVertex* vb = &vb0;
    const RasterVertex* vc = &vc0;
    Point a { Snap(va.x), Snap(va.y) };
    Point b { Snap(vb->x), Snap(vb->y) };
    Point c { Snap(vc->x), Snap(vc->y) };
    int64_t area = Edge(a, b, c);
    // The corners lie on one line after snapping. There is nothing to cover, and the division for
    // inverseArea below would be by zero.
    if (area == 0)
        return 0;
    // Swapping two corners makes a clockwise triangle counter-clockwise, which Bias and the sign
    // tests expect. The vertex pointers must swap along with the points, or texture coordinates
    // and colours would go to the wrong corners.
    if (area < 0) {
        std::swap(b, c);
        std::swap(vb, vc);
        area = -area;
    }
    // Pixels whose centres may be inside, clipped to the target.
    const int64_t minX = std::min({ a.x, b.x, c.x }), maxX = std::max({ a.x, b.x, c.x });
    const int64_t minY = std::min({ a.y, b.y, c.y }), maxY = std::max({ a.y, b.y, c.y });
    const int64_t half = kSub / 2;
    // Finds the first and last pixel whose centre, at px * 256 + 128, lies within the bounds. A
    // minX of 300 gives 427 >> 8 = 1, whose centre is 384; a maxX of 700 gives 572 >> 8 = 2, whose
    // centre is 640.
    int64_t x0 = (minX - half + kSub - 1) >> kSubBits, x1 = (maxX - half) >> kSubBits;
    int64_t y0 = (minY - half + kSub - 1) >> kSubBits, y1 = (maxY - half) >> kSubBits;
    // Limiting the bounds to the target keeps both paths from writing outside the pixel store,
    // since neither tests px or py again.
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
    // The fast path needs both the caller's consent and a setup it can handle; otherwise control
    // falls through to the loop below.
    if (path == RasterPath::Fast && TryRowTexture(setup, texture)) {
        const TriangleRows rows { a, b, c, &va, vb, vc, x0, x1, y0, y1, biasA, biasB, biasC, stepA, stepB, stepC, inverseArea };
        return setup.rule == ShadingRule::ColourTexture ? DrawRowsTexturedForPass<true>(target, rows, setup, texture)
                                                        : DrawRowsTexturedForPass<false>(target, rows, setup, texture);
    }
#endif
    // The reference path. Without SSE2 the path argument has no effect and every triangle is drawn
    // here.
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
            // The test is made at the pixel centre in native coordinates, so a clip edge moves in
            // whole pixels and partly covered pixels are not softened.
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
            // The other rules never read the vertex colour, so they skip its interpolation.
            if (setup.rule == ShadingRule::VertexColourTexture)
                colour = va.colour * la + vb->colour * lb + vc->colour * lc;
            BlendPixel(setup.pass, Shade(setup, u, v, colour), row + static_cast<size_t>(px) * 4);
            // Counts pixels that passed coverage and clip, even where blending leaves the stored
            // bytes as they were.
            ++written;
        }
    }
    return written;
}

} // namespace platform::raster
