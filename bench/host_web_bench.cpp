// The download and bundle entries as the native core uses them, with the sample native core in
// its idle mode and the host started as in the app, after a second thread has run (so shared
// counts are the atomic kind a threaded host pays for). Each figure comes with its ratio to a
// baseline measured in the same run:
// - a 32 MiB file through entries 9816-9818 from the loopback server, frames stepped back to
//   back, against `curl -s -o /dev/null` of the same URL (target: at least half curl's speed);
// - entry 9849 on a 4 MiB static bundle against BundleAssetDictionary.LoadAssetBundleAtPath on
//   the same bytes (target: at most 1.3 times its time);
// - entry 9848 on 10,000 scene objects against a plain pre-order build of the same text over
//   a plain tree (target: at most 2 times its time).
// The core is looked up in $MORVANE_CORE_DIR, else ../samples beside this program; the server
// needs python3, the baseline curl.
#include "bindings/host/AssetBundleEntries.h"
#include "bindings/host/HostBridgeEntries.h"
#include "bindings/host/WebEntries.h"
#include "bindings/runtime/Bindings.h"
#include "bindings/runtime/MorvaneBindingTable.gen.h"
#include "bindings/runtime/Registration.h"
#include "baselib/bundles/BundleAssetDictionary.h"
#include "baselib/bundles/BundleCipherSettings.h"
#include "baselib/bundles/Cipher.h"
#include "baselib/files/TFiles.h"
#include "baselib/resources/TResourceFunctions.h"
#include "host/BootScript.h"
#include "host/HostMain.h"
#include "host/HostModules.h"
#include "host/MorvaneDownloadFileHttp.h"
#include "host/StreamingAssetsToMorvane.h"
#include "host/UMorvaneHostBridge.h"
#include "platform/Log.h"
#include "platform/app/Application.h"
#include "platform/bundles/BundleFormat.h"
#include "platform/loop/Engine.h"
#include "platform/native/NativeLibrary.h"
#include "platform/scene/GameObject.h"
#include "tests/support/LoopbackHttpServer.h"

#include "support/SampleCore.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <thread>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

fs::path DataFolder() { return fs::temp_directory_path() / "morvane-web-bench"; }

bool PrepareCore()
{
    static std::optional<bool> ready;
    if (ready)
        return *ready;
    std::error_code ec;
    const fs::path folder = benchsupport::SampleCoreFolder();
    ready = benchsupport::HasSampleCore(folder);
    if (*ready) {
        ::setenv("MORVANE_SAMPLE_IDLE", "1", 1);
        platform::NativeLibrary::SetSearchFolder(folder.string());
        bindings::RegisterAssembly();
        bindings::ProvideHostBridgeEntries();
        bindings::ProvideWebEntries();
        bindings::ProvideAssetBundleEntries();
        fs::create_directories(DataFolder() / "StreamingAssets", ec);
        fs::create_directories(DataFolder() / "PersistentData", ec);
    }
    return *ready;
}

// The host started over the sample core, as the app starts it; false when it did not start.
bool StartHost()
{
    host::HostMain::ResetForTests();
    host::BootScript::ResetForTests();
    host::UMorvaneHostBridge::ResetForTests();
    host::StreamingAssetsToMorvane::ResetForTests();
    host::HostModules::Reset();
    host::MorvaneDownloadFileHttp::ResetForTests();
    platform::Engine::ResetForTests();
    baselib::TFiles::ResetForTests();
    baselib::TResourceFunctions::ResetForTests();
    baselib::BundleAssetDictionary::ResetForTests();
    platform::Application::SetStreamingAssetsPath((DataFolder() / "StreamingAssets").u16string());
    platform::Application::SetPersistentDataPath((DataFolder() / "PersistentData").u16string());
    platform::GameObject::Create(u"StreamingAssets")->AddComponent<host::StreamingAssetsToMorvane>();
    lang::Ref<platform::GameObject> object = platform::GameObject::Create(u"HostMain");
    object->AddComponent<host::BootScript>();
    object->AddComponent<host::HostMain>();
    platform::Engine::Step(0.02);
    return host::HostMain::StartCompleted();
}

