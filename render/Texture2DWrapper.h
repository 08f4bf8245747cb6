// Joins a native texture to an engine texture: the native core declares a size and a name,
// picks a pixel format by bytes per pixel, has the engine texture made (with the next id of
// the program: 1, 2, 3 ... never reused) and fills it through its own texture-update
// callback, which runs on the render thread with the id as user data. A wrapper can also
// wrap an engine texture the native core holds (id 0, not registered).
// Threads: main thread, except ATextureSentToOpenGLHasBeenDone (native render thread), which
// touches only the pending list under lockObject. The native callback is never called with
// lockObject held.
#pragma once

#include "lang/Object.h"
#include "platform/render/Texture.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace render {

class TextureAtlasNode;

class Texture2DWrapper final : public lang::Object {
    MORVANE_OBJECT_TYPE(Texture2DWrapper)
public:
    // The largest side CreateTexture makes (as for screenshots); a larger one is refused with
    // an argument failure before any pixel memory is taken.
    static constexpr int32_t kMaxSide = 16384;

    // An atlas texture's wrapper (no id, filled by TextureAtlasing).
    Texture2DWrapper();
    Texture2DWrapper(int32_t width, int32_t height, const std::u16string& name);
    // Wraps an engine texture; null raises NullReferenceException.
    explicit Texture2DWrapper(const lang::Ref<platform::Texture>& existing);

    void SetFormat(int32_t bytesPerPixel, bool use565);
    void CreateTexture(uint32_t format, uint32_t dataType);
    uint32_t GetPointer() const { return pointer; }
    void SendToOpenGL();
    static void ATextureSentToOpenGLHasBeenDone(uint32_t id);
    void DisposeTexture();
    void SendToAtlas();
    void Dispose() {}

    // The engine texture, or null when never made or destroyed.
    lang::Ref<platform::Texture> EngineTexture() const;
    // The format CreateTexture picks for the current bpp and 565 flag.
    platform::TextureFormat ChosenFormat() const;

    static void CheckTextureFormats();
    static size_t PendingCount();
    static void ResetForTests();

    int32_t width = 0;
    int32_t height = 0;
    std::u16string name;
    int32_t bpp = 0;
    bool color565 = false;
    uint32_t pointer = 0;
    lang::Ref<platform::Texture> texture;
    TextureAtlasNode* atlasNode = nullptr;
    bool sentToAtlas = false;

    static inline uint32_t pointerFake = 0;
    static inline std::unordered_map<uint32_t, lang::Ref<Texture2DWrapper>> dicTextures;
    static inline std::mutex lockObject;
    static inline std::vector<uint32_t> textureWaitSendToOpenGL;
    static inline bool CheckTextureFormatsDONE = false;
};

} // namespace render
