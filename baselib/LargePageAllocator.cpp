/*
 * Serves small blocks from operator new and large ones from aligned_alloc, with the byte count
 * alone deciding which of the two applies.
 */
#include "baselib/LargePageAllocator.h"

#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace baselib::detail {

namespace {

constexpr size_t kLargeBlock = size_t(1) << 20;
constexpr size_t kHugePage = size_t(2) << 20;

// Rounds up to whole 2 MiB units, as aligned_alloc wants a multiple of the alignment: 3 MiB
// becomes 4 MiB.
size_t Rounded(size_t bytes) { return (bytes + kHugePage - 1) / kHugePage * kHugePage; }

} // namespace

void* AllocateLargeBlock(size_t bytes)
{
    if (bytes < kLargeBlock)
        return ::operator new(bytes);
    // Keeps the addition in Rounded from wrapping to a small size.
    if (bytes > SIZE_MAX - kHugePage)
        throw std::bad_alloc();
    void* block = std::aligned_alloc(kHugePage, Rounded(bytes));
    if (block == nullptr)
        throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Advice only: where the kernel declines, the block keeps ordinary pages.
    madvise(block, Rounded(bytes), MADV_HUGEPAGE);
#endif
    return block;
}

// Pass the byte count used to allocate: it selects the matching release call, and mixing the two
// is undefined.
void FreeLargeBlock(void* block, size_t bytes) noexcept
{
    if (bytes < kLargeBlock)
        ::operator delete(block);
    else
        std::free(block);
}

} // namespace baselib::detail
