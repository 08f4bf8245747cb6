// Facts about the stand-in's graphics device: which interface it runs (set by the app or a
// test, Null by default) and which texture formats it supports (all of the table; every
// question is counted so tests can see that a check ran). Main thread only.
#pragma once

#include "platform/render/GraphicsDeviceType.h"
#include "platform/render/TextureFormat.h"

#include <cstdint>

namespace platform {

class SystemInfo {
public:
    static GraphicsDeviceType graphicsDeviceType() { return s_deviceType; }
    static void SetGraphicsDeviceType(GraphicsDeviceType type) { s_deviceType = type; }
    static bool SupportsTextureFormat(TextureFormat format);
    static int32_t FormatQueries() { return s_formatQueries; }

    static void ResetForTests();

private:
    static inline GraphicsDeviceType s_deviceType = GraphicsDeviceType::Null;
    static inline int32_t s_formatQueries = 0;
};

} // namespace platform
