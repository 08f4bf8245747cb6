// The start scene over the fake native core (HostStartFixture) with the bundle and web entries
// provided, the statics of this folder's classes reset around each test, and helpers: files
// for the native core's file service, bundles packed by tools/bundlepack, texts and string
// arrays made through the table, a loopback HTTP server and frame stepping until a condition.
#pragma once

#include "bindings/host/AssetBundleEntries.h"
#include "bindings/host/WebEntries.h"
#include "bindings/runtime/Registration.h"
#include "baselib/bundles/BundleAssetDictionary.h"
#include "baselib/bundles/BundleCipherSettings.h"
#include "host/AssetsTool.h"
#include "host/UAssetBundleLoadBridge.h"
#include "host/UAssetManagement.h"
#include "host/LoadFromAssembly.h"
#include "host/MorvaneDownloadFileHttp.h"
#include "host/NativeScriptBindingsObjectStore.h"
#include "host/SecureIds.h"
#include "host/WEBGLDownloadBaseAssets.h"
#include "host/WEBGLParamsFromOutside.h"
#include "host/WebGLMemoryStats.h"
#include "platform/analytics/Analytics.h"
#include "platform/bundles/AssetBundle.h"
#include "tests/hoststart/HostStartFixture.h"
#include "tests/support/LoopbackHttpServer.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>

namespace hostweb::tests {

namespace fs = std::filesystem;

inline std::u16string U(std::string_view utf8) { return lang::text::DecodeUtf8Lossy(utf8); }
inline std::string N(std::u16string_view units) { return lang::text::EncodeUtf8(units); }

inline void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
inline void WriteFile(const fs::path& path, std::string_view text) { WriteFile(path, std::vector<uint8_t>(text.begin(), text.end())); }
inline std::vector<uint8_t> ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A shell command's standard output, or nothing when it fails.
inline std::optional<std::string> RunCommand(const std::string& command)
{
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr)
        return std::nullopt;
    std::string out;
    char buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0)
        out.append(buf, n);
    if (pclose(pipe) != 0)
        return std::nullopt;
    return out;
}
inline bool HasPython() { return RunCommand("command -v python3 >/dev/null").has_value(); }

class HostWebFixture : public hoststart::tests::HostStartFixture {
protected:
    void SetUp() override
    {
        HostStartFixture::SetUp();
        ResetOwn();
        bindings::ProvideWebEntries();
        bindings::ProvideAssetBundleEntries();
        host::SecureIds::RegisterAssembly();
        BuildScene();
        Step();
        ASSERT_TRUE(host::HostMain::StartCompleted());
        m_first = m_core->CallCount();
    }
    void TearDown() override
    {
        ResetOwn();
        HostStartFixture::TearDown();
    }
    static void ResetOwn()
    {
        host::MorvaneDownloadFileHttp::ResetForTests();
        host::SecureIds::ResetForTests();
        host::WEBGLDownloadBaseAssets::ResetForTests();
        host::WEBGLParamsFromOutside::ResetForTests();
        host::WebGLMemoryStats::ResetForTests();
        host::AssetsTool::ResetForTests();
        host::LoadFromAssembly::ResetCacheForTests();
        host::NativeScriptBindingsObjectStore::ResetForTests();
        baselib::BundleAssetDictionary::ResetForTests();
        platform::Analytics::ResetForTests();
    }

    // A file of the native core's file service.
    void AddCoreFile(const std::string& name, const std::vector<uint8_t>& bytes) { m_core->AddFile(name, bytes); }

    // A bundle made by tools/bundlepack from files (name -> content), enciphered on request.
    std::vector<uint8_t> Pack(const std::vector<std::pair<std::string, std::string>>& files, bool encrypt = false)
    {
#ifdef MORVANE_BUNDLEPACK
        const fs::path folder = m_root / ("pack" + std::to_string(m_packs++));
        fs::create_directories(folder / "in");
        for (const auto& [name, content] : files)
            WriteFile(folder / "in" / name, content);
        const std::string command = std::string("'") + MORVANE_BUNDLEPACK + "' '" + (folder / "in").string() + "' '" + (folder / "out").string() + "'"
                                  + (encrypt ? " --encrypt" : "");
        EXPECT_TRUE(RunCommand(command).has_value()) << command;
        return ReadFile(folder / "out");
#else
        ADD_FAILURE() << "bundlepack is not built";
        (void)files;
        (void)encrypt;
        return {};
#endif
    }

    // Calls by index, as the native core does.
    int32_t Text(const std::string& utf8) { return NewString(utf8.c_str()); }
    std::u16string TextOf(int32_t handle)
    {
        auto s = lang::TryCast<lang::String>(bindings::ObjectStore::GetObject(handle));
        return s ? s->Units() : u"<not a string>";
    }
    int32_t StringArray(const std::vector<std::string>& items)
    {
        const int32_t array = ENTRY(SystemSystemStringArray1Constructor1)(static_cast<int32_t>(items.size()));
        for (size_t i = 0; i < items.size(); ++i)
            ENTRY(SystemStringArray1SetItem1)(array, static_cast<int32_t>(i), Text(items[i]));
        return array;
    }

    // The records of one native entry since the test began.
    std::vector<int32_t> CallsOf(const std::string& entry) const
    {
        std::vector<int32_t> calls;
        for (int32_t i = m_core->FindCall(entry, m_first); i != -1; i = m_core->FindCall(entry, i + 1))
            calls.push_back(i);
        return calls;
    }

    // One server for the whole program (its start is the slow part), its request log cleared
    // for each test; it is stopped when the program ends.
    bool StartServer()
    {
        struct Shared {
            fs::path folder;
            testsupport::LoopbackHttpServer server;
            explicit Shared(fs::path f) : folder(f), server(std::move(f)) {}
            ~Shared()
            {
                server.Stop();
                std::error_code ec;
                fs::remove_all(folder, ec);
            }
        };
        static std::unique_ptr<Shared> shared;
        if (!shared && HasPython()) {
            char pattern[] = "/tmp/morvane_hostweb_XXXXXX";
            if (const char* folder = ::mkdtemp(pattern))
                shared = std::make_unique<Shared>(folder);
        }
        m_server = shared ? &shared->server : nullptr;
        if (!m_server || !m_server->Started())
            return false;
        m_server->ClearRequests();
        return true;
    }
    std::string Base() const { return m_server->BaseUrl(); }

    // Steps frames (with short real pauses for the network) until `done`, at most ~10 s.
    template <class Predicate>
    bool StepUntil(Predicate done)
    {
        for (int i = 0; i < 5000; ++i) {
            if (done())
                return true;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    testsupport::LoopbackHttpServer* m_server = nullptr;
    int32_t m_first = 0;
    int m_packs = 0;
};

} // namespace hostweb::tests
