/*
 * Keeps the started routines in one shared list and resumes each when its wait is over. Start and
 * StartChild add an entry and run it at once through Resume; StepPhase later walks the list and
 * resumes the entries whose frame, awaited routine or predicate allows it. Finish ends an entry
 * but leaves it in the list, marked done, and Compact drops such entries once no step or resume is
 * in progress. Stopping a routine that is running only sets a flag, which Resume acts on when the
 * coroutine suspends.
 */
#include "platform/routines/RoutineRunner.h"

#include "platform/Log.h"
#include "platform/loop/Time.h"
#include "platform/routines/Waits.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ScriptComponent.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace detail {

// Outlives the coroutine: the handle is emptied when the routine ends, while a RoutineHandle or a
// waiter can still hold the state and read done.
struct RoutineState {
    Routine::Handle handle;
    // Only compared, so a routine can be matched to its component even when the weak owner no
    // longer locks.
    const ScriptComponent* ownerKey = nullptr;
    lang::WeakRef<ScriptComponent> owner;
    bool running = false;
    bool stopRequested = false;
    bool done = false;
};

} // namespace detail

using detail::RoutineState;

namespace {

struct RunnerState {
    std::vector<std::shared_ptr<RoutineState>> entries;
    int depth = 0; // nesting of StepAll and resumes: entries are compacted only at 0
};

RunnerState& Runner()
{
    static RunnerState state;
    return state;
}

bool OwnerCanRun(const RoutineState& s)
{
    auto owner = s.owner.lock();
    if (!owner || owner->IsDestroyed())
        return false;
    auto go = owner->gameObject();
    return go && go->activeInHierarchy();
}

void Compact()
{
    auto& runner = Runner();
    if (runner.depth == 0)
        std::erase_if(runner.entries, [](const auto& s) { return s->done; });
}

// Ends a routine: its frame is destroyed (running its locals' destructors).
void Finish(RoutineState& s)
{
    if (s.done)
        return;
    // Marked done and detached before the destroy: destructors in the frame may call back into the
    // runner, and a second Finish must then return without destroying the frame again.
    s.done = true;
    Routine::Handle h = s.handle;
    s.handle = {};
    if (h)
        h.destroy();
}

std::shared_ptr<RoutineState> Find(const RoutineState* raw)
{
    for (auto& s : Runner().entries)
        if (s.get() == raw)
            return s;
    return nullptr;
}

void Resume(const std::shared_ptr<RoutineState>& s);

// A routine that ended by itself lets the routines waiting on it go on at once.
void ResumeWaitersOf(const std::shared_ptr<RoutineState>& finished)
{
    // A copy, because a resumed waiter can start routines and so grow the list during the walk.
    auto snapshot = Runner().entries;
    for (auto& w : snapshot) {
        if (w->done || w->running || !w->handle || w->handle.promise().waitingOn != finished)
            continue;
        if (!OwnerCanRun(*w)) {
            Finish(*w);
            continue;
        }
        Resume(w);
    }
}

void Resume(const std::shared_ptr<RoutineState>& s)
{
    auto& runner = Runner();
    auto& promise = s->handle.promise();
    promise.keepWaiting = nullptr;
    promise.waitingOn = nullptr;
    ++runner.depth;
    s->running = true;
    s->handle.resume();
    s->running = false;
    std::exception_ptr failure;
    bool ended = false;
    // The handle is still set here: while running is true, Stop and StopAll only raise
    // stopRequested.
    if (s->handle.done()) {
        // Copied out first, as Finish destroys the promise that holds it.
        failure = s->handle.promise().exception;
        ended = true;
        Finish(*s);
    } else if (s->stopRequested) {
        Finish(*s);
    }
    if (failure)
        Debug::LogException(lang::ToExceptionObject(failure));
    // Skipped for a stopped routine; its waiters find it done in a later StepPhase.
    if (ended)
        ResumeWaitersOf(s);
    --runner.depth;
}

} // namespace

