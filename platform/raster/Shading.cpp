/*
 * Chooses a shading rule from a shader name and unpacks a draw's settings from the elements of one
 * matrix.
 */
#include "platform/raster/Shading.h"

namespace platform::raster {

ShadingRule ShadingRuleOf(std::u16string_view name)
{
    if (name == u"Col" || name == u"ColInstanced")
        return ShadingRule::Colour;
    if (name == u"Tex" || name == u"TexInstanced")
        return ShadingRule::Texture;
    if (name == u"ColArrayTex")
        return ShadingRule::VertexColourTexture;
    // Any unlisted name gets this rule.
    return ShadingRule::ColourTexture;
}

DrawConfig DrawConfig::From(const Matrix4x4& m)
{
    DrawConfig c;
    c.texLeft = m.m00;
    c.texTop = m.m01;
    c.texRight = m.m02;
    c.texBottom = m.m03;
    c.alphaOnly = m.m10 == 1.0f;
    c.unitQuad = m.m12 == 99.0f;
    c.clipLeft = m.m20;
    c.clipTop = m.m21;
    c.clipRight = m.m22;
    c.clipBottom = m.m23;
    // A rectangle narrower or lower than 2 does not clip: left 10 with right 11 is ignored, with
    // right 12 it counts.
    c.clips = c.clipRight - c.clipLeft >= 2.0f && c.clipBottom - c.clipTop >= 2.0f;
    c.colour = { m.m30, m.m31, m.m32, m.m33 };
    return c;
}

} // namespace platform::raster
