// The three entry points of the native core that the binding layer calls: Init, which hands
// the binding table over, and the two through which a failing binding entry reports its
// exception. Each is looked up by name in the native core library at its first call and
// remembered; a missing library or entry point raises the loader's exception, which names both.
// Threads: Init on the main thread; the two reports from any thread that runs an entry.
#pragma once

#include <cstdint>

namespace bindings {

class NativeImports {
public:
    static void Init(void* memory, int32_t memorySize, uint8_t initMode);
    static void SetManagedException(int32_t exceptionHandle);
    static void SetManagedExceptionSystemNullReferenceException(int32_t exceptionHandle);
};

} // namespace bindings
