// The recording fake native core (contract and control API in FakeCore.h). Every exported
// function catches everything: no C++ exception may leave it into the host.
#include "tests/fakecore/FakeCore.h"

#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#define FAKECORE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

struct Call {
    std::string name;
    std::vector<int64_t> ints;
    std::vector<double> floats;
    std::vector<std::optional<std::vector<uint8_t>>> bytes;
    std::vector<const void*> addresses;
    std::string text;
};

struct State {
    std::mutex mutex;
    std::deque<Call> calls; // a deque keeps earlier records in place while calls are added
    std::map<std::string, int32_t, std::less<>> intResults;
    std::map<std::string, std::deque<int32_t>, std::less<>> queuedIntResults;
    std::map<std::string, void*, std::less<>> pointerResults;
    std::map<std::string, std::vector<uint8_t>, std::less<>> files;
    FakeCoreInitHook initHook = nullptr;
    void* initUser = nullptr;
    FakeCoreCallHook callHook = nullptr;
    void* callUser = nullptr;
    void* initMemory = nullptr;
    int32_t initSize = 0;
};

// Never destroyed, so that calls from late threads or static destructors stay harmless.
State& TheState()
{
    static State* state = new State();
    return *state;
}

template <class Body>
void Guard(Body body) noexcept
{
    try {
        body();
    } catch (...) {
    }
}

template <class R, class Body>
R GuardResult(R fallback, Body body) noexcept
{
    try {
        return body();
    } catch (...) {
        return fallback;
    }
}

void AppendQuoted(std::string& out, const char* text)
{
    out += '"';
    for (const char* p = text; *p != '\0'; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    out += '"';
}

// Builds one record, then stores it and runs the call hook. Names are string literals, so the
// hook gets a name that stays valid whatever happens to the records meanwhile.
class Record {
public:
    explicit Record(const char* name) : m_name(name) { m_call.name = name; }

    Record& Text(const char* text)
    {
        m_call.addresses.push_back(text);
        Separator();
        if (text == nullptr) {
            m_call.bytes.emplace_back(std::nullopt);
            m_argumentText += "null";
        } else {
            const auto* begin = reinterpret_cast<const uint8_t*>(text);
            m_call.bytes.emplace_back(std::vector<uint8_t>(begin, begin + std::strlen(text)));
            AppendQuoted(m_argumentText, text);
        }
        return *this;
    }

    Record& Buffer(const void* data, int64_t size)
    {
        m_call.addresses.push_back(data);
        Separator();
        if (data == nullptr) {
            m_call.bytes.emplace_back(std::nullopt);
            m_argumentText += "null";
        } else {
            const auto* begin = static_cast<const uint8_t*>(data);
            size_t count = size > 0 ? static_cast<size_t>(size) : 0;
            m_call.bytes.emplace_back(std::vector<uint8_t>(begin, begin + count));
            m_argumentText += "bytes[" + std::to_string(count) + "]";
        }
        return *this;
    }

    Record& Address(const void* address)
    {
        m_call.addresses.push_back(address);
        Separator();
        m_argumentText += address == nullptr ? "null" : "addr";
        return *this;
    }

    Record& Int(int64_t value)
    {
        m_call.ints.push_back(value);
        Separator();
        m_argumentText += std::to_string(value);
        return *this;
    }

    Record& Float(double value)
    {
        m_call.floats.push_back(value);
        Separator();
        char number[32];
        std::snprintf(number, sizeof number, "%.9g", value);
        m_argumentText += number;
        return *this;
    }

    void Commit()
    {
        m_call.text = m_call.name + "(" + m_argumentText + ")";
        State& state = TheState();
        FakeCoreCallHook hook;
        void* user;
        {
            std::lock_guard lock(state.mutex);
            state.calls.push_back(std::move(m_call));
            hook = state.callHook;
            user = state.callUser;
        }
        if (hook != nullptr)
            hook(m_name, user);
    }

private:
    void Separator()
    {
        if (m_hasArgument)
            m_argumentText += ',';
        m_hasArgument = true;
    }

    const char* m_name;
    Call m_call;
    std::string m_argumentText;
    bool m_hasArgument = false;
};

int32_t IntResult(const char* entry)
{
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    auto queued = state.queuedIntResults.find(entry);
    if (queued != state.queuedIntResults.end() && !queued->second.empty()) {
        int32_t value = queued->second.front();
        queued->second.pop_front();
        return value;
    }
    auto set = state.intResults.find(entry);
    return set != state.intResults.end() ? set->second : 0;
}

void* PointerResult(const char* entry, void* fallback)
{
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    auto set = state.pointerResults.find(entry);
    return set != state.pointerResults.end() ? set->second : fallback;
}

std::optional<int32_t> FileSize(const char* name)
{
    if (name == nullptr)
        return std::nullopt;
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    auto file = state.files.find(std::string_view(name));
    if (file == state.files.end())
        return std::nullopt;
    return static_cast<int32_t>(file->second.size());
}

bool CopyFile(const char* name, void* destination)
{
    if (name == nullptr || destination == nullptr)
        return false;
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    auto file = state.files.find(std::string_view(name));
    if (file == state.files.end())
        return false;
    if (!file->second.empty())
        std::memcpy(destination, file->second.data(), file->second.size());
    return true;
}

// Runs body with the record i under the lock; fallback when there is no such record.
template <class R, class Body>
R WithCall(int32_t i, R fallback, Body body) noexcept
{
    try {
        State& state = TheState();
        std::lock_guard lock(state.mutex);
        if (i < 0 || static_cast<size_t>(i) >= state.calls.size())
            return fallback;
        return body(state.calls[static_cast<size_t>(i)]);
    } catch (...) {
        return fallback;
    }
}

bool InRange(int32_t k, size_t size) { return k >= 0 && static_cast<size_t>(k) < size; }

} // namespace

