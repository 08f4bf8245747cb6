/*
 * Drives texture wrappers through the exported E_ entry points and checks their ids, engine
 * formats, pixel filling, binding and size limit. A test gets a handle from E_NewTexture, sets the
 * format, then creates the engine texture; only the create step hands out an id. The handle leads
 * back to the wrapper through ObjectStore and to its id through IdOf. The id counter, the id
 * dictionary and the waiting list are static members of Texture2DWrapper, and several tests expect
 * exact ids counted from 1.
 */
#include "tests/render/RenderFixture.h"

#include "platform/render/Texture2D.h"

namespace render::tests {
namespace {

class Textures : public RenderFixture {
protected:
    // Reads the id through a function pointer from the core's entry table. The result starts at
    // 99, so an entry that writes nothing fails the check instead of passing for 0, which means no
    // id yet.
    static uint32_t IdOf(Textures& self, int32_t handle)
    {
        uint32_t id = 99;
        reinterpret_cast<MorvaneFn_Texture2DWrapperMethodGetPointer_pointer2SystemSystem_UInt32>(
            self.m_core->TableEntry(MORVANE_ENTRY_Texture2DWrapperMethodGetPointer_pointer2SystemSystem_UInt32))(handle, &id);
        return id;
    }
    // A native texture-update callback: fills with bytes equal to (index + id) on begin.
    static void Fill(int32_t eventId, void* data)
    {
        auto* params = static_cast<platform::TextureUpdateParams*>(data);
        if (eventId == platform::TextureUpdateBegin) {
            // The buffer is static because texData points into it after this call returns; a local
            // vector would be gone before the pixels are copied.
            s_pixels.assign(static_cast<size_t>(params->width) * params->height * params->bpp, 0);
            for (size_t i = 0; i < s_pixels.size(); ++i)
                s_pixels[i] = static_cast<uint8_t>(i + params->userData);
            params->texData = s_pixels.data();
            s_onRenderThread = platform::RenderThread::IsRenderThread();
        } else {
            s_ends.fetch_add(1);
        }
    }
    static inline std::vector<uint8_t> s_pixels;
    static inline std::atomic<bool> s_onRenderThread { false };
    static inline std::atomic<int32_t> s_ends { 0 };
};

TEST_F(Textures, IdsCountUpAndAreNeverGivenAgain)
{
    const int32_t a = E_NewTexture(4, 4, NewString("a"));
    EXPECT_EQ(IdOf(*this, a), 0u);
    E_SetFormat(a, 4, 0);
    E_CreateTexture(a, 0, 0);
    const int32_t b = MakeTexture(4, 4, 4, "b");
    EXPECT_EQ(IdOf(*this, a), 1u);
    EXPECT_EQ(IdOf(*this, b), 2u);
    E_DestroyTexture(a);
    // Destroying takes id 1 out of the dictionary but does not free it for reuse: c gets 3 and the
    // remade a gets 4.
    EXPECT_FALSE(Texture2DWrapper::dicTextures.contains(1));
    EXPECT_EQ(MakeTexture(4, 4, 4, "c") > 0, true);
    EXPECT_EQ(Texture2DWrapper::pointerFake, 3u);
    E_CreateTexture(a, 0, 0); // a destroyed wrapper is made again, with a new id
    EXPECT_EQ(IdOf(*this, a), 4u);

    platform::LogCapture log;
    E_CreateTexture(b, 0, 0);
    EXPECT_EQ(log.Texts(), std::vector<std::string> { "TEXTURE name=b not null, houldnt happen" });
    EXPECT_EQ(IdOf(*this, b), 2u);

    auto engine = lang::MakeRef<platform::Texture2D>(16, 8, platform::TextureFormat::RGBA32, false, false);
    engine->SetName(u"engine");
    const int32_t wrapped = E_WrapTexture(bindings::ObjectStore::Store(engine));
    EXPECT_EQ(IdOf(*this, wrapped), 0u);
    auto wrapper = lang::cast<Texture2DWrapper>(bindings::ObjectStore::GetObject(wrapped));
    EXPECT_EQ(wrapper->width, 16);
    EXPECT_EQ(wrapper->name, u"engine");
    // The three entries are b, c and the remade a. A wrapped engine texture keeps id 0 and is not
    // entered.
    EXPECT_EQ(Texture2DWrapper::dicTextures.size(), 3u);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(Textures, FormatByBytesPerPixel)
{
    using platform::TextureFormat;
    // Three bytes per pixel follow use565, and counts without a format of their own (0, 2 and 5)
    // fall back to ARGB32. Four bytes give ARGB32 in the OpenGLES3 row and RGBA32 in the Vulkan
    // row.
    struct Case {
        int32_t bpp;
        bool use565;
        platform::GraphicsDeviceType device;
        TextureFormat format;
    } cases[] = {
        { 3, true, platform::GraphicsDeviceType::OpenGLES3, TextureFormat::RGB565 },
        { 3, false, platform::GraphicsDeviceType::OpenGLES3, TextureFormat::RGB24 },
        { 4, false, platform::GraphicsDeviceType::OpenGLES3, TextureFormat::ARGB32 },
        { 4, true, platform::GraphicsDeviceType::Vulkan, TextureFormat::RGBA32 },
        { 1, true, platform::GraphicsDeviceType::OpenGLES3, TextureFormat::Alpha8 },
        { 0, false, platform::GraphicsDeviceType::OpenGLES3, TextureFormat::ARGB32 },
        { 2, false, platform::GraphicsDeviceType::OpenGLES3, TextureFormat::ARGB32 },
        { 5, false, platform::GraphicsDeviceType::OpenGLES3, TextureFormat::ARGB32 },
    };
    for (const Case& c : cases) {
        platform::SystemInfo::SetGraphicsDeviceType(c.device);
        const int32_t h = E_NewTexture(2, 2, NewString("t"));
        E_SetFormat(h, c.bpp, c.use565 ? 1 : 0);
        E_CreateTexture(h, 0, 0);
        auto wrapper = lang::cast<Texture2DWrapper>(bindings::ObjectStore::GetObject(h));
        auto engine = lang::cast<platform::Texture2D>(wrapper->EngineTexture());
        EXPECT_EQ(engine->format(), c.format) << c.bpp << " " << c.use565;
        EXPECT_EQ(engine->filterMode(), platform::FilterMode::Point);
        EXPECT_EQ(engine->wrapMode(), platform::TextureWrapMode::Clamp);
        EXPECT_FALSE(engine->isReadable());
        EXPECT_EQ(engine->GetName(), u"t");
    }
    EXPECT_EQ(platform::SystemInfo::FormatQueries(), 5); // asked once per run
}

TEST_F(Textures, FillRunsTheNativeCallbackOnTheRenderThread)
{
    s_ends = 0;
    m_core->SetPointerResult("GetTextureUpdateCallback", reinterpret_cast<void*>(&Fill));
    const int32_t h = MakeTexture(3, 2, 3, "rgb");
    E_SendTexture(h);
    // The fill is queued work; without the flush the pixels could be read before the callback ran.
    platform::RenderThread::Flush();
    auto engine = lang::cast<Texture2DWrapper>(bindings::ObjectStore::GetObject(h))->EngineTexture();
    const auto pixels = engine->CopyPixels();
    // 3 x 2 pixels of 3 bytes make 18 bytes. This is the first texture, so its id is 1 and the
    // bytes run from 1 to 18.
    ASSERT_EQ(pixels.size(), 18u);
    for (size_t i = 0; i < pixels.size(); ++i)
        EXPECT_EQ(pixels[i], static_cast<uint8_t>(i + 1));
    EXPECT_TRUE(s_onRenderThread.load());
    EXPECT_EQ(s_ends.load(), 1);
}

TEST_F(Textures, NoticeAndDestroyTouchOnlyTheirId)
{
    // The ids are put in the list by hand and belong to no texture made here, so removing more
    // than the one asked for would show.
    Texture2DWrapper::textureWaitSendToOpenGL = { 7, 9 };
    const int32_t h = MakeTexture(2, 2, 4); // id 1, not pending
    E_TextureDone(7);
    EXPECT_EQ(Texture2DWrapper::textureWaitSendToOpenGL, std::vector<uint32_t> { 9 });
    E_DestroyTexture(h);
    EXPECT_EQ(Texture2DWrapper::textureWaitSendToOpenGL, std::vector<uint32_t> { 9 });
    Texture2DWrapper::textureWaitSendToOpenGL.clear();
    // A destroyed wrapper cannot be bound.
    platform::LogCapture log;
    E_BindTexture(h, 0);
    EXPECT_EQ(log.Texts(), std::vector<std::string> { "binded a texture that doesnt exists !! t=tex" });
}

// A side beyond 16384 is refused when the texture is made, before its pixels are allocated;
// the wrapper stays declared, without an id or an engine texture.
TEST_F(Textures, SidesBeyondTheLimitAreRefusedBeforeAllocating)
{
    // 46341 squared is 2147488281, just over the int32_t maximum, while 16385 x 1 is a tiny area:
    // each side is tested by itself, not only the product. Exactly 16384 and an empty 0 x 0
    // texture are accepted.
    const struct {
        int32_t width, height;
        bool made;
    } cases[] = {
        { 46341, 46341, false }, { 16385, 1, false }, { 1, 16385, false }, { INT32_MAX, 2, false },
        { 16384, 1, true }, { 1, 16384, true }, { 0, 0, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        // Reading the reports also empties them, so the check below sees only this case.
        Reports();
        const int32_t handle = E_NewTexture(c.width, c.height, NewString("big"));
        ASSERT_NE(handle, 0);
        E_SetFormat(handle, 4, 0);
        // The counter keeps growing over the loop, so it is compared with its value before the
        // create. A refused texture uses up no id.
        const uint32_t before = Texture2DWrapper::pointerFake;
        platform::LogCapture quiet;
        E_CreateTexture(handle, 0, 0);
        auto wrapper = lang::cast<Texture2DWrapper>(bindings::ObjectStore::GetObject(handle));
        EXPECT_EQ(wrapper->EngineTexture() != nullptr, c.made);
        EXPECT_EQ(IdOf(*this, handle) != 0, c.made);
        EXPECT_EQ(Texture2DWrapper::pointerFake, before + (c.made ? 1u : 0u));
        EXPECT_EQ(Reports(), c.made ? std::vector<std::string> {} : std::vector<std::string> { "ArgumentOutOfRangeException" });
        if (c.made)
            E_DestroyTexture(handle);
    }
}

} // namespace
} // namespace render::tests
