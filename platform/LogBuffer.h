// The buffer between the log and standard error. Lines wait in it and leave in order, in one
// write per flush: at the end of every error, assertion or exception line, before every call
// into the native core (imports and the core's callbacks) and every return of a binding entry
// to it, when it grows large, at exit and when the process aborts. So no line is lost and none
// comes out after output the native core writes later. After exit has begun, lines are written
// as they come. Any thread; the buffer has its own lock, held only while a line is appended or
// the buffer written.
#pragma once

#include <atomic>

namespace platform {

class LogBuffer {
public:
    // Writes the lines that wait, if any: cheap when nothing waits.
    static void FlushIfPending() noexcept
    {
        if (s_pending.load(std::memory_order_relaxed))
            Flush();
    }
    // Writes the lines that wait.
    static void Flush() noexcept;

    // Set while lines wait; only the log changes it.
    static inline std::atomic<bool> s_pending{ false };
};

} // namespace platform