// ---- Control API ----

FAKECORE_EXPORT void FakeCore_Reset(void)
{
    Guard([] {
        State& state = TheState();
        std::lock_guard lock(state.mutex);
        state.calls.clear();
        state.intResults.clear();
        state.queuedIntResults.clear();
        state.pointerResults.clear();
        state.files.clear();
        state.initHook = nullptr;
        state.initUser = nullptr;
        state.callHook = nullptr;
        state.callUser = nullptr;
        state.initMemory = nullptr;
        state.initSize = 0;
    });
}

FAKECORE_EXPORT void FakeCore_SetInitHook(FakeCoreInitHook hook, void* user)
{
    Guard([&] {
        State& state = TheState();
        std::lock_guard lock(state.mutex);
        state.initHook = hook;
        state.initUser = user;
    });
}

FAKECORE_EXPORT void FakeCore_SetCallHook(FakeCoreCallHook hook, void* user)
{
    Guard([&] {
        State& state = TheState();
        std::lock_guard lock(state.mutex);
        state.callHook = hook;
        state.callUser = user;
    });
}

FAKECORE_EXPORT int32_t FakeCore_CallCount(void)
{
    return GuardResult<int32_t>(0, [] {
        State& state = TheState();
        std::lock_guard lock(state.mutex);
        return static_cast<int32_t>(state.calls.size());
    });
}

FAKECORE_EXPORT const char* FakeCore_CallName(int32_t i)
{
    return WithCall(i, "", [](const Call& call) { return call.name.c_str(); });
}

FAKECORE_EXPORT const char* FakeCore_CallText(int32_t i)
{
    return WithCall(i, "", [](const Call& call) { return call.text.c_str(); });
}

FAKECORE_EXPORT int32_t FakeCore_CallIntCount(int32_t i)
{
    return WithCall(i, 0, [](const Call& call) { return static_cast<int32_t>(call.ints.size()); });
}

FAKECORE_EXPORT int64_t FakeCore_CallInt(int32_t i, int32_t k)
{
    return WithCall(i, int64_t{ 0 }, [k](const Call& call) { return InRange(k, call.ints.size()) ? call.ints[k] : 0; });
}

FAKECORE_EXPORT int32_t FakeCore_CallFloatCount(int32_t i)
{
    return WithCall(i, 0, [](const Call& call) { return static_cast<int32_t>(call.floats.size()); });
}

FAKECORE_EXPORT double FakeCore_CallFloat(int32_t i, int32_t k)
{
    return WithCall(i, 0.0, [k](const Call& call) { return InRange(k, call.floats.size()) ? call.floats[k] : 0.0; });
}

FAKECORE_EXPORT int32_t FakeCore_CallBytesCount(int32_t i, int32_t k)
{
    return WithCall(i, 0, [k](const Call& call) {
        if (!InRange(k, call.bytes.size()) || !call.bytes[k])
            return 0;
        return static_cast<int32_t>(call.bytes[k]->size());
    });
}

FAKECORE_EXPORT const uint8_t* FakeCore_CallBytes(int32_t i, int32_t k)
{
    static const uint8_t kEmpty = 0;
    return WithCall(i, static_cast<const uint8_t*>(nullptr), [k](const Call& call) -> const uint8_t* {
        if (!InRange(k, call.bytes.size()) || !call.bytes[k])
            return nullptr;
        return call.bytes[k]->empty() ? &kEmpty : call.bytes[k]->data();
    });
}

