// Finding, loading and remembering native entry points; failures and their messages.
#include "host/NativeTypedDelegates.h"
#include "lang/Cast.h"
#include "platform/native/BindingEntryPoints.h"
#include "platform/native/NativeEntryPoint.h"
#include "tests/fakecore/FakeCoreClient.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>
#include <unistd.h>

using host::NativeTypedDelegates;
using platform::NativeLibrary;

namespace {

const char* const kMissingFolder = "/nonexistent/morvane-core";

// The exception object a call raised, or null when it raised nothing.
template <class Call>
lang::Ref<lang::Exception> Raised(Call call)
{
    try {
        call();
    } catch (const lang::ThrownException& thrown) {
        return thrown.Object();
    }
    return nullptr;
}

std::string Message(const lang::Ref<lang::Exception>& exception)
{
    return exception ? lang::text::EncodeUtf8(exception->Message()) : std::string();
}

// Restores MORVANE_CORE_DIR and the loader's default state.
class EnvironmentGuard {
public:
    EnvironmentGuard()
    {
        if (const char* value = std::getenv("MORVANE_CORE_DIR"))
            m_saved = value;
    }
    ~EnvironmentGuard()
    {
        if (m_saved)
            setenv("MORVANE_CORE_DIR", m_saved->c_str(), 1);
        else
            unsetenv("MORVANE_CORE_DIR");
        NativeLibrary::ResetForTests();
    }

private:
    std::optional<std::string> m_saved;
};

std::string ExecutableFolder()
{
    char path[4096] = {};
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    std::string s(path, n > 0 ? static_cast<size_t>(n) : 0);
    return s.substr(0, s.rfind('/'));
}

TEST(NativeLibraryTest, SearchFolderComesFromTheSettingThenTheEnvironmentThenTheExecutable)
{
    EnvironmentGuard guard;
    struct Case {
        const char* setting;
        const char* environment;
        std::string expected;
    };
    const Case cases[] = {
        { "/opt/a", "/opt/b", "/opt/a/libvivorezovizo.so" },
        { "/opt/a/", nullptr, "/opt/a/libvivorezovizo.so" },
        { "", "/opt/b", "/opt/b/libvivorezovizo.so" },
        { "", "", ExecutableFolder() + "/libvivorezovizo.so" },
        { "", nullptr, ExecutableFolder() + "/libvivorezovizo.so" },
    };
    for (const Case& c : cases) {
        if (c.environment)
            setenv("MORVANE_CORE_DIR", c.environment, 1);
        else
            unsetenv("MORVANE_CORE_DIR");
        NativeLibrary::ResetForTests(c.setting);
        EXPECT_EQ(NativeLibrary::Core().FilePath(), c.expected);
    }
}

TEST(NativeLibraryTest, EnvironmentFolderLoadsTheCore)
{
    EnvironmentGuard guard;
    setenv("MORVANE_CORE_DIR", FAKECORE_DIR, 1);
    NativeLibrary::ResetForTests();
    EXPECT_NE(NativeLibrary::Core().TryLookup("MorvaneUpdate"), nullptr);
    EXPECT_TRUE(NativeLibrary::Core().IsLoaded());
}

TEST(NativeLibraryTest, MissingLibraryFailsEveryCallAndIsFoundOnceItAppears)
{
    NativeLibrary::ResetForTests(kMissingFolder);
    const std::string prefix = std::string("Unable to load library 'vivorezovizo' (") + kMissingFolder + "/libvivorezovizo.so): ";
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto raised = Raised([] { NativeTypedDelegates::MorvaneUpdate(); });
        ASSERT_NE(lang::TryCast<lang::DllNotFoundException>(raised), nullptr);
        EXPECT_EQ(Message(raised).rfind(prefix, 0), 0u) << Message(raised);
        EXPECT_FALSE(NativeLibrary::Core().IsLoaded());
    }

    // The library appears: the next call looks it up again and succeeds.
    NativeLibrary::SetSearchFolder(FAKECORE_DIR);
    fakecore::FakeCoreClient core; // same folder; clears the records
    NativeTypedDelegates::MorvaneUpdate();
    EXPECT_EQ(core.CallTexts(), std::vector<std::string>{ "MorvaneUpdate()" });
}

TEST(NativeLibraryTest, FoundAddressIsRememberedAndNotLookedUpAgain)
{
    fakecore::FakeCoreClient core;
    platform::NativeEntryPoint<void(int32_t)> entry{ "SendPlayerCurModified" };
    EXPECT_FALSE(entry.IsResolved());
    entry(74);
    EXPECT_TRUE(entry.IsResolved());

    // Pointing the loader elsewhere does not matter any more: the address is remembered.
    NativeLibrary::SetSearchFolder(kMissingFolder);
    entry(75);
    EXPECT_EQ(core.CallTexts(), (std::vector<std::string>{ "SendPlayerCurModified(74)", "SendPlayerCurModified(75)" }));

    // A reset forgets it.
    NativeLibrary::ResetForTests(kMissingFolder);
    EXPECT_FALSE(entry.IsResolved());
    EXPECT_EQ(entry.TryResolve(), nullptr);
}

