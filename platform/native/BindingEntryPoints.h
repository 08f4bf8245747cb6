// The three entry points of the native core that belong to the binding layer: Init receives
// the binding table, and the two exception entries receive the object handle of an exception
// that a binding wrapper caught. Same rules as every import (NativeEntryPoint): looked up at
// the first call, remembered, a missing library or symbol raises at every call.
// Threads: Init runs on the main thread; the exception entries may be called from any thread
// of the native core (a wrapper runs on the thread that called it). Callers that must not
// raise (a wrapper's failure path) use the Try forms, which report false when the entry
// cannot be found.
#pragma once

#include "platform/native/NativeEntryPoint.h"

#include <cstdint>

namespace platform {

class BindingEntryPoints {
public:
    static void Init(void* memory, int32_t size, uint8_t mode) { s_init(memory, size, mode); }
    static void _SetManagedException(int32_t handle) { s_setManagedException(handle); }
    static void _SetManagedExceptionSystemNullReferenceException(int32_t handle)
    {
        s_setManagedExceptionSystemNullReferenceException(handle);
    }

    static bool TrySetManagedException(int32_t handle) noexcept { return TryCall(s_setManagedException, handle); }
    static bool TrySetManagedExceptionSystemNullReferenceException(int32_t handle) noexcept
    {
        return TryCall(s_setManagedExceptionSystemNullReferenceException, handle);
    }

private:
    template <class Entry>
    static bool TryCall(const Entry& entry, int32_t handle) noexcept
    {
        auto function = entry.TryResolve();
        if (function == nullptr)
            return false;
        LogBuffer::FlushIfPending();
        function(handle);
        return true;
    }

    static inline constinit NativeEntryPoint<void(void*, int32_t, uint8_t)> s_init{ "Init" };
    static inline constinit NativeEntryPoint<void(int32_t)> s_setManagedException{ "_SetManagedException" };
    static inline constinit NativeEntryPoint<void(int32_t)> s_setManagedExceptionSystemNullReferenceException{
        "_SetManagedExceptionSystemNullReferenceException"
    };
};

} // namespace platform
