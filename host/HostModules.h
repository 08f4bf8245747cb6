// The calls the host's main, input and display components make into the 2D renderer and the
// sound modules, which sit beside host/ and so cannot be named here. Each slot is a plain function that app/ fills
// at start (tests fill the ones they watch); an empty slot is skipped, and a slot that yields
// no value answers its default (false).
// Threads: fill the slots before the scene starts and read them on the main thread only; they
// are not guarded. Reset empties every slot (tests).
#pragma once

#include "lang/Ref.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/RenderTexture.h"

#include <cstdint>
#include <functional>

namespace host {

struct RendererProjectionParts {
    const platform::Matrix4x4* projection = nullptr;
    const platform::Matrix4x4* position = nullptr;
    const platform::Matrix4x4* scale = nullptr;
};

class HostModules {
public:
    // Creation step: picks the 2D rendering profile from the graphics device type.
    static inline std::function<void()> RenderingOptionInit;
    // Start step 6: sets up the 2D renderer and its command buffer; may throw (the start step
    // then ends there).
    static inline std::function<void()> RendererInit;
    // The renderer's web-debug switch: true adds the start-up's four extra trace lines.
    static inline std::function<bool()> RendererDebugWebGl;
    // Every frame step unless quitting: one poll of the pending sound loads.
    static inline std::function<void()> CheckSounds;
    // After all update steps of a frame: the rendering plug-in's late step (upload waits,
    // native render event, direct command-buffer execution).
    static inline std::function<void()> RenderingPluginLateStep;

    // The 2D renderer's projection and its translation and scale parts, read in place on every
    // mouse poll (a null part reads as the identity).
    using Projection = RendererProjectionParts;
    static inline Projection RendererProjection;
    // The renderer's back buffer (empty or null: none), and the one to use from now on.
    static inline std::function<lang::Ref<platform::RenderTexture>()> BackBuffer;
    static inline std::function<void(lang::Ref<platform::RenderTexture>)> SetBackBuffer;
    // How many texture wrappers the renderer holds by id (empty: 0).
    static inline std::function<int32_t()> TextureWrapperCount;

    static void CallRenderingOptionInit() { Call(RenderingOptionInit); }
    static void CallRendererInit() { Call(RendererInit); }
    static bool IsRendererDebugWebGl() { return RendererDebugWebGl ? RendererDebugWebGl() : false; }
    static void CallCheckSounds() { Call(CheckSounds); }
    static void CallRenderingPluginLateStep() { Call(RenderingPluginLateStep); }
    static lang::Ref<platform::RenderTexture> GetBackBuffer() { return BackBuffer ? BackBuffer() : nullptr; }
    static void ReplaceBackBuffer(lang::Ref<platform::RenderTexture> texture)
    {
        if (SetBackBuffer)
            SetBackBuffer(std::move(texture));
    }
    static int32_t GetTextureWrapperCount() { return TextureWrapperCount ? TextureWrapperCount() : 0; }

    static void Reset()
    {
        RenderingOptionInit = nullptr;
        RendererInit = nullptr;
        RendererDebugWebGl = nullptr;
        CheckSounds = nullptr;
        RenderingPluginLateStep = nullptr;
        RendererProjection = Projection {};
        BackBuffer = nullptr;
        SetBackBuffer = nullptr;
        TextureWrapperCount = nullptr;
    }

private:
    static void Call(const std::function<void()>& slot)
    {
        if (slot)
            slot();
    }
};

} // namespace host