TEST(NativeLibraryTest, PartialLibraryServesItsEntriesAndFailsClearlyOnAMissingOne)
{
    fakecore::FakeCoreClient core(FAKECORE_PARTIAL_DIR);
    NativeTypedDelegates::LogFromHost(lang::Str(u"ok"), 2, 0);
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto raised = Raised([] { NativeTypedDelegates::MyKeyEventToC(1, 0, lang::Str(u"a"), 1, 0, true, false); });
        ASSERT_NE(lang::TryCast<lang::EntryPointNotFoundException>(raised), nullptr);
        EXPECT_EQ(Message(raised), "Unable to find an entry point named 'MyKeyEventToC' in library 'vivorezovizo'");
    }
    NativeTypedDelegates::OnApplicationFocus(true);
    EXPECT_EQ(core.CallTexts(), (std::vector<std::string>{ "LogFromHost(\"ok\",2,0)", "OnApplicationFocus(1)" }));
}

TEST(NativeLibraryTest, BindingEntriesReachTheCoreAndTheirTryFormsNeverRaise)
{
    {
        fakecore::FakeCoreClient core;
        EXPECT_TRUE(platform::BindingEntryPoints::TrySetManagedException(7));
        platform::BindingEntryPoints::_SetManagedExceptionSystemNullReferenceException(8);
        EXPECT_EQ(core.CallTexts(), (std::vector<std::string>{
            "_SetManagedException(7)", "_SetManagedExceptionSystemNullReferenceException(8)" }));
    }
    NativeLibrary::ResetForTests(kMissingFolder);
    EXPECT_FALSE(platform::BindingEntryPoints::TrySetManagedException(1));
    EXPECT_FALSE(platform::BindingEntryPoints::TrySetManagedExceptionSystemNullReferenceException(1));
    EXPECT_NE(lang::TryCast<lang::DllNotFoundException>(Raised([] { platform::BindingEntryPoints::_SetManagedException(1); })), nullptr);
    NativeLibrary::ResetForTests();
}

struct InitProbe {
    fakecore::FakeCoreClient* core = nullptr;
    int calls = 0;
    int32_t recordsSeen = 0;
    void* tableEntry5 = nullptr;
};

TEST(NativeLibraryTest, InitRecordsThenRunsItsHookWhichCanReadTheTable)
{
    fakecore::FakeCoreClient core;
    // A small block laid out like the binding table: callbacks at 8*i, wrappers at 8*i + 4.
    std::vector<uint8_t> block(8 * 7 + 4, 0);
    void* callback0 = &core;
    void* wrapper5 = block.data() + 1;
    std::memcpy(block.data(), &callback0, 8);
    std::memcpy(block.data() + 44, &wrapper5, 8);

    InitProbe probe{ &core };
    core.SetInitHook([](void* memory, int32_t size, uint8_t mode, void* user) {
        auto& p = *static_cast<InitProbe*>(user);
        ++p.calls;
        p.recordsSeen = p.core->CallCount();
        p.tableEntry5 = p.core->TableEntry(5);
        (void)memory, (void)size, (void)mode;
    }, &probe);
    platform::BindingEntryPoints::Init(block.data(), static_cast<int32_t>(block.size()), 0);

    EXPECT_EQ(probe.calls, 1);
    EXPECT_EQ(probe.recordsSeen, 1);
    EXPECT_EQ(probe.tableEntry5, wrapper5);
    EXPECT_EQ(core.TableEntry(0), callback0);
    EXPECT_EQ(core.TableEntry(7), nullptr); // past the block
    EXPECT_EQ(core.CallText(0), "Init(addr,60,0)");
    EXPECT_EQ(core.CallAddress(0, 0), block.data());
}

TEST(NativeLibraryTest, CallHookRunsAfterRecordingWithTheEntryName)
{
    fakecore::FakeCoreClient core;
    struct Seen {
        fakecore::FakeCoreClient* core;
        std::vector<std::string> names;
        std::vector<int32_t> counts;
    } seen{ &core, {}, {} };
    core.SetCallHook([](const char* entry, void* user) {
        auto& s = *static_cast<Seen*>(user);
        s.names.push_back(entry);
        s.counts.push_back(s.core->CallCount());
    }, &seen);
    NativeTypedDelegates::Update3D();
    NativeTypedDelegates::SetFrameTick(0);
    EXPECT_EQ(seen.names, (std::vector<std::string>{ "Update3D", "SetFrameTick" }));
    EXPECT_EQ(seen.counts, (std::vector<int32_t>{ 1, 2 }));
}

// The exception entries may be first called from several native threads at once.
TEST(NativeLibraryTest, ConcurrentFirstCallsResolveOnceSafely)
{
    fakecore::FakeCoreClient core;
    constexpr int kThreads = 8;
    constexpr int kCalls = 50;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < kCalls; ++i)
                platform::BindingEntryPoints::_SetManagedException(i);
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(core.CallCount(), kThreads * kCalls);
}

} // namespace
