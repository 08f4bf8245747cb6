// The one failure path of every binding entry. A failure caught in an entry is logged at the
// exception level, its exception object is stored under a new object handle (0 when the store
// is full) and reported to the native core: through the null-reference entry for a null
// reference, through the general entry for anything else. Nothing escapes to the native core.
// Failures the wrapper detects itself (an empty handle, a null instance, a wrong type) bring
// their exception object here without a C++ throw; a caught C++ exception is mapped by type
// (lang::Catching). Before an entry returns, the log's waiting lines go out (LogBuffer.h).
// Threads: any.
#pragma once

#include "lang/Exception.h"
#include "platform/LogBuffer.h"

#include <cstdint>
#include <exception>
#include <type_traits>
#include <utility>

namespace bindings {

// Reports a failure with its exception object (null: memory ran out making it); never throws.
void ReportFailure(lang::Ref<lang::Exception> exception) noexcept;
// Reports a caught failure; never throws.
void ReportFailure(std::exception_ptr caught) noexcept;

// Reports the failure, runs `onFailure` (zeroes the outputs) and gives the zero of R. Kept out
// of line, so that an entry's own path stays short.
template <class R, class OnFailure>
[[gnu::noinline, gnu::cold]] R Fail(lang::Ref<lang::Exception> exception, OnFailure& onFailure) noexcept
{
    ReportFailure(std::move(exception));
    onFailure();
    if constexpr (!std::is_void_v<R>)
        return R{};
}

// Runs `body`; on any failure reports it, runs `onFailure` (zeroes the outputs) and returns
// the zero of R. The only place where the bindings catch.
template <class R, class Body, class OnFailure>
R Guarded(Body&& body, OnFailure&& onFailure) noexcept
{
    struct FlushOnReturn {
        ~FlushOnReturn() { platform::LogBuffer::FlushIfPending(); }
    } flushOnReturn;
    return lang::Catching(std::forward<Body>(body),
                          [&](lang::Ref<lang::Exception> exception) noexcept -> R { return Fail<R>(std::move(exception), onFailure); });
}

template <class R, class Body>
R Guarded(Body&& body) noexcept
{
    return Guarded<R>(std::forward<Body>(body), [] {});
}

// The body of a slot whose operation this host does not provide: a not-implemented failure
// naming the entry, reported like any other, and the zero result.
void ReportNotProvided(int32_t index) noexcept;

template <class R>
R NotProvided(int32_t index) noexcept
{
    ReportNotProvided(index);
    if constexpr (!std::is_void_v<R>)
        return R{};
}

} // namespace bindings
