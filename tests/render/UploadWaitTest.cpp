/*
 * Checks how the late step waits for the native mesh feed and for pending uploads, and when it
 * leaves the wait out. The graphics device picks the rendering switches; the wait then issues a
 * plugin event and watches a done flag, which a notice raises and the wait lowers on its way out.
 * Without a notice it gives up after one second. Tests script the native core's answers by entry
 * name before they call the wait directly or run a whole engine step.
 */
#include "tests/render/RenderFixture.h"

#include "host/HostMain.h"

namespace render::tests {
namespace {

using platform::GraphicsDeviceType;

// One device with the switches it should select. In these rows the frame buffer runs on the camera
// where instancing is on, and the plugin event is left out only where perArray is set.
struct ProfileCase {
    GraphicsDeviceType device;
    bool noOptimisations, instancing, rectCross, perArray;
    const char* line;
    bool eventFired;
    bool onCamera; // the camera runs the frame buffer (else the late step does)
};

class Profiles : public RenderFixture, public ::testing::WithParamInterface<ProfileCase> {
protected:
    // The fixture takes the device from here, so the switches are already chosen when the test
    // body starts.
    GraphicsDeviceType Device() const override { return GetParam().device; }
};

TEST_P(Profiles, SwitchesAndTheLateStep)
{
    const ProfileCase& c = GetParam();
    using O = Morvane2DOptimisedRenderingOption;
    EXPECT_EQ(O::NOPTIMISATIONS, c.noOptimisations);
    EXPECT_EQ(O::useInstancingForQuads, c.instancing);
    EXPECT_EQ(O::SimpleQuadRectCross, c.rectCross);
    EXPECT_EQ(O::sendMeshesByOldHostSystemInsteadOfNative, c.perArray);
    EXPECT_FALSE(O::useOurCommandBuffer || O::useBSPForQuadInstancingBatches || O::useAtlasesToOptimiseInstancingForQuads);

    platform::LogCapture log;
    O::Init();
    EXPECT_EQ(log.Texts(), std::vector<std::string> { c.line });

    E_BeforeFrame();
    Quad(0, 0, 10, 10);
    E_AfterFrame();
    // The engine step includes the late step, and the flush drains the render thread; only then
    // are the counters final.
    platform::Engine::Step(1.0 / 60.0);
    platform::RenderThread::Flush();
    EXPECT_EQ(platform::Graphics::PluginEventsIssued(), c.eventFired ? 1 : 0);
    EXPECT_EQ(m_mainCamera->commandBufferCount(), c.onCamera ? 1 : 0);
    // Whoever runs it, the frame runs once.
    EXPECT_EQ(Frame().executionCount(), 1);
    EXPECT_EQ(m_mainCamera->renderCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Render, Profiles,
    ::testing::Values(ProfileCase { GraphicsDeviceType::OpenGLES3, false, true, true, false, "Morvane2DOptimisedRenderingOption:OpenGLES3", true, true },
        ProfileCase { GraphicsDeviceType::Direct3D11, false, true, true, false, "Morvane2DOptimisedRenderingOption:Direct3D11", true, true },
        ProfileCase { GraphicsDeviceType::OpenGLES2, true, false, false, false, "Morvane2DOptimisedRenderingOption:OpenGLES2", true, false },
        ProfileCase { GraphicsDeviceType::Metal, false, true, true, true, "Morvane2DOptimisedRenderingOption:Metal", false, true },
        ProfileCase { GraphicsDeviceType::Vulkan, true, false, false, false, "Morvane2DOptimisedRenderingOption:no profile", true, false }));

class UploadWait : public RenderFixture {
protected:
    // Stands in for the native render event and does nothing, so the done flag is not raised by
    // it.
    static void SilentRenderEvent(int32_t) {}
    void NeverNotify() { m_core->SetPointerResult("GetRenderEventFunc", reinterpret_cast<void*>(&SilentRenderEvent)); }
};

TEST_F(UploadWait, TheNoticeFromTheRenderThreadEndsTheWait)
{
    platform::LogCapture log;
    for (int frame = 0; frame < 200; ++frame) {
        RenderingPlugin::WaitForMeshesAndTextures();
        // The flag has to be down after each wait. Left raised, it would end the next frame's wait
        // before that frame's own notice.
        EXPECT_FALSE(MorvaneC2DRenderer::renderEventFuncDone());
    }
    EXPECT_TRUE(log.Texts().empty());
    EXPECT_EQ(platform::Graphics::PluginEventsIssued(), 200);
}

TEST_F(UploadWait, TimeOutsAreLogged)
{
    // A short feed logs the counts done and announced, here 3/5. A full feed whose notice never
    // comes runs into the same one-second limit but logs nothing.
    struct Case {
        const char* what;
        int32_t announced, fed;
        std::vector<std::string> errors, warnings;
    } cases[] = {
        { "fewer fed than announced", 5, 3, { "ERROR: lock in the native mesh feed loop, problem,aborting", "meshes done=3/5" }, {} },
        { "all fed, no notice", 5, 5, {}, {} },
    };
    NeverNotify();
    for (const Case& c : cases) {
        StepClock clock;
        m_core->SetIntResult("GetCurrentWrappersLength", c.announced);
        m_core->SetIntResult("GetCurrentWrappersCurrentDone", c.fed);
        platform::LogCapture log;
        RenderingPlugin::WaitForMeshesAndTextures();
        EXPECT_EQ(log.Texts(platform::LogType::Error), c.errors) << c.what;
        EXPECT_EQ(log.Texts(platform::LogType::Warning), c.warnings) << c.what;
        EXPECT_GT(clock.Now(), 1.0) << c.what;
        EXPECT_LT(clock.Now(), 1.01) << c.what;
        EXPECT_FALSE(MorvaneC2DRenderer::renderEventFuncDone());
    }
}

// A notice given outside phase 2 (once or twice, before the wait) leaves the flag raised:
// the next wait ends at once and lowers it, so the one after waits for its own notice.
TEST_F(UploadWait, AnEarlierNoticeEndsTheNextWaitAtOnce)
{
    NeverNotify();
    m_core->SetIntResult("GetCurrentWrappersLength", 0);
    // Two notices count as one: they raise a flag, not a counter, so just one wait is cut short.
    for (int notices : { 1, 2 }) {
        SCOPED_TRACE(notices);
        for (int i = 0; i < notices; ++i)
            E_Done();
        EXPECT_TRUE(MorvaneC2DRenderer::renderEventFuncDone()); // raised, and reading keeps it
        StepClock clock;
        platform::LogCapture log;
        RenderingPlugin::WaitForMeshesAndTextures();
        EXPECT_LT(clock.Now(), 0.01);
        EXPECT_FALSE(MorvaneC2DRenderer::renderEventFuncDone());
        RenderingPlugin::WaitForMeshesAndTextures();
        EXPECT_GT(clock.Now(), 1.0); // no notice since: the full second
        EXPECT_TRUE(log.Texts().empty());
    }
}

// After the host's quit handler the late step asks the native core nothing and waits for
// nothing, whatever the core does (here it would never notify).
TEST_F(UploadWait, AfterQuitTheLateStepMakesNoNativeCall)
{
    NeverNotify();
    m_core->SetIntResult("GetCurrentWrappersLength", 3);
    StepClock clock;
    platform::LogCapture log;
    // One normal step first shows the cost that quitting removes: one event and a full time-out.
    platform::Engine::Step(1.0 / 60.0);
    EXPECT_EQ(platform::Graphics::PluginEventsIssued(), 1);
    EXPECT_GT(clock.Now(), 1.0);

    struct Leaving {
        // The flag is static, so the destructor lowers it however the test ends; otherwise later
        // tests would still be quitting.
        Leaving() { host::HostMain::leavingApplication = true; }
        ~Leaving() { host::HostMain::leavingApplication = false; }
    } leaving;
    const int32_t calls = m_core->CallCount();
    const double before = clock.Now();
    for (int frame = 0; frame < 3; ++frame)
        platform::Engine::Step(1.0 / 60.0);
    EXPECT_EQ(m_core->CallCount(), calls);
    EXPECT_EQ(platform::Graphics::PluginEventsIssued(), 1);
    EXPECT_EQ(clock.Now(), before);
}

TEST_F(UploadWait, PendingUploadsTimeOutWithTheirNames)
{
    MakeTexture(2, 2, 4, "slow"); // id 1
    TMeshWrapperManager::meshWaitSendToOpenGL = { 1234 };
    // Both lists are filled by hand. Id 1 is the texture made above, which is how the message can
    // name it slow.
    Texture2DWrapper::textureWaitSendToOpenGL = { 1 };
    StepClock clock;
    platform::LogCapture log;
    RenderingPlugin::WaitForMeshesAndTextures();
    EXPECT_EQ(log.Texts(platform::LogType::Error),
        std::vector<std::string> { "ERROR: lock in textureandmeshSendToOpenGL loop, problem,aborting Texture2DWrapper.textureSendToOpenGL=1 "
                                   "debug= texture=slow TMeshWrapperManager.meshWaitSendToOpenGL.Count=1" });
    // Giving up also empties both lists, so one stuck upload does not hold up every later frame.
    EXPECT_EQ(TMeshWrapperManager::PendingCount(), 0u);
    EXPECT_EQ(Texture2DWrapper::PendingCount(), 0u);
}

TEST_F(UploadWait, AReShowFrameSkipsTheWait)
{
    E_BeforeFrame();
    E_CopyFromBackBuffer(); // still set at the late step
    platform::Engine::Step(1.0 / 60.0);
    EXPECT_EQ(platform::Graphics::PluginEventsIssued(), 0);
    // Once E_AfterFrame has ended the re-show frame, the next step waits again.
    E_AfterFrame();
    platform::Engine::Step(1.0 / 60.0);
    EXPECT_EQ(platform::Graphics::PluginEventsIssued(), 1);
}

TEST_F(UploadWait, ScreenshotWaitsForTheFeedFirst)
{
    E_BeforeFrame();
    E_ScreenShot(0, 0, 2, 1);
    platform::RenderThread::Flush();
    // No engine step has run, so this event comes from the screenshot itself.
    EXPECT_EQ(platform::Graphics::PluginEventsIssued(), 1);
    const int32_t call = m_core->FindCall("ScreenShotCallBackFromHost", 0);
    ASSERT_GE(call, 0);
    // 2 x 1 pixels at 3 bytes each. The assertion above stops the test first if the call was not
    // found.
    EXPECT_EQ(m_core->CallBytes(call, 0)->size(), 6u);
    EXPECT_GT(call, m_core->FindCall("GetRenderEventFunc", 0));
}

} // namespace
} // namespace render::tests
