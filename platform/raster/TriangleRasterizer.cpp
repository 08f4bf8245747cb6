#include "platform/raster/TriangleRasterizer.h"

#include <algorithm>
#include <cmath>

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

} // namespace

int64_t RasterizeTriangle(const RasterTarget& target, const RasterVertex& va, const RasterVertex& vb0, const RasterVertex& vc0,
    const FragmentSetup& setup)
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
