// The things a routine can co_await: the next frame, the end of this frame, game seconds (scaled), real seconds,
// a predicate turning true (WaitUntil) or false (WaitWhile), or an object's KeepWaiting()
// turning false (WaitFor). Every wait lasts at least until the next frame's routine phase.
// A predicate that throws ends the routine, logged like any routine exception.
// Main thread only.
#pragma once

#include "lang/Cast.h"
#include "platform/routines/Routine.h"

#include <functional>

namespace platform {

struct WaitForFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// co_await NextFrame(): one frame.
inline WaitForFrame NextFrame() { return {}; }

// Resumes at the end of the current frame, after the cameras have rendered and the GUI step
// has run (a routine that waits in that end phase goes on at the next frame's end).
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes once game time (Time::time) has moved on by `seconds` from the moment of waiting.
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
    float seconds;
};

// Resumes once real time (Time::realtimeSinceStartup) has moved on by `seconds`.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
    float seconds;
};

struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
    std::function<bool()> predicate;
};

struct WaitWhile {
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
    std::function<bool()> predicate;
};

// Waits on anything held by Ref whose KeepWaiting() (or keepWaiting()) says whether to go
// on waiting: a WaitCondition, or any type with that method. A null object does not wait
// beyond the next frame.
template <class T>
WaitWhile WaitFor(lang::Ref<T> object)
{
    return WaitWhile([object = std::move(object)]() -> bool {
        if (!object)
            return false;
        if constexpr (requires { object->KeepWaiting(); })
            return object->KeepWaiting();
        else
            return object->keepWaiting();
    });
}

} // namespace platform
