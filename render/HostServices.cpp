/*
 * Copies bytes into malloc memory that the caller owns until it hands the address to
 * ReleaseBuffer, which frees it.
 */
#include "render/HostServices.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace render {

void* HostServices::SetPinnedBuffer(const uint8_t* bytes, size_t size)
{
    if (size == 0)
        return nullptr;
    void* address = std::malloc(size);
    if (!address)
        throw std::bad_alloc();
    // With null bytes the block is still allocated, its contents uninitialised.
    if (bytes)
        std::memcpy(address, bytes, size);
    return address;
}

void HostServices::ReleaseBuffer(void* address) { std::free(address); }

} // namespace render
