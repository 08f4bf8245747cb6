/*
 * Runs the scripts through each frame in a fixed order and delivers pause, focus and quit to them.
 * The loop state holds weak references only; each pass first copies the live scripts into strong
 * ones, so a callback may add or destroy scripts without disturbing the walk. An exception from
 * one script is logged and the pass goes on with the next. A quit is only recorded when asked for,
 * and the stepping and quit-done flags decide when it is carried out.
 */
#include "platform/loop/Engine.h"

#include "platform/Log.h"
#include "platform/animation/Animator.h"
#include "platform/app/Application.h"
#include "platform/app/Screen.h"
#include "platform/editor/Selection.h"
#include "platform/loop/Time.h"
#include "platform/render/RenderSettings.h"
#include "platform/routines/RoutineRunner.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/ScriptComponent.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {

struct RenderCallback {
    int32_t id;
    int32_t order;
    std::function<void()> callback;
};

struct LoopState {
    std::vector<lang::WeakRef<ScriptComponent>> scripts;
    // The scripts not started yet, in the same order: the start passes, twice a frame, look
    // at these only, since a script starts once and never again.
    std::vector<lang::WeakRef<ScriptComponent>> unstarted;
    std::vector<RenderCallback> renderCallbacks;
    int32_t nextRenderId = 1;
};

LoopState& Loop()
{
    // Built on first use, so a caller does not depend on the order in which static objects are
    // initialised.
    static LoopState state;
    return state;
}

template <class F>
void Guarded(F&& callback)
{
    try {
        callback();
    } catch (...) {
        Debug::LogException(lang::CurrentExceptionObject());
    }
}

// The live scripts in the order they were added; dead entries are dropped on the way.
std::vector<lang::Ref<ScriptComponent>> Scripts()
{
    auto& scripts = Loop().scripts;
    std::vector<lang::Ref<ScriptComponent>> out;
    // The strong references keep the scripts alive for the whole pass. A script registered by a
    // callback is not in this copy and is first seen by the next pass.
    out.reserve(scripts.size());
    std::erase_if(scripts, [&](const lang::WeakRef<ScriptComponent>& weak) {
        auto s = weak.lock();
        if (!s || s->IsDestroyed())
            return true;
        out.push_back(std::move(s));
        return false;
    });
    return out;
}

} // namespace

// Friend access to the components' lifecycle state lives in these helpers.
struct EngineAccess {
    static bool Frame(const ScriptComponent& s) { return s.ReceivesFrameCallbacks(); }
    static bool App(const ScriptComponent& s) { return s.ReceivesAppMessages(); }
    static void StartIfDue(ScriptComponent& s)
    {
        // Looked at again just before the call, since an earlier Start in the same pass may have
        // destroyed this script.
        if (s.m_started || !s.m_enabledSignalled || s.IsDestroyed())
            return;
        // Set before the call, so a Start that throws is not tried again in the next pass.
        s.m_started = true;
        Guarded([&] { s.Start(); });
    }
};

namespace {

// Collects first and calls afterwards, because a Start may register new scripts and so grow the
// list being walked. A script not enabled yet stays listed; one started here is dropped by the
// next pass.
void RunStarts()
{
    auto& unstarted = Loop().unstarted;
    std::vector<lang::Ref<ScriptComponent>> due;
    std::erase_if(unstarted, [&](const lang::WeakRef<ScriptComponent>& weak) {
        auto s = weak.lock();
        if (!s || s->IsDestroyed() || s->HasStarted())
            return true;
        due.push_back(std::move(s));
        return false;
    });
    for (auto& s : due)
        EngineAccess::StartIfDue(*s);
}

template <class F>
void ForEachFrameScript(F&& call)
{
    // The test is made right before each call, not when the copy is taken, so what an earlier
    // script did in this pass counts.
    for (auto& s : Scripts())
        if (EngineAccess::Frame(*s))
            Guarded([&] { call(*s); });
}

template <class F>
void ForEachAppScript(F&& call)
{
    for (auto& s : Scripts())
        if (EngineAccess::App(*s))
            Guarded([&] { call(*s); });
}

} // namespace

void Engine::Step(double dt)
{
    SetMainThread();
    if (s_stepping) {
        Debug::LogError(u"Engine::Step was called during a frame step; the call is ignored.");
        return;
    }
    // A quit asked outside a frame (by a call that has returned since) comes first.
    RunPendingQuit();
    s_stepping = true;
    // Callbacks are guarded one by one; this catches what else may fail (out of memory) so
    // that the next frame still runs.
    struct SteppingFlag {
        // Runs as the try block is left, also on an exception, so the flag is already down when
        // the pending quit is looked at; with the flag up that quit would be skipped.
        ~SteppingFlag() { s_stepping = false; }
    };
    try {
        SteppingFlag flag;
        RunFrame(dt);
    } catch (...) {
        // The failure may have come between the begin and end of a fixed step; left open, it would
        // make time and deltaTime go on giving the fixed clock.
        Time::EndFixedStep();
        Debug::LogException(lang::CurrentExceptionObject());
    }
    RunPendingQuit();
}

