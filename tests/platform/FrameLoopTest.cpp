/*
 * Drives the engine one step at a time with chosen frame lengths and checks what a frame does: how
 * many fixed steps it runs, how the clocks move, in which order callbacks come, and that a nested
 * step is refused. Components added to objects observe the frames from inside, through counters or
 * a journal, and the test compares these afterwards. The last test covers application and screen
 * settings, which a reset has to restore because they outlive a single test.
 */
#include "EngineFixture.h"

#include "lang/Primitives.h"
#include "platform/app/Application.h"
#include "platform/app/Screen.h"
#include "platform/loop/Time.h"
#include "platform/scene/GameObject.h"

#include <cmath>

using namespace platform;
using namespace platform::testing;

namespace {

using FrameLoopTest = EngineTest;

// Counts the fixed steps of a frame and files the count at the next Update. This works because a
// frame's fixed steps run before its Update.
class FixedCounter : public ScriptComponent {
public:
    void FixedUpdate() override
    {
        ++fixedThisFrame;
        // Inside a fixed step deltaTime reads as the fixed delta, which the test checks
        // afterwards.
        fixedDeltas.push_back(Time::deltaTime());
        EXPECT_TRUE(Time::inFixedTimeStep());
    }
    void Update() override
    {
        perFrame.push_back(fixedThisFrame);
        fixedThisFrame = 0;
        EXPECT_FALSE(Time::inFixedTimeStep());
    }
    int fixedThisFrame = 0;
    std::vector<int> perFrame;
    std::vector<float> fixedDeltas;
};

} // namespace

TEST_F(FrameLoopTest, FixedStepsDuePerFrame)
{
    struct Case {
        const char* name;
        std::vector<double> dts;
        float fixedDelta;
        float timeScale;
        std::vector<int> expected;
    };
    // Time left over from one frame counts for the next: 0.05 s gives two 0.02 steps and leaves
    // 0.01, so the next frame has 0.06 and runs three. A 1 s frame is cut to 1/3 s, which holds 16
    // whole steps.
    const Case cases[] = {
        { "one step per frame", { 0.02, 0.02, 0.02 }, 0.02f, 1.0f, { 1, 1, 1 } },
        { "half-length frames", { 0.01, 0.01, 0.01, 0.01 }, 0.02f, 1.0f, { 0, 1, 0, 1 } },
        { "long frames carry the rest", { 0.05, 0.05 }, 0.02f, 1.0f, { 2, 3 } },
        { "frame capped at maximumDeltaTime", { 1.0 }, 0.02f, 1.0f, { 16 } },
        { "paused time", { 0.1, 0.1 }, 0.02f, 0.0f, { 0, 0 } },
        { "double speed", { 0.02, 0.02 }, 0.02f, 2.0f, { 2, 2 } },
        { "custom fixed delta", { 0.25, 0.25 }, 0.1f, 1.0f, { 2, 3 } },
        { "zero and bad dt", { 0.0, -1.0, NAN }, 0.02f, 1.0f, { 0, 0, 0 } },
        { "sixty frames a second over a second", std::vector<double>(60, 1.0 / 60.0), 0.02f, 1.0f, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one test, so each needs its own reset; otherwise leftover time and the
        // previous counter would carry over.
        Engine::ResetForTests();
        // Set only where it differs, so the other cases also check that 0.02 is the default.
        if (c.fixedDelta != 0.02f)
            Time::SetFixedDeltaTime(c.fixedDelta);
        Time::SetTimeScale(c.timeScale);
        auto counter = GameObject::Create(u"counter")->AddComponent<FixedCounter>();
        for (double dt : c.dts)
            Engine::Step(dt);
        // An empty list means that only the sum is checked: 60 frames of 1/60 s make 1 s, or 50
        // steps of 0.02 s, unevenly spread over the frames.
        if (c.expected.empty()) {
            int total = 0;
            for (int n : counter->perFrame)
                total += n;
            EXPECT_EQ(total, 50);
        } else {
            EXPECT_EQ(counter->perFrame, c.expected);
        }
        for (float d : counter->fixedDeltas)
            EXPECT_FLOAT_EQ(d, Time::fixedDeltaTime());
    }
}

TEST_F(FrameLoopTest, ClocksAdvanceWithEachStep)
{
    Time::SetTimeScale(0.5f);
    Engine::Step(0.25);
    Engine::Step(0.5);
    EXPECT_EQ(Time::frameCount(), 2);
    // 0.25 s at half speed is 0.125; the 0.5 s frame is first cut to 1/3 s and then halved.
    EXPECT_FLOAT_EQ(Time::time(), 0.125f + 0.1666667f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1666667f); // capped at 1/3, then scaled
    // The unscaled clock ignores both the cap and the scale: 0.25 + 0.5.
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.75f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.5f);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 0.75f);
    // Real time can move without a frame; until a source is set it is the sum of the steps and
    // such advances.
    Time::AdvanceRealtime(1.0);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 1.75f);
    Time::SetRealtimeSource([] { return 42.0; });
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 42.0f);
    Time::UseSystemClock();
    double first = Time::realtimeSinceStartupAsDouble();
    // The system clock counts from about zero again, not on from the 42 of the source before.
    EXPECT_GE(first, 0.0);
    EXPECT_LT(first, 1.0);
    EXPECT_GE(Time::realtimeSinceStartupAsDouble(), first);
}

