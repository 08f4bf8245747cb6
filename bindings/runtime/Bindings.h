// The host side of the binding layer. Open sizes the object store and the 96 struct stores,
// allocates the block that holds the binding table, writes the table (five core callbacks,
// the object capacity, then the 10,022 wrapper addresses at their fixed indices) and hands it
// to the native core's Init. A failure that the native core reports through SetException while
// Init runs makes Open fail with "Unhandled C++ exception in Init". Close frees the block.
// A block smaller than the table, or one that cannot be allocated, is refused before anything
// is written.
//
// Threads: Open and Close on the main thread. The table's entries may be called from any
// thread. Limits: the block is not cleared; the bytes behind the table belong to the native core.
#pragma once

#include "lang/Exception.h"

#include <cstdint>
#include <mutex>
#include <vector>

namespace bindings {

inline constexpr int32_t kObjectCapacity = 10000;
inline constexpr int32_t kStructCapacity = 500;
inline constexpr int32_t kEntryCount = 10027;
inline constexpr int32_t kCoreCallbackCount = 5;
inline constexpr int32_t kTableBytes = 80220;
inline constexpr int32_t kDefaultBlockSize = 16777216;

// Byte offset of entry `index` in the table: 8·i for the callbacks, 8·i + 4 after the capacity.
constexpr int32_t EntryOffset(int32_t index) { return index < kCoreCallbackCount ? 8 * index : 8 * index + 4; }

class Bindings {
public:
    enum class InitMode : uint8_t { FirstBoot = 0, Reload = 1 };
    enum class DestroyFunction : int32_t {};
    struct DestroyEntry {
        DestroyEntry() = default;
        DestroyEntry(DestroyFunction function, int32_t cppHandle) : Function(function), CppHandle(cppHandle) {}
        DestroyFunction Function{};
        int32_t CppHandle = 0;
    };

    static void Open(int32_t memorySize);
    static void OpenPlugin(InitMode initMode);
    static void Close();
    static void ClosePlugin();

    static void QueueDestroy(DestroyFunction function, int32_t cppHandle);
    static void DestroyAll();
    static void Update();
    static int32_t DestroyQueueCount();
    static int32_t DestroyQueueCapacity();
    static std::vector<DestroyEntry> DestroyQueueEntries();

    // A new struct handle for a copy of a boxed value of a struct-store type known at run time;
    // ArgumentException for a value of any other type, NullReferenceException for null.
    static int32_t StoreStruct(const lang::Ref<lang::Object>& boxedValue);

    static uint8_t* Memory();
    static int32_t MemorySize();
    // The exception the native core last reported through SetException (null if none).
    static lang::Ref<lang::Exception> UnhandledCppException();
    static void SetUnhandledCppException(lang::Ref<lang::Exception> exception);

    // The five core callbacks, in C-callable form. None lets a failure escape: a failure takes
    // the entries' failure path and the result is 0.
    static void ReleaseObject(int32_t handle) noexcept;
    static int32_t StringNew(const char* text) noexcept;
    static void SetException(int32_t handle) noexcept;
    static int32_t ArrayGetLength(int32_t handle) noexcept;
    static int32_t EnumerableGetEnumerator(int32_t handle) noexcept;
};

} // namespace bindings
