/*
 * Starts routines on a component, advances the engine by hand and compares the journal they write
 * with the exact expected order. Notes carry the frame number, so a resume that comes a frame
 * early or late shows up as a different string. Guards inside the routines add a note when a
 * routine's frame is destroyed, which makes clean-up part of the same order. Routines keep raw
 * pointers to the journal, so it has to outlive each of them. The last test drives routines
 * directly, without engine frames.
 */
#include "EngineFixture.h"

#include "platform/loop/Time.h"
#include "platform/routines/RoutineRunner.h"
#include "platform/routines/Waits.h"
#include "platform/routines/WaitCondition.h"
#include "platform/scene/GameObject.h"

using namespace platform;
using namespace platform::testing;

namespace {

using RoutineTest = EngineTest;

// Adds nothing of its own; it is there so that a routine has a component to belong to.
class Host : public ScriptComponent {
};

// Notes when it is destroyed, to show that a stopped routine's locals are cleaned up.
struct Guard {
    Journal* journal;
    std::string text;
    ~Guard() { journal->push_back(text); }
};

// Reads the frame count when called, so the note tells in which frame the code ran: "frames@0"
// before the first step.
std::string FrameNote(const char* what) { return std::string(what) + "@" + std::to_string(Time::frameCount()); }

Routine CountFrames(Journal* journal, int frames)
{
    // Lives in the routine's frame, so the closing note comes both when the loop finishes and when
    // the routine is stopped halfway.
    Guard guard { journal, "frames:end" };
    for (int i = 0; i < frames; ++i) {
        journal->push_back(FrameNote("frames"));
        co_await NextFrame();
    }
}

struct Fixture {
    // Declared first and so destroyed last, after the object and host references that follow it.
    Journal journal;
    lang::Ref<GameObject> go = GameObject::Create(u"host");
    lang::Ref<Host> host = go->AddComponent<Host>();

    // The default of 0.25 s is exact in binary, so sums such as four steps to one second carry no
    // rounding error.
    void Steps(int n, double dt = 0.25)
    {
        for (int i = 0; i < n; ++i)
            Engine::Step(dt);
    }
};

} // namespace

TEST_F(RoutineTest, RunsAtOnceThenOncePerFrameAfterUpdate)
{
    Fixture f;
    auto recorder = f.go->AddComponent<Recorder>(&f.journal, "r");
    // Drops whatever the recorder wrote while it was being added.
    f.journal.clear();
    auto handle = f.host->StartCoroutine(CountFrames(&f.journal, 2));
    EXPECT_TRUE(handle.IsRunning());
    Engine::Step(0.005);
    Engine::Step(0.005);
    // The first note comes from inside StartCoroutine, before any step. Later resumes fall between
    // Update and LateUpdate, and the second one finds the loop finished and ends the routine.
    EXPECT_EQ(f.journal, (Journal { "frames@0", "r:Start", "r:Update", "frames@1", "r:LateUpdate", "r:OnGUI", "r:Update", "frames:end",
                             "r:LateUpdate", "r:OnGUI" }));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(RoutineRunner::RunningCount(), 0);
}

Routine AtFrameEnds(Journal* journal, int frames)
{
    for (int i = 0; i < frames; ++i) {
        co_await WaitForEndOfFrame();
        // The note follows the wait, so nothing is written at the start.
        journal->push_back(FrameNote("end"));
    }
}

Routine NextFrameThenEnd(Journal* journal)
{
    co_await NextFrame();
    journal->push_back(FrameNote("next"));
    co_await WaitForEndOfFrame();
    journal->push_back(FrameNote("end"));
}

TEST_F(RoutineTest, EndOfFrameWaitsResumeAfterTheGuiStepOfTheSameFrame)
{
    Fixture f;
    auto recorder = f.go->AddComponent<Recorder>(&f.journal, "r");
    Engine::Step(0.005);
    f.journal.clear();
    // Started between frames: its first wait ends at the end of the next frame, then once a frame.
    f.host->StartCoroutine(AtFrameEnds(&f.journal, 2));
    Engine::Step(0.005);
    Engine::Step(0.005);
    EXPECT_EQ(f.journal, (Journal { "r:Update", "r:LateUpdate", "r:OnGUI", "end@2", "r:Update", "r:LateUpdate", "r:OnGUI", "end@3" }));
    // A routine phase wait, then an end wait in that same frame.
    f.journal.clear();
    f.host->StartCoroutine(NextFrameThenEnd(&f.journal));
    Engine::Step(0.005);
    // Both waits end in frame 4, one after Update and the other after OnGUI. Four steps of 0.005 s
    // have by then added up to 0.02 s, and this frame has a FixedUpdate.
    EXPECT_EQ(f.journal, (Journal { "r:FixedUpdate", "r:Update", "next@4", "r:LateUpdate", "r:OnGUI", "end@4" }));
    EXPECT_EQ(RoutineRunner::RunningCount(), 0);
}

