// A resumable routine: a C++20 coroutine returning Routine, started on a script component
// with StartCoroutine and stepped by the frame loop on the main thread. It runs at once up
// to its first co_await; each wait then lasts at least until the next frame's routine phase
// (after Update, before LateUpdate), or its end (WaitForEndOfFrame). Awaitables are in Waits.h; `co_await OtherRoutine()`
// runs another routine to its end first (the caller goes on in the same frame the other
// ends). A Routine that is never started is simply dropped. An exception escaping the
// routine is logged and ends that routine only. A coroutine lambda's captures live in the
// lambda object, not in the routine: pass what the routine keeps using as parameters (they
// are copied into it), or keep the lambda alive. Main thread only.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace platform {

namespace detail {
struct RoutineState;
}

class Routine {
public:
    struct promise_type {
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }

        // Sets the wait: resume after frame `afterFrame` once keepWaiting (if any) is false.
        void Wait(int64_t afterFrame, std::function<bool()> keep);

        // The current wait, set by the awaitables and read by the runner.
        int64_t resumeAfterFrame = 0;
        bool atEndOfFrame = false; // resumes in the frame's end phase, not its routine phase
        std::function<bool()> keepWaiting;
        std::shared_ptr<detail::RoutineState> waitingOn;
        detail::RoutineState* state = nullptr;
        std::exception_ptr exception;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : m_handle(other.m_handle) { other.m_handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool IsValid() const { return static_cast<bool>(m_handle); }
    // Hands the coroutine over (to the runner); this Routine becomes empty.
    Handle Release();

    // Driving by hand, for callers that run a routine inside their own call: runs it up to its
    // next wait, without waiting for what it waits on; false once it has ended (also for an
    // empty or handed-over routine). An exception escaping the routine ends it and is raised
    // here. A routine awaited by one driven by hand runs to its end within that step.
    bool MoveNext();
    // MoveNext until the routine has ended.
    void RunToEnd()
    {
        while (MoveNext()) {
        }
    }

    // co_await on a routine runs it as a child of the awaiting one.
    struct ChildAwaiter {
        Handle child;
        ~ChildAwaiter();
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter { Release() }; }

private:
    explicit Routine(Handle handle) : m_handle(handle) {}
    Handle m_handle;
};

} // namespace platform