void StopHost()
{
    if (host::HostMain::StartCompleted() && !host::HostMain::NativeCoreClosed())
        bindings::Bindings::Close();
    host::MorvaneDownloadFileHttp::ResetForTests();
    platform::Engine::ResetForTests();
}

#define ENTRY(name) reinterpret_cast<MorvaneFn_##name>(MorvaneBindingEntry(bindings::Bindings::Memory(), MORVANE_ENTRY_##name))

int32_t Text(const std::string& utf8) { return bindings::Bindings::StringNew(utf8.c_str()); }

void BM_Download32MiBThroughTheEntries(benchmark::State& state)
{
    if (!PrepareCore()) {
        state.SkipWithError("the sample core is not built (build the sample_core target)");
        return;
    }
    testsupport::LoopbackHttpServer server(DataFolder() / "server");
    if (!server.Started()) {
        state.SkipWithError("python3's HTTP server did not start");
        return;
    }
    constexpr size_t kSize = size_t(32) << 20;
    {
        std::vector<char> bytes(kSize);
        for (size_t i = 0; i < kSize; ++i)
            bytes[i] = static_cast<char>(i * 131 + 7);
        std::ofstream(server.Www() / "big.bin", std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    const std::string url = server.BaseUrl() + "/big.bin";
    const bool haveCurl = std::system("command -v curl >/dev/null 2>&1") == 0;
    platform::LogCapture quiet;
    if (!StartHost()) {
        state.SkipWithError("the host did not start");
        return;
    }
    const int32_t urlHandle = Text(url);
    double ours = 0, curl = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        ENTRY(MorvaneMorvaneDownloadFileHttpMethodDownloadFile_urlSystemSystem_String)(urlHandle);
        float status = 0;
        while (status != 1.0f && status != -1.0f) {
            platform::Engine::Step(0.02);
            ++frames;
            status = ENTRY(MorvaneMorvaneDownloadFileHttpMethodGetStatus_urlSystemSystem_String)(urlHandle);
        }
        ENTRY(MorvaneMorvaneDownloadFileHttpMethodGetBytesAndDispose_urlSystemSystem_String)(urlHandle);
        ours += Seconds(t0);
        if (status != 1.0f) {
            state.SkipWithError("the download failed");
            break;
        }
        if (haveCurl) {
            t0 = Clock::now();
            const int rc = std::system(("curl -s -o /dev/null '" + url + "'").c_str());
            curl += Seconds(t0);
            benchmark::DoNotOptimize(rc);
        }
    }
    StopHost();
    const double n = static_cast<double>(state.iterations());
    state.counters["MiB_per_second"] = n * 32.0 / ours;
    state.counters["frames_per_download"] = static_cast<double>(frames) / n;
    if (haveCurl && curl > 0)
        state.counters["throughput_vs_curl"] = curl / ours; // target: at least 0.5
}
BENCHMARK(BM_Download32MiBThroughTheEntries)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LoadStaticBundle4MiB(benchmark::State& state)
{
    if (!PrepareCore()) {
        state.SkipWithError("the sample core is not built");
        return;
    }
    std::vector<uint8_t> payload(size_t(4) << 20);
    for (size_t i = 0; i < payload.size(); ++i)
        payload[i] = static_cast<uint8_t>(i * 17 + 1);
    std::vector<platform::BundleEntry> entries { { "assets/big.bytes", "TextAsset", -1, payload } };
    const std::vector<uint8_t> bytes = baselib::Cipher::Encrypt(platform::BundleFormat::Encode(entries), baselib::BundleCipherSettings::Key());
    platform::LogCapture quiet;
    if (!StartHost()) {
        state.SkipWithError("the host did not start");
        return;
    }
    using Serve = void (*)(const char*, const uint8_t*, int32_t);
    auto serve = reinterpret_cast<Serve>(platform::NativeLibrary::Core().Lookup("SampleCore_ServeFile"));
    const std::string file = "big-android-.staticbundle.txt";
    serve(file.c_str(), bytes.data(), static_cast<int32_t>(bytes.size()));
    const std::u16string path = u"levels/" + lang::text::DecodeUtf8Lossy(file);
    const int32_t pathHandle = Text("levels/" + file);
    double ours = 0, direct = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        ENTRY(MorvaneUAssetManagementMethodLoadBundle_assetbundlePathSystemSystem_String)(pathHandle);
        ours += Seconds(t0);
        baselib::BundleAssetDictionary::UnloadAssetBundle(u"big");
        t0 = Clock::now();
        baselib::BundleAssetDictionary::LoadAssetBundleAtPath(path, true, bytes);
        direct += Seconds(t0);
        baselib::BundleAssetDictionary::UnloadAssetBundle(u"big");
    }
    serve(nullptr, nullptr, 0);
    StopHost();
    state.counters["time_vs_direct_load"] = ours / direct; // target: at most 1.3
}
BENCHMARK(BM_LoadStaticBundle4MiB)->Unit(benchmark::kMillisecond)->Iterations(20);

