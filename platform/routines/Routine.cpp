#include "platform/routines/Routine.h"

#include "platform/loop/Time.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/routines/RoutineRunner.h"
#include "platform/routines/Waits.h"

namespace platform {

// The routine state's layout is private to the runner.
namespace detail {
bool RoutineStateDone(const RoutineState* state);
}

void Routine::promise_type::Wait(int64_t afterFrame, std::function<bool()> keep)
{
    resumeAfterFrame = afterFrame;
    atEndOfFrame = false;
    keepWaiting = std::move(keep);
    waitingOn = nullptr;
}

Routine& Routine::operator=(Routine&& other) noexcept
{
    if (this != &other) {
        if (m_handle)
            m_handle.destroy();
        m_handle = other.m_handle;
        other.m_handle = {};
    }
    return *this;
}

Routine::~Routine()
{
    if (m_handle)
        m_handle.destroy();
}

Routine::Handle Routine::Release()
{
    Handle h = m_handle;
    m_handle = {};
    return h;
}

bool Routine::MoveNext()
{
    if (!m_handle)
        return false;
    m_handle.resume();
    if (!m_handle.done())
        return true;
    const std::exception_ptr failure = m_handle.promise().exception;
    m_handle.destroy();
    m_handle = {};
    if (failure)
        std::rethrow_exception(failure);
    return false;
}

Routine::ChildAwaiter::~ChildAwaiter()
{
    if (child)
        child.destroy();
}

bool Routine::ChildAwaiter::await_suspend(Handle parent)
{
    Handle c = child;
    child = {};
    if (parent.promise().state == nullptr) {
        // The parent is driven by hand: the child runs to its end now, and a failure of the
        // child is raised at the parent's co_await.
        Routine(c).RunToEnd();
        return false;
    }
    return RoutineRunner::StartChild(parent, c);
}

bool RoutineHandle::IsRunning() const { return m_state && !detail::RoutineStateDone(m_state.get()); }

bool RoutineHandle::Awaiter::await_ready() const noexcept { return !state || detail::RoutineStateDone(state.get()); }

void RoutineHandle::Awaiter::await_suspend(Routine::Handle waiter) const
{
    waiter.promise().Wait(-1, nullptr);
    waiter.promise().waitingOn = state;
}

void WaitForFrame::await_suspend(Routine::Handle h) const { h.promise().Wait(Time::frameCount(), nullptr); }

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const
{
    // Due in this frame's end phase already.
    h.promise().Wait(Time::frameCount() - 1, nullptr);
    h.promise().atEndOfFrame = true;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const
{
    // A wait due within a hair of the frame time counts as due: float step sums drift.
    double target = Time::timeAsDouble() + seconds - 1e-7;
    h.promise().Wait(Time::frameCount(), [target] { return Time::timeAsDouble() < target; });
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const
{
    double target = Time::realtimeSinceStartupAsDouble() + seconds - 1e-7;
    h.promise().Wait(Time::frameCount(), [target] { return Time::realtimeSinceStartupAsDouble() < target; });
}

void WaitUntil::await_suspend(Routine::Handle h) const
{
    h.promise().Wait(Time::frameCount(), [p = predicate] { return p && !p(); });
}

void WaitWhile::await_suspend(Routine::Handle h) const
{
    h.promise().Wait(Time::frameCount(), [p = predicate] { return p && p(); });
}

} // namespace platform
