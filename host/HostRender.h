// The display component. When created it picks the best texture and render-texture formats
// the platform supports (32-bit ARGB unless 16-bit formats are allowed by
// doUseCompressedFormat, which nothing sets) and publishes itself. When the scene starts it
// turns vsync and the target frame rate off, notes whether the screen is windowed (and its
// windowed size, or 1024x768 when it starts full screen) and starts a debug routine that every
// 2 seconds shows a random texture of debugTexturesOTHER on the "RawImage" object. Every
// frame, in this order: the frame rate; the switch between full screen (the largest listed
// resolution, then the highest refresh rate) and the last windowed size; the windowed
// bookkeeping; NewResolutionFromHost with the screen size; the renderer's back buffer
// replaced by one of the screen's size when the sizes differ; the screen dpi followed
// (logged when it changes after the first frame).
// Sound limits: fps keeps its last value when no engine time passed (no infinite rate); the
// full-screen switch keeps the current resolution when the platform lists none; the windowed
// size is truncated into the 32-bit range. The frame step allocates only when the back
// buffer is replaced or the dpi line is written. It does not look at the quitting state.
// Main thread only.
#pragma once

#include "platform/math/Vector2.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/RenderTextureFormat.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureFormat.h"
#include "platform/routines/Routine.h"
#include "platform/scene/ScriptComponent.h"

#include <cstdint>
#include <string>
#include <vector>

namespace host {

class HostRender : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(HostRender)
    MORVANE_DECLARED_FIELDS(HostRender, lastTime, deltaTime, fps, lastResWindowed, lastFrameWindowed, currentDPI, debugTexturesFONT,
        debugTexturesPANEL, debugTexturesTILES, debugTexturesOTHER, debugTexturesDEBUG, lastTexture)
public:
    static inline lang::Ref<HostRender> Instance;
    static inline bool doUseCompressedFormat = false;
    static inline bool setBestFormats = false;
    static inline platform::RenderTextureFormat bestRenderTextureFormat = platform::RenderTextureFormat::ARGB32;
    static inline platform::TextureFormat bestTextureFormat = platform::TextureFormat::ARGB32;

    float lastTime = 0.0f;
    float deltaTime = 0.0f;
    float fps = 0.0f;
    platform::Vector2 lastResWindowed = {};
    bool lastFrameWindowed = false;
    float currentDPI = 0.0f;
    std::vector<lang::Ref<platform::Texture>> debugTexturesFONT;
    std::vector<lang::Ref<platform::Texture>> debugTexturesPANEL;
    std::vector<lang::Ref<platform::Texture>> debugTexturesTILES;
    std::vector<lang::Ref<platform::Texture>> debugTexturesOTHER;
    std::vector<lang::Ref<platform::Texture>> debugTexturesDEBUG;
    lang::Ref<platform::Texture> lastTexture;

    void Awake() override;
    void Start() override;
    void Update() override;

    // The six frame steps, each on its own.
    void UpdateFPS();
    void SwitchFullScreen();
    void NoteWindowed();
    static void SendResolution();
    static void KeepBackBufferAtScreenSize();
    void FollowDpi();

    // Format choice.
    static void FindSupportedFormats();
    static platform::RenderTextureFormat BestRenderTextureFormat();
    static platform::TextureFormat BestTextureFormat();
    static void DebugSupportedFormats();
    static bool RenderTextureSupportARGB32();
    static bool RenderTextureSupportARGB4444();
    static bool RenderTextureSupportRGB565();
    static bool TextureSupportARGB32();
    static bool TextureSupportRGBA32();
    static bool TextureSupportARGB4444();
    static bool TextureSupportRGB565();
    static bool TextureSupportRGB24();

    // Operations for the scene (no caller in the host).
    static void SetVSync(int32_t vsync);
    static void SetVSYncTo30();
    static std::u16string DisplayInformations();
    static void DestroyTexture2D(const lang::Ref<platform::Texture>& texture);
    static void DestroyRenderTexture(const lang::Ref<platform::RenderTexture>& texture);
    static void ChangeRes() {}
    static void SetHostWindowDrawingPanel() {}
    void DebugTextures();
    void AddToDebugTextures(const lang::Ref<platform::Texture>& t);
    void RemoveFromDebugTextures(const lang::Ref<platform::Texture>& t);
    // Shows the texture in the raw-image component of the "RawImage" object, if there is one.
    static void DebugTexturesRawImage(const lang::Ref<platform::Texture>& texture);

    static void ResetForTests();

private:
    platform::Routine DebugTexturesRawImageRoutine();
    std::vector<lang::Ref<platform::Texture>>& ListFor(const platform::Texture& t);
};

} // namespace host