TEST_F(FrameLoopTest, PhasesRunInOrderWithRenderCallbacksBetweenLateUpdateAndGui)
{
    Journal journal;
    GameObject::Create(u"object")->AddComponent<Recorder>(&journal, "r");
    // Lower numbers run first whatever the order of adding; the two callbacks at 10 keep the order
    // in which they were added.
    Engine::AddRenderCallback([&] { journal.push_back("render:late"); }, 10);
    int early = Engine::AddRenderCallback([&] { journal.push_back("render:early"); }, -1);
    Engine::AddRenderCallback([&] { journal.push_back("render:second"); }, 10);
    // Drops what the recorder noted while it was being added, so the journal holds the step alone.
    journal.clear();
    Engine::Step(0.02);
    EXPECT_EQ(journal, (Journal { "r:Start", "r:FixedUpdate", "r:Update", "r:LateUpdate", "render:early", "render:late",
                           "render:second", "r:OnGUI" }));
    Engine::RemoveRenderCallback(early);
    journal.clear();
    // A step of no length has no fixed step due, but the other phases still run; Start does not
    // come a second time.
    Engine::Step(0.0);
    EXPECT_EQ(journal, (Journal { "r:Update", "r:LateUpdate", "render:late", "render:second", "r:OnGUI" }));
}

TEST_F(FrameLoopTest, StepInsideAStepIsRefused)
{
    struct Reenter : ScriptComponent {
        void Update() override { Engine::Step(0.02); }
    };
    GameObject::Create(u"object")->AddComponent<Reenter>();
    LogCapture capture;
    Engine::Step(0.02);
    // Only the outer step counts as a frame.
    EXPECT_EQ(Time::frameCount(), 1);
    EXPECT_EQ(capture.Texts(LogType::Error), (std::vector<std::string> { "Engine::Step was called during a frame step; the call is ignored." }));
}

TEST_F(FrameLoopTest, ApplicationAndScreenFactsResetBetweenTests)
{
    EXPECT_EQ(Application::targetFrameRate(), -1);
    EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::SystemSetting);
    EXPECT_TRUE(Application::isPlaying());
    Application::SetTargetFrameRate(30);
    Application::SetPlatform(RuntimePlatform::Android);
    Application::SetStreamingAssetsPacked(true);
    Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
    // A width of 0 is raised to 1.
    Screen::SetSize(0, 720);
    EXPECT_TRUE(Application::isMobilePlatform());
    EXPECT_EQ(Screen::width(), 1);
    EXPECT_EQ(Screen::sleepTimeout(), -1);
    EXPECT_EQ(lang::TypeOf<RuntimePlatform>().TryEnumMemberName(11), "Android");
    EXPECT_EQ(lang::TypeOf<ScreenOrientation>().FullName(), "Engine.ScreenOrientation");
    Application::Quit();
    EXPECT_TRUE(Application::isQuitRequested());
    // The reset has to undo every setting changed above, the quit request included.
    Engine::ResetForTests();
    EXPECT_EQ(Application::targetFrameRate(), -1);
    EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
    EXPECT_FALSE(Application::streamingAssetsPacked());
    EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::SystemSetting);
    EXPECT_EQ(Screen::width(), 1024);
    EXPECT_FALSE(Application::isQuitRequested());
}
