// Names a render target in a command: a texture, the camera's target while the camera
// renders, or whatever target is active when the command runs. Any thread may copy values.
#pragma once

#include "platform/render/Texture.h"

#include <cstdint>

namespace platform {

enum class BuiltinRenderTextureType : int32_t {
    None = 0,
    CurrentActive = 1,
    CameraTarget = 2,
};

struct RenderTargetIdentifier {
    BuiltinRenderTextureType type = BuiltinRenderTextureType::None;
    lang::Ref<Texture> texture; // with type None

    static RenderTargetIdentifier Of(lang::Ref<Texture> texture) { return { BuiltinRenderTextureType::None, std::move(texture) }; }
    static RenderTargetIdentifier Builtin(BuiltinRenderTextureType type) { return { type, nullptr }; }
};

} // namespace platform