FAKECORE_EXPORT int32_t FakeCore_CallAddressCount(int32_t i)
{
    return WithCall(i, 0, [](const Call& call) { return static_cast<int32_t>(call.addresses.size()); });
}

FAKECORE_EXPORT const void* FakeCore_CallAddress(int32_t i, int32_t k)
{
    return WithCall(i, static_cast<const void*>(nullptr),
        [k](const Call& call) { return InRange(k, call.addresses.size()) ? call.addresses[k] : nullptr; });
}

FAKECORE_EXPORT int32_t FakeCore_FindCall(const char* entry, int32_t from)
{
    return GuardResult<int32_t>(-1, [&] {
        if (entry == nullptr)
            return -1;
        State& state = TheState();
        std::lock_guard lock(state.mutex);
        for (size_t i = from < 0 ? 0 : static_cast<size_t>(from); i < state.calls.size(); ++i)
            if (state.calls[i].name == entry)
                return static_cast<int32_t>(i);
        return -1;
    });
}

FAKECORE_EXPORT void FakeCore_SetIntResult(const char* entry, int32_t value)
{
    Guard([&] {
        if (entry == nullptr)
            return;
        State& state = TheState();
        std::lock_guard lock(state.mutex);
        state.intResults[entry] = value;
    });
}

FAKECORE_EXPORT void FakeCore_QueueIntResult(const char* entry, int32_t value)
{
    Guard([&] {
        if (entry == nullptr)
            return;
        State& state = TheState();
        std::lock_guard lock(state.mutex);
        state.queuedIntResults[entry].push_back(value);
    });
}

FAKECORE_EXPORT void FakeCore_SetPointerResult(const char* entry, void* value)
{
    Guard([&] {
        if (entry == nullptr)
            return;
        State& state = TheState();
        std::lock_guard lock(state.mutex);
        state.pointerResults[entry] = value;
    });
}

FAKECORE_EXPORT void FakeCore_AddFile(const char* name, const uint8_t* data, int32_t size)
{
    Guard([&] {
        if (name == nullptr || size < 0 || (data == nullptr && size > 0))
            return;
        State& state = TheState();
        std::lock_guard lock(state.mutex);
        state.files[name] = std::vector<uint8_t>(data, data + size);
    });
}

FAKECORE_EXPORT void* FakeCore_InitMemory(void)
{
    return GuardResult<void*>(nullptr, [] {
        State& state = TheState();
        std::lock_guard lock(state.mutex);
        return state.initMemory;
    });
}

FAKECORE_EXPORT int32_t FakeCore_InitSize(void)
{
    return GuardResult<int32_t>(0, [] {
        State& state = TheState();
        std::lock_guard lock(state.mutex);
        return state.initSize;
    });
}

FAKECORE_EXPORT void* FakeCore_TableEntry(int32_t index)
{
    void* memory = FakeCore_InitMemory();
    int64_t size = FakeCore_InitSize();
    if (memory == nullptr || index < 0)
        return nullptr;
    int64_t offset = index < 5 ? 8 * int64_t{ index } : 8 * int64_t{ index } + 4;
    if (offset + 8 > size)
        return nullptr;
    void* entry = nullptr;
    std::memcpy(&entry, static_cast<const char*>(memory) + offset, sizeof entry); // not 8-byte aligned
    return entry;
}

FAKECORE_EXPORT void FakeCore_RenderEvent(int32_t eventId)
{
    Guard([&] { Record("RenderEvent").Int(eventId).Commit(); });
}

FAKECORE_EXPORT void FakeCore_RenderEventWithData(int32_t eventId, void* data)
{
    Guard([&] { Record("RenderEventWithData").Int(eventId).Address(data).Commit(); });
}

FAKECORE_EXPORT void FakeCore_TextureUpdate(int32_t eventId, void* data)
{
    Guard([&] { Record("TextureUpdate").Int(eventId).Address(data).Commit(); });
}

// ---- Binding layer ----

FAKECORE_EXPORT void Init(void* memory, int32_t size, uint8_t mode)
{
    Guard([&] {
        {
            State& state = TheState();
            std::lock_guard lock(state.mutex);
            state.initMemory = memory;
            state.initSize = size;
        }
        Record("Init").Address(memory).Int(size).Int(mode).Commit();
        State& state = TheState();
        FakeCoreInitHook hook;
        void* user;
        {
            std::lock_guard lock(state.mutex);
            hook = state.initHook;
            user = state.initUser;
        }
        if (hook != nullptr)
            hook(memory, size, mode, user);
    });
}