void Engine::RunPendingQuit()
{
    if (!s_stepping && s_quitRequested.load() && !s_quitDone)
        RunQuit();
}

void Engine::RunFrame(double dt)
{
    Time::BeginFrame(dt);
    RunStarts();
    // A frame may run no fixed step or several. With the default settings the game clock moves at
    // most 1/3 s, which makes 16 or 17 steps of 0.02 s.
    while (Time::NextFixedStepDue()) {
        Time::BeginFixedStep();
        ++s_fixedSteps;
        ForEachFrameScript([](ScriptComponent& s) { s.FixedUpdate(); });
        Time::EndFixedStep();
    }
    RunStarts();
    ForEachFrameScript([](ScriptComponent& s) { s.Update(); });
    RoutineRunner::StepAll();
    Animator::AdvanceAll(Time::deltaTime());
    ForEachFrameScript([](ScriptComponent& s) { s.LateUpdate(); });
    // Works on a copy, so a callback may add or remove callbacks; the change shows from the next
    // frame.
    auto renders = Loop().renderCallbacks;
    for (auto& r : renders)
        if (r.callback)
            Guarded(r.callback);
    Selection::DrawSelectedGizmos();
    ForEachFrameScript([](ScriptComponent& s) { s.OnGUI(); });
    RoutineRunner::StepEndOfFrame();
    EngineObject::ProcessPendingDestroys();
    SceneManager::ProcessPendingLoad();
}

int32_t Engine::AddRenderCallback(std::function<void()> callback, int32_t order)
{
    auto& loop = Loop();
    int32_t id = loop.nextRenderId++;
    // Finds the place after all entries of equal order: with orders 0, 0, 5, a new 0 goes in
    // third.
    auto at = std::upper_bound(loop.renderCallbacks.begin(), loop.renderCallbacks.end(), order,
        [](int32_t o, const RenderCallback& r) { return o < r.order; });
    loop.renderCallbacks.insert(at, { id, order, std::move(callback) });
    return id;
}

void Engine::RemoveRenderCallback(int32_t id)
{
    std::erase_if(Loop().renderCallbacks, [id](const RenderCallback& r) { return r.id == id; });
}

void Engine::SendApplicationPause(bool paused)
{
    ForEachAppScript([paused](ScriptComponent& s) { s.OnApplicationPause(paused); });
    // Does nothing when the message was sent from inside a frame; the end of that Step handles the
    // quit.
    RunPendingQuit();
}

void Engine::SendApplicationFocus(bool focused)
{
    ForEachAppScript([focused](ScriptComponent& s) { s.OnApplicationFocus(focused); });
    RunPendingQuit();
}

void Engine::RequestQuit() { s_quitRequested = true; }

void Engine::RunQuit()
{
    // Set before the messages go out, so a Step or pause message sent from OnApplicationQuit
    // cannot start a second round.
    s_quitDone = true;
    ForEachAppScript([](ScriptComponent& s) { s.OnApplicationQuit(); });
}

void Engine::Shutdown()
{
    // Recorded even if nobody asked, so IsQuitRequested is true from here on.
    s_quitRequested = true;
    if (!s_quitDone)
        RunQuit();
    for (auto& root : SceneManager::AllRootObjects())
        EngineObject::DestroyImmediate(root);
    EngineObject::ClearPendingDestroys();
    RoutineRunner::ResetForTests();
}

void Engine::ResetForTests()
{
    RoutineRunner::ResetForTests();
    EngineObject::ClearPendingDestroys();
    SceneManager::ResetForTests();
    auto& loop = Loop();
    // The counter for render ids is not reset, so an id kept from before cannot remove a later
    // callback.
    loop.scripts.clear();
    loop.unstarted.clear();
    loop.renderCallbacks.clear();
    Time::ResetForTests();
    Application::ResetForTests();
    Screen::ResetForTests();
    RenderSettings::ResetForTests();
    Selection::ResetForTests();
    s_stepping = false;
    s_quitRequested = false;
    s_quitDone = false;
    s_fixedSteps = 0;
}

void Engine::RegisterScript(const lang::Ref<ScriptComponent>& script)
{
    // Nothing checks for repeats: a script must be registered once, or it is called twice in each
    // pass.
    Loop().scripts.push_back(script);
    Loop().unstarted.push_back(script);
}

} // namespace platform
