// The base of the stand-in's textures: a size in pixels, a filter and a wrap mode, and a
// pixel store (rows from the bottom up, in the texture's format, see TextureFormat.h) that
// the executor of command buffers reads and writes. The store has its own lock, because
// texture-update callbacks fill it on the render thread. Destroying a texture (EngineObject)
// makes it read as null; its store stays until the last reference goes.
// Threads: size, filter and wrap on the main thread; the pixel store from any thread.
#pragma once

#include "platform/render/TextureFormat.h"
#include "platform/scene/EngineObject.h"

#include <cstdint>
#include <mutex>
#include <vector>

namespace platform {

class Texture : public EngineObject {
    MORVANE_OBJECT_TYPE(Texture)
public:
    int32_t width() const { return m_width; }
    int32_t height() const { return m_height; }
    TextureFormat format() const { return m_format; }
    FilterMode filterMode() const { return m_filterMode; }
    void SetFilterMode(FilterMode mode) { m_filterMode = mode; }
    TextureWrapMode wrapMode() const { return m_wrapMode; }
    void SetWrapMode(TextureWrapMode mode) { m_wrapMode = mode; }

    // A copy of the whole store.
    std::vector<uint8_t> CopyPixels() const;
    // Replaces the store's bytes from `bytes` (at most the store's size is taken).
    void WritePixels(const uint8_t* bytes, size_t size);
    // Copies a w x h block of this texture at (srcX, srcY) into `dest` at (destX, destY),
    // clipped to both; nothing when the formats differ. Returns whether anything was copied.
    bool CopyRegionTo(Texture& dest, int32_t srcX, int32_t srcY, int32_t w, int32_t h, int32_t destX, int32_t destY) const;
    // Runs `visit` with the store under its lock (executors that read or write in place).
    template <class F>
    void WithPixels(F&& visit)
    {
        std::lock_guard lock(m_pixelLock);
        visit(m_pixels);
    }

protected:
    Texture(int32_t width, int32_t height, TextureFormat format, std::u16string name = {});
    // Gives the texture a new size and format with that store (main thread).
    void Reshape(int32_t width, int32_t height, TextureFormat format, std::vector<uint8_t> pixels);

    int32_t m_width;
    int32_t m_height;
    TextureFormat m_format;
    FilterMode m_filterMode = FilterMode::Bilinear;
    TextureWrapMode m_wrapMode = TextureWrapMode::Repeat;
    mutable std::mutex m_pixelLock;
    std::vector<uint8_t> m_pixels;
};

} // namespace platform
