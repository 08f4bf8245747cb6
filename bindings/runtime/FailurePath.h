// The one failure path of every binding entry. A failure caught in an entry is logged at the
// exception level, its exception object is stored under a new object handle (0 when the store
// is full) and reported to the native core: through the null-reference entry for a null
// reference, through the general entry for anything else. Nothing escapes to the native core.
// Threads: any.
#pragma once

#include <cstdint>
#include <exception>
#include <type_traits>
#include <utility>

namespace bindings {

// Reports a caught failure; never throws.
void ReportFailure(std::exception_ptr caught) noexcept;

// Runs `body`; on any failure reports it, runs `onFailure` (zeroes the outputs) and returns
// the zero of R. The only place where the bindings catch.
template <class R, class Body, class OnFailure>
R Guarded(Body&& body, OnFailure&& onFailure) noexcept
{
    try {
        return std::forward<Body>(body)();
    } catch (...) {
        ReportFailure(std::current_exception());
        onFailure();
        if constexpr (!std::is_void_v<R>)
            return R{};
    }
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