FAKECORE_EXPORT void _SetManagedException(int32_t handle)
{
    Guard([&] { Record("_SetManagedException").Int(handle).Commit(); });
}

FAKECORE_EXPORT void _SetManagedExceptionSystemNullReferenceException(int32_t handle)
{
    Guard([&] { Record("_SetManagedExceptionSystemNullReferenceException").Int(handle).Commit(); });
}

// ---- Lifecycle ----

#define FAKECORE_NO_ARGUMENTS(Name)                                                                \
    FAKECORE_EXPORT void Name(void)                                                                \
    {                                                                                              \
        Guard([] { Record(#Name).Commit(); });                                                     \
    }

FAKECORE_NO_ARGUMENTS(SetStartServerAmberReach)
FAKECORE_NO_ARGUMENTS(MorvaneUpdate)
FAKECORE_NO_ARGUMENTS(MorvaneFixedUpdate)
FAKECORE_NO_ARGUMENTS(DoQuit)
FAKECORE_NO_ARGUMENTS(Update3D)
FAKECORE_NO_ARGUMENTS(base3DAssetsLoadedFromHost)

FAKECORE_EXPORT void OnApplicationFocus(int32_t hasFocus)
{
    Guard([&] { Record("OnApplicationFocus").Int(hasFocus).Commit(); });
}

FAKECORE_EXPORT void OnApplicationPause(int32_t status)
{
    Guard([&] { Record("OnApplicationPause").Int(status).Commit(); });
}

// ---- Text and messages ----

#define FAKECORE_TEXT_ONLY(Name)                                                                   \
    FAKECORE_EXPORT void Name(const char* s, int32_t stringsize)                                   \
    {                                                                                              \
        Guard([&] { Record(#Name).Text(s).Int(stringsize).Commit(); });                            \
    }

FAKECORE_EXPORT void LogFromHost(const char* log, int32_t logsize, int32_t level)
{
    Guard([&] { Record("LogFromHost").Text(log).Int(logsize).Int(level).Commit(); });
}

FAKECORE_EXPORT void MessageReceiveFromComponent(const char* message, int32_t messagesize, const char* objects, int32_t objectssize)
{
    Guard([&] { Record("MessageReceiveFromComponent").Text(message).Int(messagesize).Text(objects).Int(objectssize).Commit(); });
}

FAKECORE_TEXT_ONLY(GetManagedString2)

// ---- Files and network ----

FAKECORE_EXPORT int32_t AskFileExists(const char* s, int32_t stringsize)
{
    return GuardResult<int32_t>(0, [&] {
        Record("AskFileExists").Text(s).Int(stringsize).Commit();
        if (std::optional<int32_t> size = FileSize(s))
            return *size;
        return IntResult("AskFileExists");
    });
}

FAKECORE_EXPORT int32_t FillPointerWithFile(const char* s, int32_t stringsize, void* ptr)
{
    return GuardResult<int32_t>(0, [&] {
        Record("FillPointerWithFile").Text(s).Int(stringsize).Address(ptr).Commit();
        if (CopyFile(s, ptr))
            return 1;
        return IntResult("FillPointerWithFile");
    });
}

FAKECORE_EXPORT void SendFileToCpp(const char* filename, int32_t filenamesize, void* ptr, int32_t size)
{
    Guard([&] { Record("SendFileToCpp").Text(filename).Int(filenamesize).Buffer(ptr, size).Int(size).Commit(); });
}

FAKECORE_EXPORT void SendFileToHttpRequest(const char* filename, int32_t filenamesize, void* ptr, int32_t size)
{
    Guard([&] { Record("SendFileToHttpRequest").Text(filename).Int(filenamesize).Buffer(ptr, size).Int(size).Commit(); });
}

FAKECORE_TEXT_ONLY(TFileDownload_Download)
FAKECORE_TEXT_ONLY(TFileDownload_Update)

FAKECORE_EXPORT int32_t TFileDownload_CanDownload(void)
{
    return GuardResult<int32_t>(0, [] {
        Record("TFileDownload_CanDownload").Commit();
        return IntResult("TFileDownload_CanDownload");
    });
}

// ---- Input and display ----

FAKECORE_EXPORT void OnTouchEvent(int32_t pointerid, int32_t type, int32_t x, int32_t y)
{
    Guard([&] { Record("OnTouchEvent").Int(pointerid).Int(type).Int(x).Int(y).Commit(); });
}

FAKECORE_EXPORT void ManageMultiTouch(int32_t asMouseOnly)
{
    Guard([&] { Record("ManageMultiTouch").Int(asMouseOnly).Commit(); });
}

FAKECORE_TEXT_ONLY(SetVirtualKeyboardText)

FAKECORE_EXPORT void MyKeyEventToC2(int32_t keycode, int32_t modifierkeys, uint8_t* bytes, int32_t stringsize,
    int32_t scancode, int32_t pressed, int32_t repeat)
{
    Guard([&] {
        Record("MyKeyEventToC2").Int(keycode).Int(modifierkeys).Buffer(bytes, stringsize).Int(stringsize)
            .Int(scancode).Int(pressed).Int(repeat).Commit();
    });
}

#ifndef FAKECORE_PARTIAL
// The partial library leaves these out, to show that an entry never called is never looked up.
FAKECORE_EXPORT void MyKeyEventToC(int32_t keycode, int32_t modifierkeys, const char* s, int32_t stringsize,
    int32_t scancode, int32_t pressed, int32_t repeat)
{
    Guard([&] {
        Record("MyKeyEventToC").Int(keycode).Int(modifierkeys).Text(s).Int(stringsize)
            .Int(scancode).Int(pressed).Int(repeat).Commit();
    });
}

FAKECORE_EXPORT void SetFrameTick(int32_t ticks)
{
    Guard([&] { Record("SetFrameTick").Int(ticks).Commit(); });
}
#endif

FAKECORE_EXPORT void NewResolutionFromHost(int32_t width, int32_t height)
{
    Guard([&] { Record("NewResolutionFromHost").Int(width).Int(height).Commit(); });
}

// ---- 2D rendering ----

FAKECORE_EXPORT void* GetTextureUpdateCallback(void)
{
    return GuardResult<void*>(nullptr, [] {
        Record("GetTextureUpdateCallback").Commit();
        return PointerResult("GetTextureUpdateCallback", reinterpret_cast<void*>(&FakeCore_TextureUpdate));
    });
}

FAKECORE_EXPORT void UpdateMeshFromCpp(void* pointer, void* verts, void* uvs, void* colors, int32_t hasColors)
{
    Guard([&] { Record("UpdateMeshFromCpp").Address(pointer).Address(verts).Address(uvs).Address(colors).Int(hasColors).Commit(); });
}

FAKECORE_EXPORT void* GetRenderEventFunc(void)
{
    return GuardResult<void*>(nullptr, [] {
        Record("GetRenderEventFunc").Commit();
        return PointerResult("GetRenderEventFunc", reinterpret_cast<void*>(&FakeCore_RenderEvent));
    });
}

FAKECORE_EXPORT void* GetRenderEventFuncWithMeshPointer(void)
{
    return GuardResult<void*>(nullptr, [] {
        Record("GetRenderEventFuncWithMeshPointer").Commit();
        return PointerResult("GetRenderEventFuncWithMeshPointer", reinterpret_cast<void*>(&FakeCore_RenderEventWithData));
    });
}

FAKECORE_EXPORT int32_t GetCurrentWrappersLength(void)
{
    return GuardResult<int32_t>(0, [] {
        Record("GetCurrentWrappersLength").Commit();
        return IntResult("GetCurrentWrappersLength");
    });
}

FAKECORE_EXPORT int32_t GetCurrentWrappersCurrentDone(void)
{
    return GuardResult<int32_t>(0, [] {
        Record("GetCurrentWrappersCurrentDone").Commit();
        return IntResult("GetCurrentWrappersCurrentDone");
    });
}

FAKECORE_EXPORT void ScreenShotCallBackFromHost(void* ptr, int32_t w, int32_t h)
{
    Guard([&] {
        int64_t size = w > 0 && h > 0 ? int64_t{ w } * h * 3 : 0;
        Record("ScreenShotCallBackFromHost").Buffer(ptr, size).Int(w).Int(h).Commit();
    });
}

// ---- 3D client ----

FAKECORE_EXPORT void SetPlayerPosition(float x, float y, float z)
{
    Guard([&] { Record("SetPlayerPosition").Float(x).Float(y).Float(z).Commit(); });
}

FAKECORE_EXPORT void SendPlayerCurModified(int32_t curmodified)
{
    Guard([&] { Record("SendPlayerCurModified").Int(curmodified).Commit(); });
}

FAKECORE_TEXT_ONLY(OnLevel3DLoaded)
FAKECORE_TEXT_ONLY(OnLevel3DEnter)

FAKECORE_EXPORT void DestroyRealObjectFromManaged(int32_t handle)
{
    Guard([&] { Record("DestroyRealObjectFromManaged").Int(handle).Commit(); });
}
