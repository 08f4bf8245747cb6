// Shared by the script extension tests: the binding runtime opened over the fake native core
// with the extension entries provided, the host's assembly for calls by name, a clean engine,
// and a shell runner for the cross-checks with python3 and ImageMagick.
#pragma once

#include "bindings/host/ScriptExtensionEntries.h"
#include "bindings/runtime/FullStructs.h"
#include "bindings/runtime/Registration.h"
#include "host/HostAssembly.h"
#include "host/LoadFromAssembly.h"
#include "host/NativeScriptBindingsObjectStore.h"
#include "platform/loop/Engine.h"
#include "platform/sky/TimeOfDaySky.h"
#include "tests/bindings/BindingTableFixture.h"

#include <cstdio>
#include <string>
#include <vector>

namespace extensions_tests {

using lang::Ref;

// These are whole report texts as Reports() returns them, callback name first and exception type
// after the colon. A null reference comes through a callback of its own; the other three share
// one.
constexpr const char* kNullReference = "_SetManagedExceptionSystemNullReferenceException:System.NullReferenceException";
constexpr const char* kInvalidCast = "_SetManagedException:System.InvalidCastException";
constexpr const char* kArgument = "_SetManagedException:System.ArgumentException";
constexpr const char* kByName = "_SetManagedException:System.Reflection.TargetInvocationException";

// Fetches an entry by index from the core's table and casts it to its declared function type. It
// needs m_core in scope, so it works inside test bodies; TAT does the same through a fixture named
// t, for lambdas that can't reach protected members.
#define AT(name) reinterpret_cast<MorvaneFn_##name>(m_core->TableEntry(MORVANE_ENTRY_##name))
#define TAT(name) reinterpret_cast<MorvaneFn_##name>(t.Entry(MORVANE_ENTRY_##name))
#define FLOAT_ENTRY(what) AT(TweenExtensions_FloatTween##what)

// Returns standard output alone. The exit status is dropped and a failed start gives an empty
// string, so callers check what they got. Appending by count keeps zero bytes, which raw pixels
// contain.
inline std::string Shell(const std::string& command)
{
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return out;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    // Waits for the command to end, so files it wrote are complete when the caller opens them.
    pclose(pipe);
    return out;
}

class ScriptExtensionsTest : public bindings::tests::BindingTableFixture {
protected:
    // Static state is cleared first, and the assemblies and extension entries are registered
    // before the base SetUp runs.
    void SetUp() override
    {
        platform::Engine::ResetForTests();
        platform::TimeOfDaySkyController::ResetForTests();
        host::LoadFromAssembly::ResetCacheForTests();
        host::NativeScriptBindingsObjectStore::ResetForTests();
        bindings::RegisterAssembly();
        host::HostAssembly::Register();
        bindings::ProvideScriptExtensionEntries();
        BindingTableFixture::SetUp();
    }
    // The base is taken down before the engine and sky state beneath it is reset.
    void TearDown() override
    {
        BindingTableFixture::TearDown();
        platform::TimeOfDaySkyController::ResetForTests();
        platform::Engine::ResetForTests();
    }
public:
    // The members from here on are public for the case lambdas, which get the fixture as a
    // parameter.
    static int32_t Hold(const Ref<lang::Object>& o) { return bindings::ObjectStore::GetHandle(o); }
    void* Entry(int32_t index) const { return m_core->TableEntry(index); }
    int32_t NewText(const char* utf8) { return NewString(utf8); }
    std::u16string Text(int32_t handle) { return TextOf(handle); }
    // The names the native core was asked for, as "AskFileExists(\"name\",length)".
    std::vector<std::string> Asked()
    {
        std::vector<std::string> names;
        // Starting at m_firstRecord leaves out calls the core recorded earlier.
        for (int32_t i = m_firstRecord; i < m_core->CallCount(); ++i)
            if (m_core->CallName(i) == "AskFileExists")
                names.push_back(m_core->CallText(i));
        return names;
    }
    int32_t Events()
    {
        int32_t n = 0;
        for (int32_t i = m_firstRecord; i < m_core->CallCount(); ++i)
            n += m_core->CallName(i) == "MessageReceiveFromComponent";
        return n;
    }
};

} // namespace extensions_tests
