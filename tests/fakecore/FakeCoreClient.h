// Test-side access to the fake native core. The constructor points the host's core loader at
// a folder (the full fake core by default), makes it forget earlier loads and remembered
// entry points, loads the library found there through platform::NativeLibrary and binds the
// control API by symbol lookup, so the test and the host share one loaded instance; then it
// clears the records. Main thread of a test; one client at a time.
#pragma once

#include "platform/native/NativeLibrary.h"
#include "tests/fakecore/FakeCore.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fakecore {

class FakeCoreClient {
public:
    explicit FakeCoreClient(std::string folder = FAKECORE_DIR)
    {
        platform::NativeLibrary::ResetForTests(std::move(folder));
        Bind(m_reset, "FakeCore_Reset");
        Bind(m_setInitHook, "FakeCore_SetInitHook");
        Bind(m_setCallHook, "FakeCore_SetCallHook");
        Bind(m_callCount, "FakeCore_CallCount");
        Bind(m_callName, "FakeCore_CallName");
        Bind(m_callText, "FakeCore_CallText");
        Bind(m_callIntCount, "FakeCore_CallIntCount");
        Bind(m_callInt, "FakeCore_CallInt");
        Bind(m_callFloatCount, "FakeCore_CallFloatCount");
        Bind(m_callFloat, "FakeCore_CallFloat");
        Bind(m_callBytesCount, "FakeCore_CallBytesCount");
        Bind(m_callBytes, "FakeCore_CallBytes");
        Bind(m_callAddressCount, "FakeCore_CallAddressCount");
        Bind(m_callAddress, "FakeCore_CallAddress");
        Bind(m_findCall, "FakeCore_FindCall");
        Bind(m_setIntResult, "FakeCore_SetIntResult");
        Bind(m_queueIntResult, "FakeCore_QueueIntResult");
        Bind(m_setPointerResult, "FakeCore_SetPointerResult");
        Bind(m_addFile, "FakeCore_AddFile");
        Bind(m_initMemory, "FakeCore_InitMemory");
        Bind(m_initSize, "FakeCore_InitSize");
        Bind(m_tableEntry, "FakeCore_TableEntry");
        m_reset();
    }

    // Leaves the core loaded but clean, and the loader in its default order.
    ~FakeCoreClient()
    {
        m_reset();
        platform::NativeLibrary::ResetForTests();
    }

    FakeCoreClient(const FakeCoreClient&) = delete;
    FakeCoreClient& operator=(const FakeCoreClient&) = delete;

    void Reset() { m_reset(); }
    void SetInitHook(FakeCoreInitHook hook, void* user) { m_setInitHook(hook, user); }
    void SetCallHook(FakeCoreCallHook hook, void* user) { m_setCallHook(hook, user); }

    int32_t CallCount() const { return m_callCount(); }
    std::string CallName(int32_t i) const { return m_callName(i); }
    std::string CallText(int32_t i) const { return m_callText(i); }
    // Every record's one-line form, in order.
    std::vector<std::string> CallTexts() const
    {
        std::vector<std::string> texts;
        for (int32_t i = 0, n = CallCount(); i < n; ++i)
            texts.push_back(CallText(i));
        return texts;
    }
    int32_t CallIntCount(int32_t i) const { return m_callIntCount(i); }
    int64_t CallInt(int32_t i, int32_t k) const { return m_callInt(i, k); }
    int32_t CallFloatCount(int32_t i) const { return m_callFloatCount(i); }
    double CallFloat(int32_t i, int32_t k) const { return m_callFloat(i, k); }
    // The copied bytes of text or buffer argument k; nothing when a null address was passed.
    std::optional<std::vector<uint8_t>> CallBytes(int32_t i, int32_t k) const
    {
        const uint8_t* bytes = m_callBytes(i, k);
        if (bytes == nullptr)
            return std::nullopt;
        return std::vector<uint8_t>(bytes, bytes + m_callBytesCount(i, k));
    }
    int32_t CallAddressCount(int32_t i) const { return m_callAddressCount(i); }
    const void* CallAddress(int32_t i, int32_t k) const { return m_callAddress(i, k); }
    int32_t FindCall(const std::string& entry, int32_t from = 0) const { return m_findCall(entry.c_str(), from); }

    void SetIntResult(const std::string& entry, int32_t value) { m_setIntResult(entry.c_str(), value); }
    void QueueIntResult(const std::string& entry, int32_t value) { m_queueIntResult(entry.c_str(), value); }
    void SetPointerResult(const std::string& entry, void* value) { m_setPointerResult(entry.c_str(), value); }
    void AddFile(const std::string& name, const std::vector<uint8_t>& data)
    {
        m_addFile(name.c_str(), data.data(), static_cast<int32_t>(data.size()));
    }

    void* InitMemory() const { return m_initMemory(); }
    int32_t InitSize() const { return m_initSize(); }
    void* TableEntry(int32_t index) const { return m_tableEntry(index); }

    // Any other export of the loaded fake core (an entry point, a default callback).
    template <class Function>
    Function Symbol(const std::string& name) const
    {
        return reinterpret_cast<Function>(platform::NativeLibrary::Core().Lookup(name));
    }

private:
    template <class Function>
    static void Bind(Function& function, const char* name)
    {
        function = reinterpret_cast<Function>(platform::NativeLibrary::Core().Lookup(name));
    }

    void (*m_reset)() = nullptr;
    void (*m_setInitHook)(FakeCoreInitHook, void*) = nullptr;
    void (*m_setCallHook)(FakeCoreCallHook, void*) = nullptr;
    int32_t (*m_callCount)() = nullptr;
    const char* (*m_callName)(int32_t) = nullptr;
    const char* (*m_callText)(int32_t) = nullptr;
    int32_t (*m_callIntCount)(int32_t) = nullptr;
    int64_t (*m_callInt)(int32_t, int32_t) = nullptr;
    int32_t (*m_callFloatCount)(int32_t) = nullptr;
    double (*m_callFloat)(int32_t, int32_t) = nullptr;
    int32_t (*m_callBytesCount)(int32_t, int32_t) = nullptr;
    const uint8_t* (*m_callBytes)(int32_t, int32_t) = nullptr;
    int32_t (*m_callAddressCount)(int32_t) = nullptr;
    const void* (*m_callAddress)(int32_t, int32_t) = nullptr;
    int32_t (*m_findCall)(const char*, int32_t) = nullptr;
    void (*m_setIntResult)(const char*, int32_t) = nullptr;
    void (*m_queueIntResult)(const char*, int32_t) = nullptr;
    void (*m_setPointerResult)(const char*, void*) = nullptr;
    void (*m_addFile)(const char*, const uint8_t*, int32_t) = nullptr;
    void* (*m_initMemory)() = nullptr;
    int32_t (*m_initSize)() = nullptr;
    void* (*m_tableEntry)(int32_t) = nullptr;
};

} // namespace fakecore
