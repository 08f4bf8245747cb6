// The display component frame by frame: frame rate, full-screen switch, resolution notices,
// back buffer, dpi, format choice, debug lists and routine, display listing and vsync.
#include "tests/hostinput/InputFixture.h"

#include "platform/render/Texture2D.h"
#include "platform/ui/RawImage.h"
#include "render/Texture2DWrapper.h"

#include <cmath>

namespace hostinput::tests {
namespace {

using host::HostRender;
using platform::Screen;

lang::Ref<platform::Texture2D> NamedTexture(const char16_t* name)
{
    auto texture = lang::MakeRef<platform::Texture2D>(4, 4, platform::TextureFormat::RGBA32, false, false);
    texture->SetName(name);
    return texture;
}

class DisplayTest : public InputFixture {
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        BuildInputScene();
    }
    float Fps()
    {
        float fps = -1;
        ENTRY(MorvaneC2DRendererMethodGetFPS_fpsSystemSystem_Single)(&fps);
        return fps;
    }
    std::vector<std::string> Notices() const { return CallsOf("NewResolutionFromHost"); }
};

TEST_F(DisplayTest, FrameRateFromEngineTimeKeepsItsValueWhenNoTimePassed)
{
    platform::Engine::Step(0.0); // the first frame at time 0: no rate yet
    EXPECT_EQ(m_render->fps, 0.0f);
    EXPECT_EQ(Fps(), 0.0f);
    platform::Engine::Step(0.1);
    EXPECT_NEAR(m_render->fps, 10.0f, 1e-3);
    platform::Engine::Step(0.016);
    EXPECT_NEAR(m_render->fps, 62.5f, 1e-2);
    EXPECT_NEAR(m_render->deltaTime, 16.0f, 1e-3);
    EXPECT_NEAR(Fps(), 62.5f, 1e-2);
    platform::Engine::Step(0.0); // two frames at one engine time
    EXPECT_TRUE(std::isfinite(m_render->fps));
    EXPECT_NEAR(m_render->fps, 62.5f, 1e-2);
    EXPECT_EQ(m_render->deltaTime, 0.0f);
}

TEST_F(DisplayTest, TheFirstFrameRateIsAThousandOverTheEngineTimeInMilliseconds)
{
    platform::Engine::Step(0.25);
    EXPECT_NEAR(m_render->fps, 4.0f, 1e-4);
}

TEST_F(DisplayTest, SceneStartTurnsVsyncAndTheTargetRateOff)
{
    platform::Application::SetTargetFrameRate(60);
    Step();
    EXPECT_EQ(platform::QualitySettings::VSyncChanges(), std::vector<int32_t> { 0 });
    EXPECT_EQ(platform::Application::targetFrameRate(), 0);
    EXPECT_TRUE(m_render->lastFrameWindowed);
    EXPECT_EQ(m_render->lastResWindowed.x, 1024.0f);
    EXPECT_TRUE(m_render->HasStarted());
}

TEST_F(DisplayTest, FullScreenTakesTheLargestListedResolutionWithItsHighestRate)
{
    Screen::SetResolutions({ { 1280, 720, 60 }, { 1920, 1080, 50 }, { 1920, 1080, 60 }, { 1600, 1200, 75 } });
    Step();
    EXPECT_TRUE(Screen::ResolutionRequests().empty());
    Screen::SetFullScreen(true);
    Step(2);
    ASSERT_EQ(Screen::ResolutionRequests().size(), 1u);
    EXPECT_EQ(Screen::ResolutionRequests()[0].width, 1920);
    EXPECT_EQ(Screen::ResolutionRequests()[0].height, 1080);
    EXPECT_TRUE(Screen::ResolutionRequests()[0].fullScreen);
    EXPECT_EQ(Notices(), (std::vector<std::string> { "NewResolutionFromHost(1024,768)", "NewResolutionFromHost(1920,1080)",
                                                     "NewResolutionFromHost(1920,1080)" }));
    // Back to windowed: the last windowed size.
    Screen::SetFullScreen(false);
    Step();
    ASSERT_EQ(Screen::ResolutionRequests().size(), 2u);
    EXPECT_EQ(Screen::ResolutionRequests()[1].width, 1024);
    EXPECT_FALSE(Screen::ResolutionRequests()[1].fullScreen);
}

TEST_F(DisplayTest, StartingFullScreenRestoresTenTwentyFourBySevenSixtyEightWhenWindowed)
{
    Screen::SetFullScreen(true);
    Screen::SetSize(2560, 1440);
    Step(2);
    EXPECT_TRUE(Screen::ResolutionRequests().empty());
    Screen::SetFullScreen(false);
    Step();
    ASSERT_EQ(Screen::ResolutionRequests().size(), 1u);
    EXPECT_EQ(Screen::ResolutionRequests()[0].width, 1024);
    EXPECT_EQ(Screen::ResolutionRequests()[0].height, 768);
    EXPECT_EQ(Notices().back(), "NewResolutionFromHost(1024,768)");
}

TEST_F(DisplayTest, FullScreenWithNoListedResolutionKeepsTheCurrentOne)
{
    Step();
    Screen::SetFullScreen(true);
    Step(2);
    EXPECT_TRUE(Screen::ResolutionRequests().empty());
    EXPECT_EQ(Screen::width(), 1024);
    EXPECT_FALSE(m_render->lastFrameWindowed);
}

TEST_F(DisplayTest, TheResolutionNoticeGoesOutEveryFrame)
{
    Step(4);
    EXPECT_EQ(Notices(), std::vector<std::string>(4, "NewResolutionFromHost(1024,768)"));
    Screen::SetSize(800, 600);
    Step();
    EXPECT_EQ(Notices().back(), "NewResolutionFromHost(800,600)");
}

TEST_F(DisplayTest, TheBackBufferIsReplacedOnceAfterARotation)
{
    auto first = lang::MakeRef<platform::RenderTexture>(1024, 768, 0);
    render::MorvaneC2DRenderer::backBuffer = first;
    Step(2);
    EXPECT_EQ(render::MorvaneC2DRenderer::backBuffer, first);
    EXPECT_EQ(first->ReleaseCount(), 0);
    Screen::SetSize(768, 1024);
    Step();
    const lang::Ref<platform::RenderTexture> second = render::MorvaneC2DRenderer::backBuffer;
    ASSERT_NE(second, first);
    EXPECT_EQ(first->ReleaseCount(), 1);
    EXPECT_EQ(second->width(), 768);
    EXPECT_EQ(second->height(), 1024);
    EXPECT_EQ(second->depth(), 0);
    Step(2);
    EXPECT_EQ(render::MorvaneC2DRenderer::backBuffer, second);
    // Without a back buffer nothing is made.
    render::MorvaneC2DRenderer::backBuffer = nullptr;
    Step();
    EXPECT_EQ(render::MorvaneC2DRenderer::backBuffer, nullptr);
}

TEST_F(DisplayTest, TheFirstDpiIsStoredSilentlyAndAChangeLogsOneLine)
{
    platform::LogCapture capture;
    auto dpiLines = [&capture] {
        std::vector<std::string> lines;
        for (const std::string& line : capture.Texts())
            if (line.rfind("ChangeRes", 0) == 0)
                lines.push_back(line);
        return lines;
    };
    Step(2);
    EXPECT_EQ(m_render->currentDPI, 96.0f);
    EXPECT_EQ(dpiLines(), std::vector<std::string> {});
    Screen::SetDpi(401.7f);
    Step(3);
    EXPECT_EQ(dpiLines(), std::vector<std::string> { "ChangeRes dpi switch current=96 Screen.dpi=401.7" });
    EXPECT_EQ(m_render->currentDPI, 401.7f);
}

TEST_F(DisplayTest, FormatChoiceAndItsErrorTexts)
{
    using platform::RenderTextureFormat;
    using platform::TextureFormat;
    struct Case {
        const char* what;
        bool compressed;
        std::vector<RenderTextureFormat> noRenderTexture;
        std::vector<TextureFormat> noTexture;
        RenderTextureFormat renderTexture;
        TextureFormat texture;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        { "all supported", false, {}, {}, RenderTextureFormat::ARGB32, TextureFormat::ARGB32, {} },
        { "16-bit allowed", true, {}, {}, RenderTextureFormat::ARGB4444, TextureFormat::ARGB4444, {} },
        { "16-bit allowed, not supported", true, { RenderTextureFormat::ARGB4444 }, { TextureFormat::ARGB4444 }, RenderTextureFormat::ARGB32,
            TextureFormat::ARGB32, {} },
        { "no ARGB32 texture", false, {}, { TextureFormat::ARGB32 }, RenderTextureFormat::ARGB32, TextureFormat::RGBA32, {} },
        { "no ARGB32 render texture", false, { RenderTextureFormat::ARGB32 }, {}, RenderTextureFormat::ARGB32, TextureFormat::ARGB32,
            { "NO SUITABLE RENDER TEXTURE FORMAT FOUND" } },
        { "no 32-bit texture", false, {}, { TextureFormat::ARGB32, TextureFormat::RGBA32 }, RenderTextureFormat::ARGB32,
            TextureFormat::RGBA32, { "NO SUITABLE  TEXTURE FORMAT FOUND" } },
    };
    for (const Case& c : cases) {
        platform::SystemInfo::ResetForTests();
        HostRender::ResetForTests();
        HostRender::doUseCompressedFormat = c.compressed;
        for (RenderTextureFormat f : c.noRenderTexture)
            platform::SystemInfo::SetRenderTextureFormatSupported(f, false);
        for (TextureFormat f : c.noTexture)
            platform::SystemInfo::SetTextureFormatSupported(f, false);
        platform::LogCapture capture;
        HostRender::FindSupportedFormats();
        EXPECT_EQ(HostRender::bestRenderTextureFormat, c.renderTexture) << c.what;
        EXPECT_EQ(HostRender::bestTextureFormat, c.texture) << c.what;
        EXPECT_EQ(capture.Texts(platform::LogType::Error), c.errors) << c.what;
        // The format report: one line per render-texture format, then one per texture format.
        const std::vector<std::string> report = capture.Texts(platform::LogType::Log);
        if (c.errors.empty()) {
            EXPECT_TRUE(report.empty()) << c.what;
        } else {
            ASSERT_EQ(report.size(), 16u + 6u) << c.what;
            EXPECT_EQ(report.front(), c.noRenderTexture.empty() ? "ARGB32 True" : "ARGB32 False");
            EXPECT_EQ(report[16], "Alpha8 True");
            EXPECT_EQ(report.back(), "RGB565 True");
        }
        // Once chosen, the choice is kept.
        platform::SystemInfo::SetTextureFormatSupported(TextureFormat::ARGB32, true);
        platform::SystemInfo::SetTextureFormatSupported(TextureFormat::RGBA32, true);
        EXPECT_EQ(HostRender::BestTextureFormat(), c.texture) << c.what;
    }
    HostRender::doUseCompressedFormat = false;
    EXPECT_FALSE(HostRender::TextureSupportRGB24());
    EXPECT_FALSE(HostRender::TextureSupportRGB565());
    EXPECT_FALSE(HostRender::RenderTextureSupportRGB565());
    EXPECT_TRUE(HostRender::TextureSupportARGB32());
    EXPECT_TRUE(HostRender::RenderTextureSupportARGB32());
}

TEST_F(DisplayTest, DebugListsByNamePrefixAndTheirReport)
{
    Step();
    HostRender& render = *m_render;
    auto tile = NamedTexture(u"TILE_grass");
    render.AddToDebugTextures(tile);
    render.AddToDebugTextures(tile);
    EXPECT_EQ(render.debugTexturesTILES.size(), 1u);
    EXPECT_EQ(render.lastTexture, tile);
    auto font = NamedTexture(u"font_main");
    auto panel = NamedTexture(u"PANEL1");
    auto lower = NamedTexture(u"tile_lower");
    auto other = NamedTexture(u"Other");
    for (const auto& t : { font, panel, lower, other })
        render.AddToDebugTextures(t);
    EXPECT_EQ(render.debugTexturesFONT, std::vector<lang::Ref<platform::Texture>> { font });
    EXPECT_EQ(render.debugTexturesPANEL, std::vector<lang::Ref<platform::Texture>> { panel });
    EXPECT_EQ(render.debugTexturesOTHER, (std::vector<lang::Ref<platform::Texture>> { lower, other }));
    EXPECT_TRUE(render.debugTexturesDEBUG.empty());
    EXPECT_EQ(render.lastTexture, other);
    render.RemoveFromDebugTextures(lower);
    render.RemoveFromDebugTextures(tile);
    EXPECT_TRUE(render.debugTexturesTILES.empty());

    platform::EngineObject::DestroyImmediate(font);
    render::Texture2DWrapper::dicTextures.clear();
    platform::LogCapture capture;
    render.DebugTextures();
    EXPECT_EQ(capture.Texts(), std::vector<std::string> {
                                   "DebugTextures\n TexFONT size =0 TexPANEL =1 TexTILES =0 TexOTHER =1 TexDEBUG =0 dicTextures =0\n" });
}

TEST_F(DisplayTest, TheDebugRoutineShowsAnOtherTextureOnTheRawImage)
{
    auto image = platform::GameObject::Create(u"RawImage")->AddComponent<platform::RawImage>();
    Step();
    auto a = NamedTexture(u"a");
    auto b = NamedTexture(u"b");
    m_render->AddToDebugTextures(a);
    m_render->AddToDebugTextures(b);
    // Started at 0.02 s: a first wait of 2 s, then a texture every 2 s.
    for (int i = 0; i < 15; ++i)
        platform::Engine::Step(0.25); // 3.77 s: not yet
    EXPECT_EQ(image->TextureChanges(), 0);
    platform::Engine::Step(0.25);
    EXPECT_EQ(image->TextureChanges(), 1);
    EXPECT_TRUE(image->texture() == a || image->texture() == b);
    for (int i = 0; i < 8; ++i)
        platform::Engine::Step(0.25);
    EXPECT_EQ(image->TextureChanges(), 2);
}

TEST_F(DisplayTest, DisplayListingAndVsyncSettings)
{
    platform::Display::AddDisplay({ false, 800, 600, 1600, 1200 });
    EXPECT_EQ(lang::text::EncodeUtf8(HostRender::DisplayInformations()),
              " Display =1 active  =TruerenderingHeight=768renderingWidth=1024systemHeight=768systemWidth=1024\n"
              " Display =2 active  =FalserenderingHeight=600renderingWidth=800systemHeight=1200systemWidth=1600\n");

    struct Case {
        int32_t hertz;
        int32_t vsync;
    };
    for (const Case c : { Case { 60, 2 }, Case { 120, 3 }, Case { 144, 3 }, Case { 75, 7 }, Case { 30, 7 } }) {
        HostRender::SetVSync(7);
        Screen::SetRefreshRate(c.hertz);
        HostRender::SetVSYncTo30();
        EXPECT_EQ(platform::QualitySettings::vSyncCount(), c.vsync) << c.hertz;
    }
}

TEST_F(DisplayTest, DestroyingTextures)
{
    auto target = lang::MakeRef<platform::RenderTexture>(8, 8, 0);
    HostRender::DestroyRenderTexture(target);
    EXPECT_EQ(target->DiscardCount(), 1);
    EXPECT_EQ(target->ReleaseCount(), 1);
    auto texture = NamedTexture(u"t");
    HostRender::DestroyTexture2D(texture);
    Step();
    EXPECT_TRUE(target->IsDestroyed());
    EXPECT_TRUE(texture->IsDestroyed());
}

} // namespace
} // namespace hostinput::tests
