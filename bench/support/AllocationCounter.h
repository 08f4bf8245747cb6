// Counts the program's heap allocations, so a benchmark can report allocations per operation.
// Include it in exactly one file of a benchmark program: it replaces the global operator new.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace benchsupport {

inline std::atomic<int64_t> g_allocations { 0 };

inline int64_t Allocations() { return g_allocations.load(std::memory_order_relaxed); }

} // namespace benchsupport

void* operator new(size_t size)
{
    benchsupport::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
