/*
 * Pins down the order in which the engine calls a script's callbacks, from waking through frames
 * to destruction. Recorder components write each callback into a shared Journal as
 * "name:Callback", the tests drive frames by hand with Engine::Step, and then compare the whole
 * journal, so a missing, extra or misplaced call fails alike. A journal is usually cleared after
 * the setup, so that only the calls under test remain. Small scripts that spawn, throw or ask to
 * quit cover what happens when a callback itself changes the engine's course.
 */
#include "EngineFixture.h"

#include "platform/scene/GameObject.h"

#include <functional>

using namespace platform;
using namespace platform::testing;

namespace {

using LifecycleTest = EngineTest;

// The world of one table case. The recorder is given the address of the journal in here, so a
// Context must not be copied or moved once Add has run.
struct Context {
    Journal journal;
    lang::Ref<GameObject> parent;
    lang::Ref<GameObject> object;
    lang::Ref<Recorder> recorder;

    void Add() { recorder = object->AddComponent<Recorder>(&journal, "r"); }
    void Step() { Engine::Step(0.02); }
};

struct Case {
    const char* name;
    // May be empty, in which case the action starts from a bare parent and child.
    std::function<void(Context&)> setup;  // not recorded
    std::function<void(Context&)> action; // recorded
    Journal expected;
};

} // namespace

