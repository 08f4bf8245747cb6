// A render target of the stand-in: RGBA32 pixels (rows from the bottom up) with an optional
// depth buffer, created and released explicitly. The colour format asked for, the
// anti-aliasing sample count and the anisotropic level are recorded (the pixels stay RGBA32). `active` is the target that ReadPixels and
// direct command-buffer execution use (null: the screen). Main thread, except the pixel
// store (Texture.h).
#pragma once

#include "platform/render/RenderTextureFormat.h"
#include "platform/render/Texture.h"

namespace platform {

class RenderTexture final : public Texture {
    MORVANE_OBJECT_TYPE(RenderTexture)
public:
    RenderTexture(int32_t width, int32_t height, int32_t depth, RenderTextureFormat colorFormat = RenderTextureFormat::ARGB32);

    RenderTextureFormat colorFormat() const { return m_colorFormat; }
    int32_t antiAliasing() const { return m_antiAliasing; }
    void SetAntiAliasing(int32_t samples) { m_antiAliasing = samples; }
    int32_t anisoLevel() const { return m_anisoLevel; }
    void SetAnisoLevel(int32_t level) { m_anisoLevel = level; }

    int32_t depth() const { return m_depth; }
    bool IsCreated() const { return m_created; }
    bool Create();
    void Release()
    {
        m_created = false;
        ++m_releases;
    }
    // Marks the contents as no longer needed (counted).
    void DiscardContents() { ++m_discards; }
    int32_t ReleaseCount() const { return m_releases; }
    int32_t DiscardCount() const { return m_discards; }

    static lang::Ref<RenderTexture> active() { return s_active; }
    static void SetActive(lang::Ref<RenderTexture> target) { s_active = std::move(target); }

    static void ResetForTests() { s_active = nullptr; }

private:
    int32_t m_depth;
    RenderTextureFormat m_colorFormat;
    int32_t m_antiAliasing = 1;
    int32_t m_anisoLevel = 1;
    bool m_created = false;
    int32_t m_releases = 0;
    int32_t m_discards = 0;
    static inline lang::Ref<RenderTexture> s_active;
};

} // namespace platform
