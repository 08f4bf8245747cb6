// The graphics interface the stand-in engine claims to run on, as the engine numbers them.
// Nothing is drawn through it: code that picks a rendering profile reads it (SystemInfo).
// Any thread may use the values.
#pragma once

#include <cstdint>

namespace platform {

enum class GraphicsDeviceType : int32_t {
    Direct3D11 = 2,
    Null = 4,
    OpenGLES2 = 8,
    OpenGLES3 = 11,
    Metal = 16,
    OpenGLCore = 17,
    Vulkan = 21,
};

} // namespace platform