TEST_F(LifecycleTest, CallbackOrders)
{
    // One frame of a script that is enabled and already started. It counts on Step(0.02) holding
    // exactly one fixed step.
    const Journal frame = { "r:FixedUpdate", "r:Update", "r:LateUpdate", "r:OnGUI" };
    auto join = [](Journal a, const Journal& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // The "--" entries split an action in two: what stands before the mark happened before the
    // last change. A leading "--" thus proves that nothing was called until activation. When the
    // parent is deactivated, the object is switched off itself before the parent returns, so no
    // OnEnable follows. After Destroy the script still gets one complete frame, then OnDisable and
    // OnDestroy, and the second Step adds nothing. Disabling and enabling a started script brings
    // neither Awake nor Start again.
    const Case cases[] = {
        { "add to an active object awakes and enables at once", nullptr, [](Context& c) { c.Add(); }, { "r:Awake", "r:OnEnable" } },
        { "first frame starts before the first fixed step", [](Context& c) { c.Add(); }, [](Context& c) { c.Step(); },
            join({ "r:Start" }, frame) },
        { "later frames do not start again", [](Context& c) { c.Add(); c.Step(); }, [](Context& c) { c.Step(); }, frame },
        { "add to an inactive object waits for activation",
            [](Context& c) { c.object->SetActive(false); },
            [](Context& c) { c.Add(); c.Step(); c.journal.push_back("--"); c.object->SetActive(true); },
            { "--", "r:Awake", "r:OnEnable" } },
        { "inactive parent holds the child back", [](Context& c) { c.parent->SetActive(false); },
            [](Context& c) { c.Add(); c.object->SetActive(true); c.journal.push_back("--"); c.parent->SetActive(true); },
            { "--", "r:Awake", "r:OnEnable" } },
        { "disabled before activation: Awake only, no frames, Start on enabling",
            [](Context& c) { c.object->SetActive(false); c.Add(); c.recorder->SetEnabled(false); },
            [](Context& c) { c.object->SetActive(true); c.Step(); c.journal.push_back("--"); c.recorder->SetEnabled(true); c.Step(); },
            join({ "r:Awake", "--", "r:OnEnable", "r:Start" }, frame) },
        { "disable and enable", [](Context& c) { c.Add(); c.Step(); },
            [](Context& c) { c.recorder->SetEnabled(false); c.Step(); c.recorder->SetEnabled(true); },
            { "r:OnDisable", "r:OnEnable" } },
        { "deactivating the parent disables", [](Context& c) { c.Add(); },
            [](Context& c) { c.parent->SetActive(false); c.object->SetActive(false); c.parent->SetActive(true); },
            { "r:OnDisable" } },
        { "Destroy waits for the end of the frame", [](Context& c) { c.Add(); c.Step(); },
            [](Context& c) { EngineObject::Destroy(c.recorder); c.journal.push_back("--"); c.Step(); c.Step(); },
            join(join({ "--" }, frame), { "r:OnDisable", "r:OnDestroy" }) },
        { "DestroyImmediate of the object", [](Context& c) { c.Add(); },
            [](Context& c) { EngineObject::DestroyImmediate(c.parent); c.Step(); }, { "r:OnDisable", "r:OnDestroy" } },
        { "destroying a disabled component skips OnDisable", [](Context& c) { c.Add(); c.recorder->SetEnabled(false); },
            [](Context& c) { EngineObject::DestroyImmediate(c.recorder); }, { "r:OnDestroy" } },
        { "a never awoken component gets no destroy callbacks", [](Context& c) { c.object->SetActive(false); c.Add(); },
            [](Context& c) { EngineObject::DestroyImmediate(c.object); }, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture sets up once per test, not per table row, so each case has to clear the
        // engine itself or objects of earlier cases would still take part.
        Engine::ResetForTests();
        Context ctx;
        ctx.parent = GameObject::Create(u"parent");
        ctx.object = GameObject::Create(u"object");
        ctx.object->transform()->SetParent(ctx.parent->transform());
        // Calling an empty std::function would throw.
        if (c.setup)
            c.setup(ctx);
        // Drops what the setup caused, such as the Awake and OnEnable of an added recorder.
        ctx.journal.clear();
        c.action(ctx);
        EXPECT_EQ(ctx.journal, c.expected);
    }
}

TEST_F(LifecycleTest, DestroyingAHierarchyDisablesEverythingBeforeDestroying)
{
    Journal journal;
    auto parent = GameObject::Create(u"parent");
    auto child = GameObject::Create(u"child");
    child->transform()->SetParent(parent->transform());
    parent->AddComponent<Recorder>(&journal, "p");
    child->AddComponent<Recorder>(&journal, "c");
    journal.clear();
    EngineObject::DestroyImmediate(parent);
    // Two passes over the hierarchy, each with the parent first. No OnDestroy runs while another
    // script of the hierarchy is still enabled.
    EXPECT_EQ(journal, (Journal { "p:OnDisable", "c:OnDisable", "p:OnDestroy", "c:OnDestroy" }));
    // The reference keeps the child's object readable after its destruction, so its state can
    // still be asked for.
    EXPECT_TRUE(child->IsDestroyed());
    EXPECT_TRUE(child->transform()->IsDestroyed());
}

namespace {

// Adds a recorder from inside its own Update, once; the reference doubles as the guard against
// adding another in later frames. The journal is not owned and has to outlive the script.
class Spawner : public ScriptComponent {
public:
    explicit Spawner(Journal* journal) : m_journal(journal) {}
    void Update() override
    {
        m_journal->push_back("spawner:Update");
        if (!spawned)
            spawned = gameObject()->AddComponent<Recorder>(m_journal, "r");
    }
    lang::Ref<Recorder> spawned;

private:
    Journal* m_journal;
};

} // namespace

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsInTheNextFrame)
{
    Journal journal;
    auto go = GameObject::Create(u"object");
    go->AddComponent<Spawner>(&journal);
    Engine::Step(0.01);
    // Awake and OnEnable run within AddComponent itself, but the rest of that frame, LateUpdate
    // and OnGUI included, passes the new script by.
    EXPECT_EQ(journal, (Journal { "spawner:Update", "r:Awake", "r:OnEnable" }));
    journal.clear();
    Engine::Step(0.01);
    EXPECT_EQ(journal, (Journal { "r:Start", "r:FixedUpdate", "spawner:Update", "r:Update", "r:LateUpdate", "r:OnGUI" }));
}

namespace {

// Throws a standard exception rather than one of lang's, so the engine has to catch both kinds;
// the log shows it as a System.Exception with the same text.
class Thrower : public ScriptComponent {
public:
    void Update() override { throw std::runtime_error("update failed"); }
};

class Counter : public ScriptComponent {
public:
    void Update() override { ++updates; }
    int updates = 0;
};

} // namespace

TEST_F(LifecycleTest, AThrowingCallbackIsLoggedAndTheOthersStillRun)
{
    auto go = GameObject::Create(u"object");
    // The thrower sits before the counter on the same object, so its exception comes up ahead of
    // the counter's Update.
    go->AddComponent<Thrower>();
    auto counter = go->AddComponent<Counter>();
    LogCapture capture;
    Engine::Step(0.02);
    Engine::Step(0.02);
    EXPECT_EQ(counter->updates, 2);
    // Two entries for two frames: a script that throws is not switched off, it is called again in
    // the next frame.
    EXPECT_EQ(capture.Texts(LogType::Exception), (std::vector<std::string> { "System.Exception: update failed", "System.Exception: update failed" }));
}

TEST_F(LifecycleTest, ApplicationMessagesReachAwakeComponentsOfActiveObjects)
{
    Journal journal;
    auto active = GameObject::Create(u"active");
    auto disabled = active->AddComponent<Recorder>(&journal, "disabled");
    disabled->SetEnabled(false);
    auto enabled = active->AddComponent<Recorder>(&journal, "enabled");
    auto hidden = GameObject::Create(u"hidden");
    hidden->AddComponent<Recorder>(&journal, "hidden");
    // Hidden only after its recorder has woken, so it is the inactive object that keeps the
    // messages away, not a missing Awake. A merely disabled script on an active object does get
    // them.
    hidden->SetActive(false);
    journal.clear();

    Engine::SendApplicationFocus(true);
    Engine::SendApplicationPause(true);
    EXPECT_EQ(journal, (Journal { "disabled:Focus(true)", "enabled:Focus(true)", "disabled:Pause(true)", "enabled:Pause(true)" }));

    // A quit asked for during a frame comes at its end, once.
    journal.clear();
    // Asks to quit in each of its updates. With two steps and the direct call below there are
    // three requests, and still one Quit per recorder.
    struct Quitter : ScriptComponent {
        void Update() override { Engine::RequestQuit(); }
    };
    active->AddComponent<Quitter>();
    Engine::Step(0.0);
    EXPECT_TRUE(Engine::IsQuitRequested());
    Engine::Step(0.0);
    Engine::RequestQuit();
    Journal quits;
    for (auto& line : journal)
        if (line.ends_with(":Quit"))
            quits.push_back(line);
    EXPECT_EQ(quits, (Journal { "disabled:Quit", "enabled:Quit" }));
    // The last entry comes from the second step: frames go on after the quit message, and no
    // second one is sent at their end.
    EXPECT_EQ(journal.back(), "enabled:OnGUI");
}

TEST_F(LifecycleTest, StartsRunInTheOrderScriptsWereAddedAndOnlyOnce)
{
    // A script that waits (disabled) keeps its place among the scripts started later; a
    // destroyed one never starts, and a started one never again.
    Journal journal;
    auto go = GameObject::Create(u"object");
    auto a = go->AddComponent<Recorder>(&journal, "a");
    auto b = go->AddComponent<Recorder>(&journal, "b");
    auto c = go->AddComponent<Recorder>(&journal, "c");
    auto d = go->AddComponent<Recorder>(&journal, "d");
    b->SetEnabled(false);
    EngineObject::DestroyImmediate(d);
    // Returns the Start entries since the last call and empties the journal, so each check sees
    // only its own step.
    const auto starts = [&] {
        Journal out;
        for (const auto& line : journal)
            if (line.ends_with(":Start"))
                out.push_back(line);
        journal.clear();
        return out;
    };
    // Called for its clearing alone, to drop the entries from the setup.
    starts();
    Engine::Step(0.01);
    // The disabled b waits, and d was destroyed before its first frame.
    EXPECT_EQ(starts(), (Journal { "a:Start", "c:Start" }));
    auto e = go->AddComponent<Recorder>(&journal, "e");
    b->SetEnabled(true);
    a->SetEnabled(false);
    a->SetEnabled(true);
    Engine::Step(0.01);
    // e was added before b was enabled, yet b starts first because it was added earlier. Switching
    // a off and on does not start it again.
    EXPECT_EQ(starts(), (Journal { "b:Start", "e:Start" }));
    // The same holds when the whole object goes inactive and back: no script on it starts twice.
    go->SetActive(false);
    go->SetActive(true);
    Engine::Step(0.01);
    EXPECT_EQ(starts(), Journal {});
}
