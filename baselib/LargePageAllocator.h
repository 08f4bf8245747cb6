// An allocator for the base library's large lookup arrays (the hash list's records and
// buckets): blocks of 1 MiB and more are aligned to 2 MiB and offered to the kernel for
// transparent huge pages, so that lookups scattered over megabytes of records rarely miss
// the address-translation caches (on this class of machine a miss there costs more than the
// cache miss itself). Smaller blocks come from operator new. Where huge pages are not
// offered the large blocks are plain aligned blocks. Any thread.
#pragma once

#include <cstddef>

namespace baselib {

namespace detail {
void* AllocateLargeBlock(size_t bytes);
void FreeLargeBlock(void* block, size_t bytes) noexcept;
} // namespace detail

template <class T>
struct LargePageAllocator {
    using value_type = T;

    LargePageAllocator() noexcept = default;
    template <class U>
    LargePageAllocator(const LargePageAllocator<U>&) noexcept {}

    T* allocate(size_t count) { return static_cast<T*>(detail::AllocateLargeBlock(count * sizeof(T))); }
    void deallocate(T* block, size_t count) noexcept { detail::FreeLargeBlock(block, count * sizeof(T)); }

    friend bool operator==(const LargePageAllocator&, const LargePageAllocator&) noexcept { return true; }
};

} // namespace baselib
