// A one-byte spin lock guarding one slot of a store, so that a lookup on one thread is safe
// beside a store or release of the same slot on another. Held only for a copy of the slot;
// nothing is called while it is held. Any thread.
#pragma once

#include <atomic>
#include <cstdint>

namespace bindings {

class SlotLock {
public:
    void lock() noexcept
    {
        while (m_flag.exchange(1, std::memory_order_acquire) != 0)
            while (m_flag.load(std::memory_order_relaxed) != 0) {
            }
    }
    void unlock() noexcept { m_flag.store(0, std::memory_order_release); }

private:
    std::atomic<uint8_t> m_flag{ 0 };
};

} // namespace bindings