// The same tree as plain data: names and children, and the pre-order text built over it.
struct PlainNode {
    std::u16string name;
    std::vector<int32_t> children;
};

void PlainBlock(const std::vector<PlainNode>& nodes, int32_t at, int32_t level, std::u16string& text)
{
    for (int32_t i = 0; i < level; ++i)
        text.append(u"--");
    text += nodes[static_cast<size_t>(at)].name;
    text.push_back(u'\n');
    for (int32_t child : nodes[static_cast<size_t>(at)].children)
        PlainBlock(nodes, child, level + 1, text);
}

void BM_SceneListing10000Objects(benchmark::State& state)
{
    if (!PrepareCore()) {
        state.SkipWithError("the sample core is not built");
        return;
    }
    platform::LogCapture quiet;
    if (!StartHost()) {
        state.SkipWithError("the host did not start");
        return;
    }
    // 100 roots, each with 9 children of 10 children each: 10,000 objects, three levels.
    std::vector<PlainNode> plain;
    std::vector<int32_t> plainRoots;
    for (int r = 0; r < 100; ++r) {
        auto root = platform::GameObject::Create(u"Root" + lang::text::DecodeUtf8Lossy(std::to_string(r)));
        plainRoots.push_back(static_cast<int32_t>(plain.size()));
        plain.push_back({ root->GetName(), {} });
        const int32_t rootAt = plainRoots.back();
        for (int c = 0; c < 9; ++c) {
            auto child = platform::GameObject::Create(u"Child" + lang::text::DecodeUtf8Lossy(std::to_string(c)));
            child->transform()->SetParent(root->transform());
            const int32_t childAt = static_cast<int32_t>(plain.size());
            plain[static_cast<size_t>(rootAt)].children.push_back(childAt);
            plain.push_back({ child->GetName(), {} });
            for (int g = 0; g < 10; ++g) {
                auto leaf = platform::GameObject::Create(u"Leaf" + lang::text::DecodeUtf8Lossy(std::to_string(g)));
                leaf->transform()->SetParent(child->transform());
                plain[static_cast<size_t>(childAt)].children.push_back(static_cast<int32_t>(plain.size()));
                plain.push_back({ leaf->GetName(), {} });
            }
        }
    }
    double ours = 0, baseline = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        const int32_t handle = ENTRY(MorvaneUAssetManagementMethodListSceneTransform)();
        ours += Seconds(t0);
        bindings::Bindings::ReleaseObject(handle);
        t0 = Clock::now();
        std::u16string text;
        for (int32_t root : plainRoots) {
            PlainBlock(plain, root, 0, text);
            text.push_back(u'\n');
        }
        benchmark::DoNotOptimize(text.data());
        baseline += Seconds(t0);
    }
    StopHost();
    state.counters["time_vs_plain_build"] = ours / baseline; // target: at most 2
}
BENCHMARK(BM_SceneListing10000Objects)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace

int main(int argc, char** argv)
{
    std::thread([] {}).join();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