TEST_F(RoutineTest, WaitsResumeInTheRightFrame)
{
    struct Case {
        const char* name;
        std::function<Routine(Journal*, bool*)> routine;
        std::function<void(bool*)> poke; // called before each step with the frame about to run
        float timeScale;
        int expectedFrame;
    };
    auto after = [](auto awaitable) {
        // The wait is held by the lambda object, not by the routine's frame, so the lambda must
        // outlive the routine; here it sits in the case table, which lasts to the end of the test.
        return [awaitable](Journal* j, bool*) -> Routine {
            co_await awaitable;
            j->push_back(FrameNote("done"));
        };
    };
    // With 0.25 s a step, one second takes 4 frames; at half time scale each frame adds only 0.125
    // game seconds, so it takes 8. Real seconds still take 4.
    const Case cases[] = {
        { "one game second at 0.25 s a frame", after(WaitForSeconds(1.0f)), nullptr, 1.0f, 4 },
        { "game seconds follow the time scale", after(WaitForSeconds(1.0f)), nullptr, 0.5f, 8 },
        { "real seconds ignore the time scale", after(WaitForSecondsRealtime(1.0f)), nullptr, 0.5f, 4 },
        { "zero seconds still wait a frame", after(WaitForSeconds(0.0f)), nullptr, 1.0f, 1 },
        { "until a flag is set",
            [](Journal* j, bool* flag) -> Routine {
                // The flag turns true just before frame 3 runs, and the wait ends in that same
                // frame.
                co_await WaitUntil([flag] { return *flag; });
                j->push_back(FrameNote("done"));
            },
            [](bool* flag) { *flag = Time::frameCount() + 1 >= 3; }, 1.0f, 3 },
        { "while a flag is set",
            [](Journal* j, bool* flag) -> Routine {
                *flag = true;
                // The flag is already true here, so the wait cannot pass at once.
                co_await WaitWhile([flag] { return *flag; });
                j->push_back(FrameNote("done"));
            },
            [](bool* flag) { *flag = Time::frameCount() + 1 < 5; }, 1.0f, 5 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sets the frame count back, so each expected frame counts from 0. It must come before the
        // new object is created.
        Engine::ResetForTests();
        Time::SetTimeScale(c.timeScale);
        Fixture f;
        bool flag = false;
        f.host->StartCoroutine(c.routine(&f.journal, &flag));
        // Ten steps reach past the latest expected frame, 8, so a routine that resumed twice would
        // also be noticed.
        for (int i = 0; i < 10; ++i) {
            if (c.poke)
                c.poke(&flag);
            Engine::Step(0.25);
        }
        EXPECT_EQ(f.journal, (Journal { "done@" + std::to_string(c.expectedFrame) }));
    }
}

namespace {

class Download : public WaitCondition {
public:
    bool KeepWaiting() override { return !finished; }
    bool finished = false;
};

// Any object with the method will do, in either spelling.
struct Request {
    // A plain struct with no base class; the lower-case spelling is the one tried here, the other
    // belongs to the class above.
    bool keepWaiting() const { return pending; }
    bool pending = true;
};

} // namespace

TEST_F(RoutineTest, WaitForAnObjectAndForOtherRoutines)
{
    Fixture f;
    auto download = lang::MakeRef<Download>();
    auto child = [](Journal* j) -> Routine {
        j->push_back(FrameNote("child:begin"));
        co_await NextFrame();
        co_await NextFrame();
        j->push_back(FrameNote("child:end"));
    };
    auto instant = [](Journal* j) -> Routine {
        j->push_back("instant");
        co_return;
    };
    // The captures are references to locals of the test, so this routine has to finish before the
    // test returns; the steps below see to that.
    auto parent = [&](Journal* j) -> Routine {
        co_await WaitFor(download);
        j->push_back(FrameNote("downloaded"));
        // An awaited routine begins at once in the same frame, and its parent goes on in the frame
        // in which it ends.
        co_await child(j);
        j->push_back(FrameNote("after child"));
        // A routine that never waits costs no frame.
        co_await instant(j);
        j->push_back(FrameNote("after instant"));
    };
    f.host->StartCoroutine(parent(&f.journal));
    auto request = std::make_shared<Request>();
    auto onRequest = [](Journal* j, std::shared_ptr<Request> r) -> Routine {
        co_await WaitFor(r);
        j->push_back(FrameNote("requested"));
    };
    f.host->StartCoroutine(onRequest(&f.journal, request));
    f.Steps(1);
    request->pending = false;
    f.Steps(1);
    download->finished = true;
    f.Steps(4);
    // The flags are set before frames 2 and 3. The child begins in frame 3, waits two frames and
    // ends in 5, and the rest of the parent runs in 5 as well. The order in which the routines
    // were started does not matter here.
    EXPECT_EQ(f.journal, (Journal { "requested@2", "downloaded@3", "child:begin@3", "child:end@5", "after child@5", "instant", "after instant@5" }));

    // Awaiting a handle: goes on when that routine ends, or the frame after it is stopped.
    f.journal.clear();
    auto counting = f.host->StartCoroutine(CountFrames(&f.journal, 5));
    auto waiter = [](Journal* j, RoutineHandle h) -> Routine {
        co_await h;
        j->push_back(FrameNote("waited"));
    };
    f.host->StartCoroutine(waiter(&f.journal, counting));
    f.Steps(1);
    // Stopping destroys the frame at once, so "frames:end" is written before the next step, while
    // the waiter hears of it in frame 8.
    f.host->StopCoroutine(counting);
    f.Steps(2);
    EXPECT_EQ(f.journal, (Journal { "frames@6", "frames@7", "frames:end", "waited@8" }));
}

TEST_F(RoutineTest, RoutinesStopWithTheirComponentOrObject)
{
    struct Case {
        const char* name;
        std::function<void(Fixture&)> action;
        int lastFrame; // -1: never stopped
    };
    // Each action comes after frame 1. Most stop the routine on the spot; Destroy waits for the
    // end of the next frame, so one more note, "frames@2", gets through. Disabling the component
    // does not stop it.
    const Case cases[] = {
        { "object destroyed", [](Fixture& f) { EngineObject::DestroyImmediate(f.go); }, 1 },
        { "component destroyed at the end of the frame", [](Fixture& f) { EngineObject::Destroy(f.host); }, 2 },
        { "object deactivated", [](Fixture& f) { f.go->SetActive(false); }, 1 },
        { "parent deactivated",
            [](Fixture& f) {
                auto parent = GameObject::Create(u"parent");
                f.go->transform()->SetParent(parent->transform());
                parent->SetActive(false);
            },
            1 },
        { "StopAllCoroutines", [](Fixture& f) { f.host->StopAllCoroutines(); }, 1 },
        { "component only disabled", [](Fixture& f) { f.host->SetEnabled(false); }, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::ResetForTests();
        Fixture f;
        // A hundred frames is far more than the steps below, so the routine cannot end by itself.
        f.host->StartCoroutine(CountFrames(&f.journal, 100));
        f.Steps(1);
        c.action(f);
        f.Steps(2);
        Journal expected;
        // The start and three steps give frames 0 to 3 for a routine that is never stopped.
        for (int frame = 0; frame <= (c.lastFrame < 0 ? 3 : c.lastFrame); ++frame)
            expected.push_back("frames@" + std::to_string(frame));
        if (c.lastFrame >= 0)
            expected.push_back("frames:end");
        EXPECT_EQ(f.journal, expected);
        Engine::ResetForTests(); // ends what still runs while its journal exists
    }
}

TEST_F(RoutineTest, ARoutineMayEndItselfOrItsObject)
{
    Fixture f;
    auto selfStop = [](Journal* j, Host* host) -> Routine {
        Guard guard { j, "self:end" };
        co_await NextFrame();
        // The routine is running at this point, so its frame cannot go yet: the code continues to
        // the next co_await, and only then are its locals destroyed.
        host->StopAllCoroutines();
        j->push_back("self:after stop");
        co_await NextFrame();
        j->push_back("self:never");
    };
    f.host->StartCoroutine(selfStop(&f.journal, f.host.get()));
    f.Steps(3);
    EXPECT_EQ(f.journal, (Journal { "self:after stop", "self:end" }));

    f.journal.clear();
    auto selfDestroy = [](Journal* j, lang::Ref<GameObject> go) -> Routine {
        Guard guard { j, "destroyer:end" };
        co_await NextFrame();
        // The same holds when the owner is destroyed from inside: the current step still finishes.
        // The reference held as a parameter lives in the routine's frame.
        EngineObject::DestroyImmediate(go);
        j->push_back("destroyer:after destroy");
        co_await NextFrame();
        j->push_back("destroyer:never");
    };
    f.host->StartCoroutine(selfDestroy(&f.journal, f.go));
    f.Steps(3);
    EXPECT_EQ(f.journal, (Journal { "destroyer:after destroy", "destroyer:end" }));
    EXPECT_EQ(RoutineRunner::RunningCount(), 0);
}

TEST_F(RoutineTest, AnExceptionEndsOnlyItsRoutine)
{
    Fixture f;
    auto failing = [](Journal* j) -> Routine {
        Guard guard { j, "failing:end" };
        co_await NextFrame();
        // Thrown inside the frame loop, so it has to be caught and logged there; otherwise it
        // would leave Engine::Step.
        lang::Throw<lang::InvalidOperationException>(u"routine failed");
    };
    auto badPredicate = [](Journal* j) -> Routine {
        Guard guard { j, "predicate:end" };
        // The predicate is first called in frame 1, not at the start, and a throw from it ends the
        // routine like a throw from its body.
        co_await WaitUntil([]() -> bool { throw std::runtime_error("predicate failed"); });
    };
    LogCapture capture;
    f.host->StartCoroutine(failing(&f.journal));
    f.host->StartCoroutine(badPredicate(&f.journal));
    f.host->StartCoroutine(CountFrames(&f.journal, 3));
    f.Steps(3);
    // Both failures fall in frame 1, in the order of starting, and the counting routine behind
    // them still gets its turn in that frame.
    EXPECT_EQ(f.journal, (Journal { "frames@0", "failing:end", "predicate:end", "frames@1", "frames@2", "frames:end" }));
    // A standard exception is logged under the general exception name with its own message.
    EXPECT_EQ(capture.Texts(LogType::Exception),
        (std::vector<std::string> { "System.InvalidOperationException: routine failed", "System.Exception: predicate failed" }));
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused)
{
    Fixture f;
    f.go->SetActive(false);
    LogCapture capture;
    auto handle = f.host->StartCoroutine(CountFrames(&f.journal, 3));
    // The refusal is reported by an invalid handle and an error line, not by an exception; asking
    // such a handle whether it runs is allowed.
    EXPECT_FALSE(handle.IsValid());
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(f.journal.empty()); // never ran: its frame was dropped before its first line
    EXPECT_EQ(capture.Texts(LogType::Error), (std::vector<std::string> { "A routine cannot start: the object \"host\" is inactive." }));
}

TEST_F(RoutineTest, DrivenByHandStepByStepOrToItsEndWithinOneCall)
{
    Fixture f;
    // Steps do not wait for frames or seconds; an awaited routine runs to its end inside the
    // step that awaits it.
    auto outer = [](Journal* j) -> Routine {
        Guard guard { j, "outer:end" };
        j->push_back(FrameNote("outer"));
        co_await WaitForSeconds(100.0f);
        co_await CountFrames(j, 2);
        j->push_back(FrameNote("outer:after child"));
        co_await NextFrame();
    };
    Routine stepped = outer(&f.journal);
    // Runs from the start to the first wait and returns true because more is left.
    EXPECT_TRUE(stepped.MoveNext());
    EXPECT_EQ(f.journal, (Journal { "outer@0" }));
    EXPECT_TRUE(stepped.MoveNext());
    // One step passes the 100 seconds, runs the child through both of its waits and stops at the
    // last NextFrame. All notes say frame 0, since no engine step took place.
    EXPECT_EQ(f.journal, (Journal { "outer@0", "frames@0", "frames@0", "frames:end", "outer:after child@0" }));
    // This step leaves the last wait and reaches the end, so false comes together with the guard's
    // note.
    EXPECT_FALSE(stepped.MoveNext());
    EXPECT_EQ(f.journal.back(), "outer:end");
    EXPECT_FALSE(stepped.MoveNext()); // ended: stays ended
    EXPECT_EQ(RoutineRunner::RunningCount(), 0);

    f.journal.clear();
    Routine whole = CountFrames(&f.journal, 3);
    // Passes every wait inside this one call, which is why all three notes carry frame 0.
    whole.RunToEnd();
    EXPECT_EQ(f.journal, (Journal { "frames@0", "frames@0", "frames@0", "frames:end" }));
    // Running to the end also gives up the routine's frame, so the object is empty afterwards.
    EXPECT_FALSE(whole.IsValid());

    // A failure, also one of an awaited routine, is raised to the caller and ends the routine.
    auto failingChild = []() -> Routine {
        co_await NextFrame();
        lang::Throw<lang::InvalidOperationException>(u"child failed");
    };
    auto parent = [](Journal* j, Routine child) -> Routine {
        Guard guard { j, "parent:end" };
        // The child is moved into the wait, which hands its frame over to the parent's await.
        co_await std::move(child);
        j->push_back("parent:not reached");
    };
    f.journal.clear();
    Routine failing = parent(&f.journal, failingChild());
    EXPECT_THROW(failing.RunToEnd(), lang::ThrownException);
    // The parent's locals are destroyed as the failure passes through it, and the line after the
    // await never runs.
    EXPECT_EQ(f.journal, (Journal { "parent:end" }));
    // After the failure there is nothing left to step, so the call returns false and does not
    // throw again.
    EXPECT_FALSE(failing.MoveNext());
}
