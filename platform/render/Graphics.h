// Running command buffers, texture copies and plug-in events in the stand-in engine.
//
// Execute walks a buffer in order: plug-in events and texture updates go to the render
// thread (RenderThread.h; a later command of the same buffer first waits for them), every
// other command goes to the command executor when one is set (the pixel executor plugs in
// here; it answers whether it handled the command), and otherwise: Blit copies the source's
// pixels into the destination when their formats agree (clipped, not scaled), CopyTexture
// copies its region, draws and matrices are only counted. A null context target is the
// screen, a render texture of the screen's size kept here. Every texture copy (the immediate
// CopyTexture and the buffer command) first waits for the render-thread work handed over
// before it, so a copy that follows a texture fill reads the new pixels.
// Threads: main thread.
#pragma once

#include "platform/render/CommandBuffer.h"
#include "platform/render/RenderTexture.h"

#include <cstdint>
#include <functional>

namespace platform {

class Camera;

struct ExecutionContext {
    lang::Ref<RenderTexture> target; // the camera's target, or the active one; null: the screen
    const Camera* camera = nullptr;
};

enum class ComputeQueueType : int32_t { Default = 0, Background = 1, Urgent = 2 };

class Graphics {
public:
    using CommandExecutor = std::function<bool(const CommandBuffer&, const RenderCommand&, const ExecutionContext&)>;

    // Runs the buffer now into the active render target (RenderTexture::active).
    static void ExecuteCommandBuffer(CommandBuffer& buffer);
    // Runs the buffer now as if on a compute queue (the stand-in has one queue: it runs now).
    static void ExecuteCommandBufferAsync(CommandBuffer& buffer, ComputeQueueType queue);
    static void Execute(CommandBuffer& buffer, const ExecutionContext& context);
    // The engine's plug-in event outside any buffer: `function(eventId)` on the render thread.
    static void IssuePluginEvent(PluginEventFunction function, int32_t eventId);
    static void CopyTexture(const lang::Ref<Texture>& source, int32_t srcElement, int32_t srcMip, int32_t srcX, int32_t srcY, int32_t width,
        int32_t height, const lang::Ref<Texture>& dest, int32_t dstElement, int32_t dstMip, int32_t dstX, int32_t dstY);

    static void SetCommandExecutor(CommandExecutor executor);
    // The screen's pixels, resized to the screen when the screen's size changed.
    static lang::Ref<RenderTexture> ScreenTarget();
    // Draw commands run (instanced draws count once), plug-in events issued, async runs.
    static int64_t DrawsExecuted() { return s_draws; }
    static int64_t PluginEventsIssued() { return s_pluginEvents; }
    static int64_t AsyncExecutions() { return s_async; }

    static void ResetForTests();

private:
    static lang::Ref<Texture> Resolve(const RenderTargetIdentifier& id, const ExecutionContext& context);

    static inline int64_t s_draws = 0;
    static inline int64_t s_pluginEvents = 0;
    static inline int64_t s_async = 0;
};

} // namespace platform
