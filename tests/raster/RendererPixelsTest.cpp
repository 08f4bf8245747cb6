// The 2D renderer's frames in pixels: the same frame drawn direct, batched, and with atlases
// on or off; screenshots with their rows and bytes in the order the native core expects;
// the back buffer holding the last frame and showing it again.
#include "tests/render/RenderFixture.h"

#include "platform/raster/CommandExecutor.h"

#include <algorithm>

namespace render::tests {
namespace {

using Options = Morvane2DOptimisedRenderingOption;

class RendererPixels : public RenderFixture {
protected:
    void AdjustOptions() override { platform::Screen::SetSize(kWidth, kHeight); }
    void SetUp() override
    {
        RenderFixture::SetUp();
        // Texture fills and atlas copies in their order, on the test's thread.
        platform::RenderThread::SetMode(platform::RenderThread::Mode::Inline);
        platform::raster::CommandExecutor::ResetForTests();
        platform::raster::CommandExecutor::Install();
        m_core->SetPointerResult("GetTextureUpdateCallback", reinterpret_cast<void*>(&Fill));
    }
    // A native fill whose bytes depend on the position and the format only, not on the id.
    static void Fill(int32_t eventId, void* data)
    {
        auto* params = static_cast<platform::TextureUpdateParams*>(data);
        if (eventId != platform::TextureUpdateBegin)
            return;
        s_pixels.assign(static_cast<size_t>(params->width) * params->height * params->bpp, 0);
        for (size_t i = 0; i < s_pixels.size(); ++i)
            s_pixels[i] = static_cast<uint8_t>(i * 37 + params->bpp * 11 + 60);
        params->texData = s_pixels.data();
    }
    static inline std::vector<uint8_t> s_pixels;

    // Runs the frame buffer into a fresh target, as the screenshot does, and answers its pixels.
    std::vector<uint8_t> Pixels()
    {
        auto target = lang::MakeRef<platform::RenderTexture>(kWidth, kHeight, 0);
        platform::RenderTexture::SetActive(target);
        platform::Graphics::ExecuteCommandBuffer(Frame());
        platform::RenderTexture::SetActive(nullptr);
        return target->CopyPixels();
    }
    int32_t FilledTexture(int32_t w, int32_t h, int32_t bpp, const char* name)
    {
        const int32_t handle = MakeTexture(w, h, bpp, name);
        E_SendTexture(handle);
        return handle;
    }
    // A mesh of two triangles whose vertices are written into its buffer, as the native core does.
    void TriangleMesh(float x, float y, float size)
    {
        E_SetMeshTopology(0);
        E_SetSize(2);
        E_SetColors(1);
        E_PrepareMesh();
        auto* record = reinterpret_cast<float*>(E_MeshGetPointer());
        const float corners[6][2] = { { x, y }, { x + size, y }, { x, y + size }, { x + size, y }, { x + size, y + size }, { x, y + size } };
        for (int i = 0; i < 6; ++i, record += 9) {
            const float colour[4] = { i < 3 ? 1.0f : 0.2f, 0.5f, i < 3 ? 0.0f : 1.0f, 0.8f };
            const float vertex[9] = { corners[i][0], corners[i][1], 0, colour[0], colour[1], colour[2], colour[3], corners[i][0] / 64, corners[i][1] / 64 };
            std::copy(vertex, vertex + 9, record);
        }
        E_SendMesh(reinterpret_cast<int64_t>(E_MeshGetPointer()));
        E_Draw();
    }
    void DrawFrame()
    {
        const int32_t a = FilledTexture(4, 4, 4, "a");
        const int32_t b = FilledTexture(8, 4, 1, "b");
        const int32_t c = FilledTexture(2, 2, 3, "c");
        E_BeforeFrame();
        E_SetShader(0, 0);
        E_SetShaderColor(Colour(30, 40, 50, 255));
        Quad(0, 0, kWidth, kHeight);
        E_SetShader(1, 0);
        E_BindTexture(a, 0);
        E_SetShaderColor(Colour(255, 255, 255, 255));
        // One binding for many quads, as the native core draws: with atlases each quad maps
        // its rectangle through the texture's place again.
        for (int i = 0; i < 5; ++i)
            Quad(static_cast<float>(2 + 12 * i), 2, 8, 8);
        E_SetShaderColor(Colour(200, 100, 50, 160));
        E_SetBlendFunc(0);
        Quad(6, 6, 16, 16);
        E_BindTexture(b, 0);
        E_SetBlendFunc(1);
        E_SetQuad(20, 20, 16, 8, 0.25f, 0.0f, 0.75f, 1.0f);
        E_Draw();
        E_BindTexture(c, 0);
        E_SetShader(1, 1);
        TriangleMesh(30, 30, 20);
        E_SetShader(1, 0);
        E_SetBlendFunc(3);
        Quad(40, 4, 8, 8);
        // A mesh after a quad on the same binding samples the texture itself.
        E_SetShader(1, 1);
        TriangleMesh(2, 26, 12);
        E_SetShader(1, 0);
        E_SetShader(0, 0);
        E_SetBlendFunc(2);
        E_SetShaderColor(Colour(0, 128, 255, 255));
        Quad(50, 36, 10, 10);
        E_AfterFrame();
    }

