// A render target of the stand-in: RGBA32 pixels (rows from the bottom up) with an optional
// depth buffer, created and released explicitly. `active` is the target that ReadPixels and
// direct command-buffer execution use (null: the screen). Main thread, except the pixel
// store (Texture.h).
#pragma once

#include "platform/render/Texture.h"

namespace platform {

class RenderTexture final : public Texture {
    MORVANE_OBJECT_TYPE(RenderTexture)
public:
    RenderTexture(int32_t width, int32_t height, int32_t depth);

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
    bool m_created = false;
    int32_t m_releases = 0;
    int32_t m_discards = 0;
    static inline lang::Ref<RenderTexture> s_active;
};

} // namespace platform
