/*
 * Runs recorded command buffers and direct copies, keeping them in order with work posted to the
 * render thread. Execute posts plug-in commands, offers the others to the installed executor, and
 * itself handles only the blits and texture copies that the executor declines. The executor, the
 * screen target and the counters are shared static state, which ResetForTests puts back.
 */
#include "platform/render/Graphics.h"

#include "platform/app/Screen.h"
#include "platform/render/RenderThread.h"

namespace platform {
namespace {

Graphics::CommandExecutor s_executor;
lang::Ref<RenderTexture> s_screen;

} // namespace

lang::Ref<RenderTexture> Graphics::ScreenTarget()
{
    // Made on first use and again whenever the screen size changes; a reference taken earlier
    // keeps pointing at the old target, so ask anew instead of storing it.
    if (!s_screen || s_screen->width() != Screen::width() || s_screen->height() != Screen::height()) {
        s_screen = lang::MakeRef<RenderTexture>(Screen::width(), Screen::height(), 24);
        s_screen->SetName(u"Screen");
        s_screen->Create();
    }
    return s_screen;
}

lang::Ref<Texture> Graphics::Resolve(const RenderTargetIdentifier& id, const ExecutionContext& context)
{
    switch (id.type) {
    // May be null; Execute then skips the blit or copy.
    case BuiltinRenderTextureType::None:
        return id.texture;
    case BuiltinRenderTextureType::CurrentActive:
    case BuiltinRenderTextureType::CameraTarget:
        return context.target ? lang::Ref<Texture>(context.target) : lang::Ref<Texture>(ScreenTarget());
    }
    return nullptr;
}

// The active render texture is read once, here, and serves as the target for the whole buffer.
void Graphics::ExecuteCommandBuffer(CommandBuffer& buffer) { Execute(buffer, ExecutionContext { RenderTexture::active(), nullptr }); }

void Graphics::ExecuteCommandBufferAsync(CommandBuffer& buffer, ComputeQueueType /*queue*/)
{
    ++s_async;
    ExecuteCommandBuffer(buffer);
}

void Graphics::Execute(CommandBuffer& buffer, const ExecutionContext& context)
{
    buffer.CountExecution();
    bool pending = false; // plug-in work handed over that later commands must not overtake
    // The loop iterates over the buffer's own vector, so an executor must not record into or clear
    // this buffer while it runs.
    for (const RenderCommand& command : buffer.Commands()) {
        switch (command.kind) {
        case RenderCommandKind::IssuePluginEvent:
        case RenderCommandKind::IssuePluginEventAndData:
        case RenderCommandKind::IssuePluginCustomTextureUpdate:
        {
            ++s_pluginEvents;
            const RenderCommandDetails& details = buffer.Details(command);
            RenderThread::Post(RenderTask { command.kind, details.function, details.eventId, details.data, details.userData, details.texture });
            pending = true;
            continue;
        }
        default:
            break;
        }
        // One flush covers a run of plug-in commands: event, event, draw, draw waits once, before
        // the first draw. Events at the end of the buffer stay posted when Execute returns.
        if (pending || command.kind == RenderCommandKind::CopyTexture) {
            RenderThread::Flush(); // also a fill handed over by an earlier buffer lands before a copy
            pending = false;
        }
        // Counted before the executor is asked, so the total does not depend on its answer; an
        // instanced draw counts once whatever its instance count.
        if (command.kind == RenderCommandKind::DrawMesh || command.kind == RenderCommandKind::DrawMeshInstanced)
            ++s_draws;
        // True means the executor has dealt with the command. Without an executor, or on false,
        // draws and matrix changes fall through with no effect.
        if (s_executor && s_executor(buffer, command, context))
            continue;
        const RenderCommandDetails& details = buffer.Details(command);
        if (command.kind == RenderCommandKind::Blit) {
            auto source = Resolve(details.source, context);
            auto dest = Resolve(details.dest, context);
            if (source && dest)
                source->CopyRegionTo(*dest, 0, 0, source->width(), source->height(), 0, 0);
        } else if (command.kind == RenderCommandKind::CopyTexture) {
            auto source = Resolve(details.source, context);
            auto dest = Resolve(details.dest, context);
            if (source && dest)
                source->CopyRegionTo(*dest, details.region[0], details.region[1], details.region[2], details.region[3], details.region[4],
                    details.region[5]);
        }
    }
}

void Graphics::IssuePluginEvent(PluginEventFunction function, int32_t eventId)
{
    // Posted without a flush, so the callback may not have run when this returns.
    ++s_pluginEvents;
    RenderThread::Post(RenderTask { RenderCommandKind::IssuePluginEvent, reinterpret_cast<void*>(function), eventId, nullptr, 0, nullptr });
}

void Graphics::CopyTexture(const lang::Ref<Texture>& source, int32_t /*srcElement*/, int32_t /*srcMip*/, int32_t srcX, int32_t srcY,
    int32_t width, int32_t height, const lang::Ref<Texture>& dest, int32_t /*dstElement*/, int32_t /*dstMip*/, int32_t dstX, int32_t dstY)
{
    if (!source || !dest)
        return;
    // The copy comes after the render-thread work handed over before it (a texture fill that
    // the copy reads, above all), as the device would order it.
    RenderThread::Flush();
    source->CopyRegionTo(*dest, srcX, srcY, width, height, dstX, dstY);
}

void Graphics::SetCommandExecutor(CommandExecutor executor) { s_executor = std::move(executor); }

void Graphics::ResetForTests()
{
    // Comes first so that work posted earlier finishes before the state below is dropped.
    RenderThread::Flush();
    s_executor = nullptr;
    s_screen = nullptr;
    s_draws = 0;
    s_pluginEvents = 0;
    s_async = 0;
}

} // namespace platform