    static constexpr int32_t kWidth = 64;
    static constexpr int32_t kHeight = 48;
};

TEST_F(RendererPixels, DirectBatchedAndAtlasedFramesHaveTheSamePixels)
{
    DrawFrame();
    const std::vector<uint8_t> direct = Pixels();
    // The frame draws something of each kind: not all one colour.
    EXPECT_NE(std::count(direct.begin(), direct.end(), direct[0]), static_cast<std::ptrdiff_t>(direct.size()));

    struct Variant {
        const char* name;
        bool batched;
        bool atlases;
    };
    for (const Variant& v : { Variant { "batched", true, false }, Variant { "direct with atlases", false, true },
             Variant { "batched with atlases", true, true } }) {
        SCOPED_TRACE(v.name);
        Options::useOurCommandBuffer = v.batched;
        Options::useAtlasesToOptimiseInstancingForQuads = v.atlases;
        DrawFrame();
        const auto pixels = Pixels();
        EXPECT_EQ(std::mismatch(pixels.begin(), pixels.end(), direct.begin()).first - pixels.begin(),
            static_cast<std::ptrdiff_t>(direct.size())) << "the first differing byte";
    }
    EXPECT_FALSE(TextureAtlasing::AtlasesOf(platform::TextureFormat::ARGB32).empty());
}

TEST_F(RendererPixels, ScreenshotHandsRowsFromTheBottomInRgb)
{
    E_BeforeFrame();
    E_SetShader(0, 0);
    E_SetShaderColor(Colour(0, 255, 0, 255));
    Quad(0, 0, kWidth, kHeight);
    E_SetShaderColor(Colour(255, 0, 0, 128)); // the top row, half over green
    Quad(0, 0, kWidth, 1);
    E_SetShaderColor(Colour(0, 0, 255, 255)); // the bottom row
    Quad(0, kHeight - 1, kWidth, 1);
    E_AfterFrame();
    E_ScreenShot(2, 0, 3, kHeight);
    const int32_t call = m_core->FindCall("ScreenShotCallBackFromHost", 0);
    ASSERT_GE(call, 0);
    const auto bytes = m_core->CallBytes(call, 0);
    ASSERT_TRUE(bytes);
    ASSERT_EQ(bytes->size(), static_cast<size_t>(3 * kHeight * 3));
    const std::vector<uint8_t> bottom(bytes->begin(), bytes->begin() + 9);
    const std::vector<uint8_t> second(bytes->begin() + 9, bytes->begin() + 18);
    const std::vector<uint8_t> top(bytes->end() - 9, bytes->end());
    EXPECT_EQ(bottom, (std::vector<uint8_t> { 0, 0, 255, 0, 0, 255, 0, 0, 255 }));
    EXPECT_EQ(second, (std::vector<uint8_t> { 0, 255, 0, 0, 255, 0, 0, 255, 0 }));
    EXPECT_EQ(top, (std::vector<uint8_t> { 128, 127, 0, 128, 127, 0, 128, 127, 0 }));
}

TEST_F(RendererPixels, BackBufferHoldsTheFrameAndAReShowBringsItBack)
{
    auto frame = [&](bool reShow, uint8_t red) {
        E_BeforeFrame();
        E_SetShader(0, 0);
        E_SetShaderColor(Colour(red, 0, 0, 255));
        Quad(0, 0, 8, 8);
        if (reShow)
            E_CopyFromBackBuffer();
        E_AfterFrame();
        platform::Engine::Step(1.0 / 60.0); // the main camera runs the buffer into the screen
        return platform::Graphics::ScreenTarget()->CopyPixels();
    };
    // The quad covers the top-left corner, the top row is stored last.
    const size_t topLeft = static_cast<size_t>((kHeight - 1) * kWidth) * 4;
    const auto first = frame(false, 200);
    EXPECT_EQ(first[topLeft], 200);
    EXPECT_EQ(first[topLeft + (kWidth - 1) * 4], 0); // outside the quad: the frame clear
    EXPECT_EQ(first[topLeft + (kWidth - 1) * 4 + 3], 255);
    EXPECT_EQ(MorvaneC2DRenderer::backBuffer->CopyPixels(), first);
    // A re-show still draws, then lays the saved frame over it.
    EXPECT_EQ(frame(true, 90), first);
    EXPECT_EQ(frame(false, 90)[topLeft], 90);
}

} // namespace
} // namespace render::tests
