// A 2D texture of the stand-in: made with a size, a format, mipmaps or not and linear colour
// space or not. Apply records the upload (and, when asked, that the CPU copy is dropped: the
// texture is then not readable, though the stand-in keeps the store for the executor).
// LoadImage replaces size and store with a PNG or JPG image (RGBA32, see ImageDecoding.h).
// ReadPixels copies a rectangle of the active render target (RenderTexture::active, or
// nothing when none is active) into this texture; GetPixels32 answers RGBA32 bytes.
// Main thread, except the pixel store (Texture.h).
#pragma once

#include "platform/math/Rect.h"
#include "platform/render/Texture.h"

#include <span>

namespace platform {

class Texture2D final : public Texture {
    MORVANE_OBJECT_TYPE(Texture2D)
public:
    Texture2D(int32_t width, int32_t height, TextureFormat format, bool mipChain, bool linear);

    bool mipChain() const { return m_mipChain; }
    bool linear() const { return m_linear; }
    bool isReadable() const { return m_readable; }
    int32_t applyCount() const { return m_applyCount; }
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);

    // Pixels of the rectangle of the active render target, clipped to it (the part outside
    // stays as it was), written at (destX, destY); the formats must both be RGBA32.
    void ReadPixels(const Rect& source, int32_t destX, int32_t destY);
    // Decodes PNG or JPG bytes into the texture, which takes the image's size and the RGBA32
    // format. False (with an error line) when the bytes are no image, damaged, or beyond the
    // size limit: the texture then stays as it was.
    bool LoadImage(std::span<const uint8_t> bytes, bool markNonReadable = false);
    // Replaces size and store with RGBA32 pixels given top row first (other decoders' output).
    void LoadRawRgba(int32_t width, int32_t height, std::span<const uint8_t> rgbaTopDown);
    // The normal-map form: the normal's x moves into alpha, y stays in green, red and blue
    // become 255 (what normal-map shaders read back as x = a, y = g). RGBA32 only.
    void ConvertToNormalMap();
    bool isNormalMap() const { return m_normalMap; }
    // The store as RGBA32 (only an RGBA32 texture answers its bytes; others answer zeros).
    std::vector<uint8_t> GetPixels32() const;

private:
    bool m_mipChain;
    bool m_linear;
    bool m_readable = true;
    int32_t m_applyCount = 0;
    bool m_normalMap = false;
};

} // namespace platform
