#include "bindings/runtime/Bindings.h"

#include "bindings/runtime/BindingParts.h"
#include "bindings/runtime/NativeImports.h"
#include "bindings/runtime/ObjectStore.h"
#include "bindings/runtime/StructStoreRegistry.h"
#include "lang/TextCodec.h"
#include "platform/Log.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace bindings {

using lang::Ref;

namespace {

struct State {
    std::mutex exceptionLock; // guards the recorded exception against a report from another thread
    Ref<lang::Exception> unhandledCppException;
    uint8_t* memory = nullptr;
    int32_t memorySize = 0;
    std::mutex destroyQueueLockObj;
    std::vector<Bindings::DestroyEntry> destroyQueue;
    int32_t destroyQueueCount = 0;
    int32_t destroyQueueCapacity = 0;
};

State& S()
{
    static State* state = new State(); // the table's callers may outlive static destruction
    return *state;
}

template <class F>
void WriteAddress(uint8_t* memory, int32_t offset, F* function)
{
    void* address = reinterpret_cast<void*>(function);
    std::memcpy(memory + offset, &address, sizeof address);
}

} // namespace

void Bindings::Open(int32_t memorySize)
{
    // Refused before anything changes: the table must fit, and the block must exist.
    if (memorySize < kTableBytes)
        lang::Throw<lang::ArgumentOutOfRangeException>(u"Bindings.Open: the block of " + lang::text::WidenAscii(std::to_string(memorySize))
                                                       + u" bytes is smaller than the binding table (80220 bytes)");
    auto* memory = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(memorySize)));
    if (!memory)
        lang::Throw<lang::OutOfMemoryException>(u"Bindings.Open: the block of " + lang::text::WidenAscii(std::to_string(memorySize))
                                                + u" bytes cannot be allocated");

    ObjectStore::Init(kObjectCapacity);
    StructStoreRegistry::InitAll(kStructCapacity);

    State& s = S();
    s.memorySize = memorySize;
    s.memory = memory;
    {
        std::lock_guard lock(s.destroyQueueLockObj);
        s.destroyQueueCapacity = 128;
        s.destroyQueue.assign(128, DestroyEntry{});
        s.destroyQueueCount = 0;
    }
    OpenPlugin(InitMode::FirstBoot);
}

void Bindings::OpenPlugin(InitMode initMode)
{
    State& s = S();
    uint8_t* memory = s.memory;
    WriteAddress(memory, 0, &ReleaseObject);
    WriteAddress(memory, 8, &StringNew);
    WriteAddress(memory, 16, &SetException);
    WriteAddress(memory, 24, &ArrayGetLength);
    WriteAddress(memory, 32, &EnumerableGetEnumerator);
    int32_t curMemory = 40;
    curMemory = BindingsPart0::InitCalls(memory, curMemory);
    curMemory = BindingsPart1::InitCalls(memory, curMemory);
    curMemory = BindingsPart2::InitCalls(memory, curMemory);
    curMemory = BindingsPart3::InitCalls(memory, curMemory);
    curMemory = BindingsPart4::InitCalls(memory, curMemory);
    curMemory = BindingsPart5::InitCalls(memory, curMemory);
    curMemory = BindingsPart6::InitCalls(memory, curMemory);
    curMemory = BindingsPart7::InitCalls(memory, curMemory);
    curMemory = BindingsPart8::InitCalls(memory, curMemory);
    curMemory = BindingsPart9::InitCalls(memory, curMemory);
    curMemory = BindingsPart10::InitCalls(memory, curMemory);
    curMemory = BindingsPart11::InitCalls(memory, curMemory);
    curMemory = BindingsPart12::InitCalls(memory, curMemory);
    curMemory = BindingsPart13::InitCalls(memory, curMemory);
    curMemory = BindingsPart14::InitCalls(memory, curMemory);
    (void)curMemory; // 80220: Open has made sure the block holds it

    platform::Debug::Log(u"OpenPlugin Init");
    NativeImports::Init(memory, s.memorySize, static_cast<uint8_t>(initMode));

    Ref<lang::Exception> reported;
    {
        std::lock_guard lock(s.exceptionLock);
        reported = std::move(s.unhandledCppException);
        s.unhandledCppException = nullptr;
    }
    if (reported)
        lang::Throw<lang::Exception>(u"Unhandled C++ exception in Init", reported);
    platform::Debug::Log(u"OpenPlugin OUT");
}

void Bindings::Close()
{
    platform::Debug::Log(u"Bindings.Close Start");
    ClosePlugin();
    State& s = S();
    std::free(s.memory);
    s.memory = nullptr;
    platform::Debug::Log(u"Bindings.Close End");
}

void Bindings::ClosePlugin()
{
    platform::Debug::Log(u"Bindings.ClosePlugin 1");
}

void Bindings::QueueDestroy(DestroyFunction function, int32_t cppHandle)
{
    State& s = S();
    std::lock_guard lock(s.destroyQueueLockObj);
    if (s.destroyQueueCount == s.destroyQueueCapacity) {
        int32_t capacity = s.destroyQueueCount == 0 ? 128 : s.destroyQueueCount * 2;
        s.destroyQueue.resize(static_cast<size_t>(capacity));
        s.destroyQueueCapacity = capacity;
    }
    s.destroyQueue[static_cast<size_t>(s.destroyQueueCount++)] = DestroyEntry(function, cppHandle);
}

void Bindings::DestroyAll()
{
    State& s = S();
    std::lock_guard lock(s.destroyQueueLockObj);
    s.destroyQueueCount = 0;
}

void Bindings::Update() { DestroyAll(); }

int32_t Bindings::DestroyQueueCount()
{
    std::lock_guard lock(S().destroyQueueLockObj);
    return S().destroyQueueCount;
}

int32_t Bindings::DestroyQueueCapacity()
{
    std::lock_guard lock(S().destroyQueueLockObj);
    return S().destroyQueueCapacity;
}

std::vector<Bindings::DestroyEntry> Bindings::DestroyQueueEntries()
{
    State& s = S();
    std::lock_guard lock(s.destroyQueueLockObj);
    return { s.destroyQueue.begin(), s.destroyQueue.begin() + s.destroyQueueCount };
}

int32_t Bindings::StoreStruct(const Ref<lang::Object>& boxedValue)
{
    return StructStoreRegistry::StoreBoxed(boxedValue);
}

uint8_t* Bindings::Memory() { return S().memory; }
int32_t Bindings::MemorySize() { return S().memorySize; }

Ref<lang::Exception> Bindings::UnhandledCppException()
{
    std::lock_guard lock(S().exceptionLock);
    return S().unhandledCppException;
}

void Bindings::SetUnhandledCppException(Ref<lang::Exception> exception)
{
    Ref<lang::Exception> previous;
    {
        std::lock_guard lock(S().exceptionLock);
        previous = std::exchange(S().unhandledCppException, std::move(exception));
    }
}

} // namespace bindings
