// Holds the frame command buffer ("MorvaneBuffer") that the 2D renderer records every frame.
// Main thread only.
#pragma once

#include "platform/render/CommandBuffer.h"

namespace render {

class MorvaneC2DRendererForCommandBuffer {
public:
    static inline lang::Ref<platform::CommandBuffer> CommandBuffer;
    static inline bool renderInPostProcessPass = false;
};

} // namespace render
