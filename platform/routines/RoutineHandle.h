// The handle of a started routine, returned by StartCoroutine: tells whether the routine
// is still running, stops it through StopCoroutine, and can be awaited by another routine
// (which then goes on when this one ends or is stopped). An empty handle (routine not
// started) is never running and awaiting it does not wait. Main thread only.
#pragma once

#include "platform/routines/Routine.h"

#include <memory>

namespace platform {

class RoutineHandle {
public:
    RoutineHandle() = default;

    bool IsValid() const { return static_cast<bool>(m_state); }
    bool IsRunning() const;

    struct Awaiter {
        std::shared_ptr<detail::RoutineState> state;
        bool await_ready() const noexcept;
        void await_suspend(Routine::Handle waiter) const;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter { m_state }; }

    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) { return a.m_state == b.m_state; }

private:
    friend class RoutineRunner;
    explicit RoutineHandle(std::shared_ptr<detail::RoutineState> state) : m_state(std::move(state)) {}
    std::shared_ptr<detail::RoutineState> m_state;
};

} // namespace platform
