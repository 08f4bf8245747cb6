/*
 * Answers format questions from two sets of exceptions: a format counts as supported unless its
 * set holds it, so empty sets support everything. Both questions raise the same counter, while the
 * setters leave it alone.
 */
#include "platform/render/SystemInfo.h"

namespace platform {

bool SystemInfo::SupportsTextureFormat(TextureFormat format)
{
    ++s_formatQueries;
    return !s_unsupportedTextures.contains(format);
}

bool SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat format)
{
    ++s_formatQueries;
    return !s_unsupportedRenderTextures.contains(format);
}

void SystemInfo::SetTextureFormatSupported(TextureFormat format, bool supported)
{
    if (supported)
        s_unsupportedTextures.erase(format);
    else
        s_unsupportedTextures.insert(format);
}

void SystemInfo::SetRenderTextureFormatSupported(RenderTextureFormat format, bool supported)
{
    if (supported)
        s_unsupportedRenderTextures.erase(format);
    else
        s_unsupportedRenderTextures.insert(format);
}

// Repeats the initial values given in the class; a default changed there must change here too, or
// tests would start from different states.
void SystemInfo::ResetForTests()
{
    s_deviceType = GraphicsDeviceType::Null;
    s_formatQueries = 0;
    s_unsupportedTextures.clear();
    s_unsupportedRenderTextures.clear();
    s_deviceModel = u"Morvane headless device";
    s_deviceId = u"0123456789abcdef";
}

} // namespace platform