RoutineHandle RoutineRunner::Start(const lang::Ref<ScriptComponent>& owner, Routine routine)
{
    if (!routine.IsValid())
        return {};
    auto go = owner ? owner->gameObject() : nullptr;
    if (!owner || owner->IsDestroyed() || !go) {
        Debug::LogError(u"A routine cannot start on a destroyed component.");
        return {};
    }
    if (!go->activeInHierarchy()) {
        Debug::LogError(u"A routine cannot start: the object \"" + go->GetName() + u"\" is inactive.");
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.Release();
    // Must be set before the first Resume: with a null state, a co_await on another routine would
    // run that one to its end by hand.
    state->handle.promise().state = state.get();
    state->ownerKey = owner.get();
    state->owner = owner;
    Runner().entries.push_back(state);
    Resume(state);
    Compact();
    return RoutineHandle(state);
}

bool RoutineRunner::StartChild(Routine::Handle parent, Routine::Handle child)
{
    auto parentState = Find(parent.promise().state);
    auto owner = parentState ? parentState->owner.lock() : nullptr;
    if (!parentState || !owner || !OwnerCanRun(*parentState)) {
        child.destroy();
        // A parent whose owner went away ends at this suspension.
        return parentState && parentState->stopRequested;
    }
    auto state = std::make_shared<RoutineState>();
    state->handle = child;
    child.promise().state = state.get();
    state->ownerKey = owner.get();
    state->owner = owner;
    Runner().entries.push_back(state);
    Resume(state);
    // True leaves the parent suspended, so that the Resume it is running in sees the stop and ends
    // it.
    if (parentState->stopRequested)
        return true;
    if (state->done)
        return false; // the child ended at once: the parent goes straight on
    // With -1 no frame holds the parent back, so it can go on in the frame the child ends.
    parent.promise().Wait(-1, nullptr);
    parent.promise().waitingOn = state;
    return true;
}

void RoutineRunner::Stop(const RoutineHandle& handle, const ScriptComponent* owner)
{
    auto& s = handle.m_state;
    if (!s || s->done || (owner && s->ownerKey != owner))
        return;
    if (s->running)
        s->stopRequested = true;
    else
        Finish(*s);
    Compact();
}

bool RoutineRunner::ResumeNow(const RoutineHandle& handle)
{
    const auto& s = handle.m_state;
    if (!s || s->done || s->running || !s->handle || s->handle.promise().waitingOn || !OwnerCanRun(*s))
        return false;
    Resume(s);
    Compact();
    return true;
}

void RoutineRunner::StopAll(const ScriptComponent& owner)
{
    // Most deactivations stop nothing: the list is copied only when a routine of the owner runs.
    const auto& entries = Runner().entries;
    if (std::none_of(entries.begin(), entries.end(), [&](const auto& s) { return s->ownerKey == &owner && !s->done; })) {
        Compact();
        return;
    }
    // Finish runs destructors that may start or stop routines, so the walk uses a copy.
    auto snapshot = entries;
    for (auto& s : snapshot) {
        if (s->ownerKey != &owner || s->done)
            continue;
        if (s->running)
            s->stopRequested = true;
        else
            Finish(*s);
    }
    Compact();
}

namespace {

// One phase of the frame: the routines whose wait belongs to it (the end phase or the routine phase).
void StepPhase(bool endOfFrame)
{
    auto& runner = Runner();
    ++runner.depth;
    int64_t frame = Time::frameCount();
    // Entries added during the pass lie beyond count and wait for a later one. The raised depth
    // prevents erasing, so indices stay put.
    size_t count = runner.entries.size();
    for (size_t i = 0; i < count && i < runner.entries.size(); ++i) {
        auto s = runner.entries[i];
        if (s->done || s->running || !s->handle)
            continue;
        if (!OwnerCanRun(*s)) {
            Finish(*s);
            continue;
        }
        auto& promise = s->handle.promise();
        // A NextFrame wait made in frame 10 stores 10, so it is passed over in frame 10 and due in
        // 11. An end-of-frame wait made in frame 10 stores 9 and is due in that frame's end phase.
        if (promise.atEndOfFrame != endOfFrame || frame <= promise.resumeAfterFrame)
            continue;
        if (promise.waitingOn) {
            if (!promise.waitingOn->done)
                continue;
        } else if (promise.keepWaiting) {
            bool keep;
            try {
                keep = promise.keepWaiting();
            } catch (...) {
                Finish(*s);
                Debug::LogException(lang::CurrentExceptionObject());
                continue;
            }
            if (keep)
                continue;
        }
        Resume(s);
    }
    --runner.depth;
    Compact();
}

} // namespace

void RoutineRunner::StepAll() { StepPhase(false); }

void RoutineRunner::StepEndOfFrame() { StepPhase(true); }

int32_t RoutineRunner::RunningCount()
{
    // Ended entries may still be in the list until it is compacted, so its size would count too
    // many.
    return static_cast<int32_t>(std::count_if(Runner().entries.begin(), Runner().entries.end(), [](const auto& s) { return !s->done; }));
}

int32_t RoutineRunner::RunningCount(const ScriptComponent& owner)
{
    return static_cast<int32_t>(std::count_if(Runner().entries.begin(), Runner().entries.end(),
        [&](const auto& s) { return !s->done && s->ownerKey == &owner; }));
}

void RoutineRunner::ResetForTests()
{
    auto& runner = Runner();
    // Moved out first, so that destructors run by Finish do not change the list being walked.
    auto entries = std::move(runner.entries);
    runner.entries.clear();
    for (auto& s : entries)
        Finish(*s);
    runner.depth = 0;
}

} // namespace platform

namespace platform::detail {

bool RoutineStateDone(const RoutineState* state) { return state->done; }

} // namespace platform::detail
