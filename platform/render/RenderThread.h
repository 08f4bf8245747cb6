// The stand-in's render thread: native plug-in events and custom texture updates run here,
// in the order they were handed over, while the main thread goes on (so flags and wait
// lists shared with native code meet real concurrency). Inline mode runs each task at once
// on the caller's thread instead (for deterministic tests).
//
// Custom texture update protocol: the callback is called twice with a TextureUpdateParams
// whose userData, format (TextureFormat value), width, height and bpp describe the target:
// first with event TextureUpdateBegin, when it sets texData to at least width * height *
// bpp bytes of pixels (rows from the bottom up) or leaves it null to change nothing; the
// stand-in copies them into the texture; then with TextureUpdateEnd and the same params, so
// the callback may free its pixels.
// Threads: Post and Flush from any thread but the render thread itself (Flush there returns
// at once).
#pragma once

#include "platform/render/CommandBuffer.h"

#include <cstdint>

namespace platform {

enum TextureUpdateEvent : int32_t { TextureUpdateBegin = 0, TextureUpdateEnd = 1 };

struct TextureUpdateParams {
    uint32_t userData;
    int32_t format;
    int32_t width;
    int32_t height;
    int32_t bpp;
    void* texData;
};

struct RenderTask {
    RenderCommandKind kind = RenderCommandKind::IssuePluginEvent; // one of the three plug-in kinds
    void* function = nullptr;
    int32_t eventId = 0;
    void* data = nullptr;
    uint32_t userData = 0;
    lang::Ref<Texture> texture;
};

class RenderThread {
public:
    enum class Mode { Threaded, Inline };
    static void SetMode(Mode mode);
    static Mode mode();

    static void Post(RenderTask task);
    // Waits until every task handed over so far has run.
    static void Flush();
    static bool IsRenderThread();
    // Tasks run since the last reset.
    static int64_t TasksRun();

    // Flushes, then threaded mode and counters from zero.
    static void ResetForTests();

    // Runs one task on the calling thread (what the render thread does with each).
    static void Run(const RenderTask& task);
};

} // namespace platform
