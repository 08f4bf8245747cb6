// The main component's start-up, frame, fixed, focus, pause and quit steps, checked by the
// exact order of the calls the native core receives.
#include "tests/hoststart/HostStartFixture.h"

#include "platform/app/Screen.h"

namespace hoststart::tests {
namespace {

class HostMainTest : public HostStartFixture {};

TEST_F(HostMainTest, NormalStartRunsTheStepsInOrderUnderTheDeviceCultureUntilStepFive)
{
    platform::CultureInfo::SetDeviceCulture(u"fr-FR");
    host::InternalExtensions::useLoadingScreen = true;
    BuildScene();
    EXPECT_EQ(LoadingScreen(), (std::vector<bool> { true, true }));
    platform::LogCapture capture;
    Step();

    // Init, then SetStartServerAmberReach, then the renderer; no frame call before the handshake.
    const std::vector<std::string> start(m_trace.begin(), m_trace.begin() + 3);
    EXPECT_EQ(start, (std::vector<std::string> { "Init", "SetStartServerAmberReach", "RendererInit" }));
    EXPECT_EQ(Count("MorvaneUpdate"), 0);
    EXPECT_EQ(Count("CheckSounds"), 1);
    EXPECT_EQ(m_cultureInInit, u"fr-FR");
    EXPECT_EQ(platform::CultureInfo::CurrentCulture()->Name(), u"en-US");
    EXPECT_EQ(platform::ZipStrings::CodePage, 0);
    EXPECT_EQ(platform::Screen::sleepTimeout(), platform::SleepTimeout::NeverSleep);
    EXPECT_EQ(LoadingScreen(), (std::vector<bool> { false, false }));
    EXPECT_TRUE(host::HostMain::StartCompleted());
    EXPECT_EQ(m_core->CallInt(m_core->FindCall("Init"), 0), 16777216);
    // Lines logged before the hook was installed did not reach the native core.
    EXPECT_EQ(m_core->FindCall("LogFromHost"), -1);
    EXPECT_FALSE(capture.Texts().empty());
}

TEST_F(HostMainTest, TheSceneBlockSizeReachesOpenUnchangedAndTracesFollowTheSwitches)
{
    host::HostMain::debughostawake = true;
    host::BootScript::debugLibraryLoad = true;
    BuildScene();
    lang::deref(host::BootScript::Instance).MemorySize = 100000;
    platform::LogCapture capture;
    Step();
    EXPECT_EQ(m_core->CallInt(m_core->FindCall("Init"), 0), 100000);
    std::vector<std::string> traces;
    for (const std::string& line : capture.Texts())
        if (line.rfind("hostmain", 0) == 0 || line.rfind("Bootscript", 0) == 0)
            traces.push_back(line);
    EXPECT_EQ(traces, (std::vector<std::string> { "hostmain0", "hostmain1", "hostmain2", "hostmain3", "Bootscript0",
                                                   "Bootscript1", "Bootscript2", "hostmain4", "hostmain5", "hostmain6",
                                                   "hostmain7", "hostmain8" }));
}

TEST_F(HostMainTest, AFailureReportedDuringInitEndsTheStartStep)
{
    m_onInit = [this] {
        const int32_t message = NewString("the core could not start");
        const int32_t exception = ENTRY(SystemExceptionConstructorSystemSystem_String)(message);
        ENTRY(SetException)(exception);
    };
    host::InternalExtensions::useLoadingScreen = true;
    BuildScene();
    platform::LogCapture capture;
    Step(3);

    EXPECT_FALSE(host::HostMain::StartCompleted());
    EXPECT_EQ(TraceWithoutFixed(), (std::vector<std::string> { "Init", "CheckSounds", "CheckSounds", "CheckSounds" }));
    EXPECT_GT(Count("MorvaneFixedUpdate"), 0); // fixed steps run on after a failed start
    EXPECT_EQ(LoadingScreen(), (std::vector<bool> { true, true }));
    bool reported = false;
    for (const std::string& line : capture.Texts(platform::LogType::Exception))
        reported = reported || line.find("Unhandled C++ exception in Init") != std::string::npos;
    EXPECT_TRUE(reported);
    EXPECT_EQ(m_core->FindCall("LogFromHost"), -1);

    // Quit closes the bindings but sends DoQuit only to a core whose Init went through.
    platform::Engine::RequestQuit();
    m_trace.clear();
    Step();
    EXPECT_EQ(Count("DoQuit"), 0);
    EXPECT_TRUE(host::HostMain::NativeCoreClosed());
}

TEST_F(HostMainTest, WithoutTheBootComponentTheStartStepEndsAtTheBootStep)
{
    BuildScene(/*withBoot=*/false);
    platform::LogCapture capture;
    Step();
    EXPECT_EQ(TraceWithoutFixed(), (std::vector<std::string> { "CheckSounds" }));
    EXPECT_FALSE(capture.Texts(platform::LogType::Exception).empty());
    EXPECT_FALSE(host::HostMain::StartCompleted());
}

TEST_F(HostMainTest, FrameCallsBeginWithTheFrameAfterTheBridgeNotice)
{
    const struct {
        const char* name;
        bool createInInit;
        std::vector<std::string> frames; // the trace of frames 2 and 3
    } cases[] = {
        { "no handshake", false, { "CheckSounds", "CheckSounds" } },
        { "bridge in Init", true, { "MorvaneUpdate", "CheckSounds", "MorvaneUpdate", "CheckSounds" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        m_onInit = [this, &c] {
            if (c.createInInit)
                ENTRY(MorvaneUMorvaneHostBridgeMethodSetMorvaneBridgeCreated)();
        };
        BuildScene();
        Step();
        m_trace.clear();
        Step(2);
        EXPECT_EQ(TraceWithoutFixed(), c.frames);
    }
}

TEST_F(HostMainTest, ABridgeNoticeDuringAFrameStartsFrameCallsWithTheNextFrame)
{
    BuildScene();
    Step();
    host::HostModules::CheckSounds = [this] {
        m_trace.push_back("CheckSounds");
        if (!host::UMorvaneHostBridge::MorvaneBridgeCreated)
            ENTRY(MorvaneUMorvaneHostBridgeMethodSetMorvaneBridgeCreated)();
    };
    m_trace.clear();
    Step(2);
    EXPECT_EQ(TraceWithoutFixed(), (std::vector<std::string> { "CheckSounds", "MorvaneUpdate", "CheckSounds" }));
}

TEST_F(HostMainTest, LogLinesReachTheNativeCoreByLevelAndPrefix)
{
    BuildScene();
    Step();
    const struct {
        platform::LogType type;
        const char16_t* text;
        bool forwarded;
    } cases[] = {
        { platform::LogType::Log, u"a log line", true },
        { platform::LogType::Warning, u"a warning", true },
        { platform::LogType::Assert, u"an assert", true },
        { platform::LogType::Error, u"an error", false },
        { platform::LogType::Exception, u"an exception", false },
        { platform::LogType::Log, u"Morvane->from the core", false },
        { platform::LogType::Log, u"note: Morvane-> later in the line", true },
        { platform::LogType::Log, u"", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(lang::text::EncodeUtf8(c.text));
        const int32_t before = m_core->CallCount();
        platform::Debug::Write(c.type, c.text);
        const int32_t at = m_core->FindCall("LogFromHost", before);
        ASSERT_EQ(at != -1, c.forwarded);
        if (c.forwarded) {
            const std::string utf8 = lang::text::EncodeUtf8(c.text);
            EXPECT_EQ(m_core->CallBytes(at, 0), std::vector<uint8_t>(utf8.begin(), utf8.end()));
            EXPECT_EQ(m_core->CallInt(at, 0), static_cast<int64_t>(std::u16string(c.text).size()));
            EXPECT_EQ(m_core->CallInt(at, 1), 0);
        }
    }
}

// An entry the native core calls from inside LogFromHost may log (handle 0 gives the store's
// null-object line): that line stays in the host log and is not forwarded again, which would
// recurse without bound. The depth bound below only keeps a failing host from overflowing.
TEST_F(HostMainTest, ALineLoggedInsideLogFromHostIsNotForwardedAgain)
{
    BuildScene();
    Step();
    int depth = 0;
    m_onNative = [&](const std::string& entry) {
        if (entry != "LogFromHost" || depth >= 3)
            return;
        ++depth;
        ENTRY(MorvaneUMorvaneHostBridgeMethodLog_logSystemSystem_String)(0);
        --depth;
    };
    platform::LogCapture capture;
    m_trace.clear();
    platform::Debug::Log(u"outer line");
    m_onNative = nullptr;
    EXPECT_EQ(TraceWithoutFixed(), std::vector<std::string> { "LogFromHost(\"outer line\",10,0)" });
    EXPECT_EQ(capture.Texts(), (std::vector<std::string> { "outer line", "mcodeheap get null object !!, might be a problem" }));

    // Once the outer call has returned, lines are forwarded again.
    m_trace.clear();
    platform::Debug::Log(u"next line");
    EXPECT_EQ(TraceWithoutFixed(), std::vector<std::string> { "LogFromHost(\"next line\",9,0)" });
}

TEST_F(HostMainTest, QuitRunsOnceAndAfterItOnlyFixedStepsReportsAndLogLinesReachTheNativeCore)
{
    m_onInit = [this] { ENTRY(MorvaneUMorvaneHostBridgeMethodSetMorvaneBridgeCreated)(); };
    BuildScene();
    Step();
    m_trace.clear();
    platform::Engine::RequestQuit();
    Step();
    // The quit handler logs "Quit" (forwarded), calls DoQuit and closes the bindings; the
    // lines of the close and the closing line still arrive, and the frame makes no call.
    const std::vector<std::string> trace = TraceWithoutFixed();
    EXPECT_EQ(trace, (std::vector<std::string> { "LogFromHost(\"Quit\",4,0)", "DoQuit", "LogFromHost(\"Bindings.Close Start\",20,0)",
                                                 "LogFromHost(\"Bindings.ClosePlugin 1\",22,0)", "LogFromHost(\"Bindings.Close End\",18,0)",
                                                 "LogFromHost(\"HostMain: quit done\",19,0)" }));
    EXPECT_TRUE(host::HostMain::leavingApplication);
    EXPECT_TRUE(host::HostMain::NativeCoreClosed());

    // A second quit does nothing; frame steps neither call MorvaneUpdate nor poll sounds, but
    // fixed steps, focus and pause reports and log lines still reach the native core.
    m_trace.clear();
    m_main->OnApplicationQuit();
    platform::Engine::SendApplicationFocus(true);
    platform::Engine::SendApplicationPause(true);
    platform::Debug::Log(u"after quit");
    Step(3);
    EXPECT_EQ(TraceWithoutFixed(), (std::vector<std::string> { "OnApplicationFocus", "OnApplicationPause", "LogFromHost(\"after quit\",10,0)" }));
    EXPECT_GE(Count("MorvaneFixedUpdate"), 3);
    EXPECT_EQ(Count("DoQuit"), 0);
    EXPECT_TRUE(host::HostMain::focused);
    EXPECT_TRUE(host::HostMain::paused);
}

// The native core asks to quit from inside a call the host makes outside a frame: the entry
// returns into a live table, and the quit runs once that native call has returned.
TEST_F(HostMainTest, AQuitAskedInsideAPauseOrFocusReportRunsAfterTheReportReturns)
{
    const struct {
        const char* report;
        std::function<void()> send;
    } cases[] = {
        { "OnApplicationPause", [] { platform::Engine::SendApplicationPause(true); } },
        { "OnApplicationFocus", [] { platform::Engine::SendApplicationFocus(false); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        TearDown();
        SetUp();
        BuildScene();
        Step();
        m_trace.clear();
        bool liveAfterTheEntry = false;
        m_onNative = [&](const std::string& entry) {
            if (entry != c.report)
                return;
            ENTRY(MorvaneUMorvaneHostBridgeMethodQuit_reasonSystemSystem_String)(NewString("done"));
            liveAfterTheEntry = !host::HostMain::leavingApplication && !host::HostMain::NativeCoreClosed() && NewString("live") != 0;
            m_trace.push_back("report returns");
        };
        c.send();
        m_onNative = nullptr;
        EXPECT_TRUE(liveAfterTheEntry);
        EXPECT_TRUE(host::HostMain::leavingApplication);
        const std::vector<std::string> trace = TraceWithoutFixed();
        const auto returns = std::find(trace.begin(), trace.end(), "report returns");
        const auto doQuit = std::find(trace.begin(), trace.end(), "DoQuit");
        ASSERT_NE(returns, trace.end());
        ASSERT_NE(doQuit, trace.end());
        EXPECT_LT(returns, doQuit);
        EXPECT_EQ(Count("DoQuit"), 1);
    }
}

// A quit asked from a call that the host's own code makes outside a frame, without the engine
// in between, waits for the next frame step.
TEST_F(HostMainTest, AQuitAskedOutsideAnyDeliveryRunsAtTheNextFrameStep)
{
    BuildScene();
    Step();
    m_onNative = [this](const std::string& entry) {
        if (entry == "OnApplicationPause")
            ENTRY(MorvaneUMorvaneHostBridgeMethodQuit_reasonSystemSystem_String)(0);
    };
    m_main->OnApplicationPause(true);
    m_onNative = nullptr;
    EXPECT_FALSE(host::HostMain::leavingApplication);
    EXPECT_EQ(m_core->FindCall("DoQuit"), -1);
    Step();
    EXPECT_TRUE(host::HostMain::leavingApplication);
    EXPECT_NE(m_core->FindCall("DoQuit"), -1);
}

TEST_F(HostMainTest, FocusAndPauseReachTheNativeCoreAndTheirReads)
{
    BuildScene();
    Step();
    int32_t focusedWord = -1;
    int32_t pausedWord = -1;
    ENTRY(MorvaneHostMainMethodIsFocused_IsFocusedSystemSystem_Int32)(&focusedWord);
    ENTRY(MorvaneHostMainMethodIsPaused_IsPausedSystemSystem_Int32)(&pausedWord);
    EXPECT_EQ(focusedWord, 0);
    EXPECT_EQ(pausedWord, 0);
    m_trace.clear();
    platform::Engine::SendApplicationFocus(true);
    platform::Engine::SendApplicationPause(true);
    EXPECT_EQ(m_trace, (std::vector<std::string> { "OnApplicationFocus", "OnApplicationPause" }));
    EXPECT_EQ(m_core->CallInt(m_core->FindCall("OnApplicationFocus"), 0), 1);
    ENTRY(MorvaneHostMainMethodIsFocused_IsFocusedSystemSystem_Int32)(&focusedWord);
    ENTRY(MorvaneHostMainMethodIsPaused_IsPausedSystemSystem_Int32)(&pausedWord);
    EXPECT_EQ(focusedWord, 1);
    EXPECT_EQ(pausedWord, 1);
    EXPECT_TRUE(host::HostMain::IsRunning()); // STOPINBACKGROUND is off
    host::HostMain::STOPINBACKGROUND = true;
    EXPECT_FALSE(host::HostMain::IsRunning());
}

} // namespace
} // namespace hoststart::tests
