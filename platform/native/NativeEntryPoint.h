// A typed import of one exported C function of a native library (the native core unless
// another library is given). The address is looked up by the symbol's exact name at the first
// call and remembered for every later call; a failed lookup is not remembered, so each call
// tries again and raises DllNotFoundException or EntryPointNotFoundException to its caller.
// ResetForTests of NativeLibrary makes every entry point forget its address.
// Threads: the host calls its imports from the main thread; the remembered address is atomic
// and the lookup is idempotent, so a first call from another thread (the binding layer's
// exception entries) is safe too. Constant-initialisable, so entry points may be globals.
#pragma once

#include "platform/LogBuffer.h"
#include "platform/native/NativeLibrary.h"

#include <atomic>
#include <cstdint>

namespace platform {

template <class Signature>
class NativeEntryPoint;

template <class R, class... Args>
class NativeEntryPoint<R(Args...)> {
public:
    using Function = R (*)(Args...);

    constexpr explicit NativeEntryPoint(const char* symbol, NativeLibrary* library = nullptr)
        : m_symbol(symbol), m_library(library) {}
    NativeEntryPoint(const NativeEntryPoint&) = delete;
    NativeEntryPoint& operator=(const NativeEntryPoint&) = delete;

    // The log's waiting lines go out first, so they never follow what the call writes.
    R operator()(Args... args) const
    {
        Function function = Resolve();
        LogBuffer::FlushIfPending();
        return function(args...);
    }

    // The function's address, looked up if not yet remembered; raises when it cannot be found.
    Function Resolve() const
    {
        if (Function known = Remembered())
            return known;
        uint64_t generation = NativeLibrary::Generation();
        void* address = Library().Lookup(m_symbol);
        Remember(address, generation);
        return reinterpret_cast<Function>(address);
    }

    // The same without raising: null when the library or the symbol is missing.
    Function TryResolve() const noexcept
    {
        if (Function known = Remembered())
            return known;
        uint64_t generation = NativeLibrary::Generation();
        void* address = Library().TryLookup(m_symbol);
        if (address != nullptr)
            Remember(address, generation);
        return reinterpret_cast<Function>(address);
    }

    bool IsResolved() const noexcept { return Remembered() != nullptr; }
    const char* Symbol() const noexcept { return m_symbol; }

private:
    NativeLibrary& Library() const { return m_library != nullptr ? *m_library : NativeLibrary::Core(); }

    Function Remembered() const noexcept
    {
        if (m_generation.load(std::memory_order_acquire) != NativeLibrary::Generation())
            return nullptr;
        return reinterpret_cast<Function>(m_address.load(std::memory_order_relaxed));
    }

    // The address is published before its generation, so whoever sees the generation sees
    // the address that belongs to it.
    void Remember(void* address, uint64_t generation) const noexcept
    {
        m_address.store(address, std::memory_order_relaxed);
        m_generation.store(generation, std::memory_order_release);
    }

    const char* m_symbol;
    NativeLibrary* m_library;
    mutable std::atomic<void*> m_address{ nullptr };
    mutable std::atomic<uint64_t> m_generation{ 0 };
};

} // namespace platform
