// Facts about the stand-in's device: which graphics interface it runs (set by the app or a
// test, Null by default), which texture and render-texture formats it supports (all of them
// unless a test says otherwise; every question is counted so tests can see that a check ran),
// and the device's model and unique identifier. Main thread only.
#pragma once

#include "platform/render/GraphicsDeviceType.h"
#include "platform/render/RenderTextureFormat.h"
#include "platform/render/TextureFormat.h"

#include <cstdint>
#include <set>
#include <string>

namespace platform {

class SystemInfo {
public:
    static GraphicsDeviceType graphicsDeviceType() { return s_deviceType; }
    static void SetGraphicsDeviceType(GraphicsDeviceType type) { s_deviceType = type; }
    static bool SupportsTextureFormat(TextureFormat format);
    static bool SupportsRenderTextureFormat(RenderTextureFormat format);
    static int32_t FormatQueries() { return s_formatQueries; }
    static void SetTextureFormatSupported(TextureFormat format, bool supported);
    static void SetRenderTextureFormatSupported(RenderTextureFormat format, bool supported);

    static const std::u16string& deviceModel() { return s_deviceModel; }
    static void SetDeviceModel(std::u16string model) { s_deviceModel = std::move(model); }
    static const std::u16string& deviceUniqueIdentifier() { return s_deviceId; }
    static void SetDeviceUniqueIdentifier(std::u16string id) { s_deviceId = std::move(id); }

    static void ResetForTests();

private:
    static inline GraphicsDeviceType s_deviceType = GraphicsDeviceType::Null;
    static inline int32_t s_formatQueries = 0;
    static inline std::set<TextureFormat> s_unsupportedTextures;
    static inline std::set<RenderTextureFormat> s_unsupportedRenderTextures;
    static inline std::u16string s_deviceModel = u"Morvane headless device";
    static inline std::u16string s_deviceId = u"0123456789abcdef";
};

} // namespace platform
