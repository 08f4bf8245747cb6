// The 3D bridge through its binding entries, with the tests' recording fake core serving the
// level files (levels of 10,000 objects made by python's zipfile, tests/data/world/stream_map.py):
//  - a switch between two cached levels (entry 9838) against its parts timed alone in the same
//    run: the two archive reads (the level left and the level entered) and one forced step of
//    the entered level's streaming loop; target <= 1.5x;
//  - a first load of a level (entry 9838) against the map load alone (SimpleLoadMap.Load of the
//    same bytes); target <= 1.1x;
//  - a frame of the 3D scene with 100 remote players (made by entry 9841, each given a moving
//    transform by entry 9822) against the same frame without them.
// The switch and the load are measured in turns with their baselines inside one loop (medians);
// prints ms (µs for frames) and the ratios. The fake core is looked up in the folder the build
// names; without python nothing is measured.
#include "baselib/bundles/ResourcesSystem.h"
#include "bindings/host/Bridge3DEntries.h"
#include "bindings/runtime/Bindings.h"
#include "bindings/runtime/MorvaneBindingTable.gen.h"
#include "host/InternalExtensions.h"
#include "lang/TextCodec.h"
#include "platform/Log.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioListener.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/bundles/BundleFormat.h"
#include "platform/loop/Engine.h"
#include "platform/render/CommandBuffer.h"
#include "platform/scene/EngineObject.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "render/MorvaneC2DRenderer.h"
#include "render/MorvaneC2DRendererForCommandBuffer.h"
#include "tests/fakecore/FakeCoreClient.h"
#include "world/bridge/MapLoadingManager.h"
#include "world/bridge/Morvane3DBridge.h"
#include "world/loading/BuildTilesToMap.h"
#include "world/loading/SimpleLoadMap.h"
#include "world/players/UPlayer3D.h"
#include "world/streaming/PartitionLoop.h"
#include "world/tiles/TileKinds.h"
#include "worldfiles/archive/CompressLevels.h"

#include "support/StreamMapLevels.h"
#include "support/TimesReporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

namespace {

namespace fs = std::filesystem;
using Morvane3D::SimpleLoadMap;
using world::MapLoadingManager;

#define ENTRY(name) reinterpret_cast<MorvaneFn_##name>(g_core->TableEntry(MORVANE_ENTRY_##name))

constexpr int kObjects = 10000;
constexpr int kRemotePlayers = 100;
constexpr float kFrameSeconds = 1.0f / 60.0f;

fs::path g_root;
std::optional<fakecore::FakeCoreClient> g_core;
std::map<std::string, std::vector<uint8_t>> g_archives; // by level name
int32_t g_town = 0, g_cave = 0, g_first = 0, g_path = 0; // text handles
bool g_failed = false;

// A level archive of kObjects objects named after the level, served by the fake core with an
// empty level bundle beside it.
bool MakeLevel(const std::string& level, int seed)
{
    const fs::path zip = g_root / (level + ".zip");
    const int size = static_cast<int>(std::sqrt(kObjects / 10.0));
    if (!benchsupport::MakeStreamMapArchive(zip, g_root, level, std::to_string(kObjects - 39) + " " + std::to_string(size) + " " + std::to_string(seed)))
        return false;
    g_archives[level] = benchsupport::ReadAll(zip);
    g_core->AddFile(level + ".levelbundle.txt", g_archives[level]);
    g_core->AddFile(level + "-android-.assetbundle.txt", platform::BundleFormat::Encode({}));
    return true;
}

// Records of one entry since record `from`.
int Count(const std::string& entry, int32_t from)
{
    int n = 0;
    for (int32_t i = g_core->FindCall(entry, from); i >= 0; i = g_core->FindCall(entry, i + 1))
        ++n;
    return n;
}

// A failure the host reported to the core since record `from` stops the measuring.
bool Reported(int32_t from)
{
    for (int32_t i = from; i < g_core->CallCount(); ++i)
        if (g_core->CallName(i).rfind("_SetManagedException", 0) == 0) {
            std::printf("the host reported a failure: %s\n", g_core->CallText(i).c_str());
            g_failed = true;
            return true;
        }
    return false;
}

void Switch(int32_t level, bool active)
{
    ENTRY(Morvane3DUMorvane3DBridgeMethodSetLevelActive_scenename_active_pathSystemSystem_String_SystemSystem_Boolean_SystemSystem_String)(
        level, active, g_path);
}

// The 2D renderer's camera and buffer, the loading screen, the 3D host object and its base
// objects (entry 9836), as the app has them; then the two levels loaded once, town active.
bool Build()
{
    bindings::ProvideBridge3DEntries();
    g_core.emplace(FAKECORE_DIR);
    bindings::Bindings::Open(bindings::kDefaultBlockSize);
    auto mainCamera = platform::GameObject::Create(u"MainCamera");
    render::MorvaneC2DRenderer::cam = mainCamera->AddComponent<platform::Camera>();
    mainCamera->AddComponent<platform::AudioListener>();
    render::MorvaneC2DRendererForCommandBuffer::CommandBuffer = lang::MakeRef<platform::CommandBuffer>();
    auto screen = platform::GameObject::Create(u"CanvasLoadingScreen");
    auto image = platform::GameObject::Create(u"LoadingImage");
    image->transform()->SetParent(screen->transform());
    host::InternalExtensions::useLoadingScreen = true;
    world::CreateMorvane3DHostObject();
    if (!MakeLevel("town-nw", 3) || !MakeLevel("cave-nw", 4) || !MakeLevel("first-nw", 5)) {
        std::printf("python3 did not run: no level to load\n");
        return false;
    }
    benchsupport::InstallStreamMapContent(g_root);
    g_town = ENTRY(StringNew)("town.nw");
    g_cave = ENTRY(StringNew)("cave.nw");
    g_first = ENTRY(StringNew)("first.nw");
    g_path = ENTRY(StringNew)("p");
    const int32_t from = g_core->CallCount();
    ENTRY(Morvane3DUMorvane3DBridgeMethodLoad3DAssets)();
    Switch(g_cave, true);
    Switch(g_town, true);
    return !Reported(from) && MapLoadingManager::levelBridge.size() == 2;
}

// A pair measured in turns inside one loop, the order swapped every iteration, so that a
// drift of the machine or of the heap (loads grow slower as the heap fragments) falls on
// both alike; the medians of each side are kept.
struct Pair {
    std::vector<double> measured, baseline; // ms
    static double Median(std::vector<double> v)
    {
        if (v.empty())
            return 0;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
};
Pair g_switch, g_load;

template <class Body>
double Timed(Body&& body)
{
    const auto start = std::chrono::steady_clock::now();
    body();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Town and cave in turn, both cached: each switch reads the archive of the level it leaves
// and of the level it enters, and forces one step of the entered level's loop. Its parts
// alone: the same two reads and a forced step of the active level's loop.
void BM_CachedSwitchVsParts(benchmark::State& state)
{
    const int32_t from = g_core->CallCount();
    const auto manager = MapLoadingManager::Instance();
    const auto town = MapLoadingManager::levelBridge.at(u"town-nw");
    const auto cave = MapLoadingManager::levelBridge.at(u"cave-nw");
    bool toCave = true, switchFirst = true;
    auto oneSwitch = [&] {
        g_switch.measured.push_back(Timed([&] { Switch(toCave ? g_cave : g_town, true); }));
        toCave = !toCave;
    };
    auto parts = [&] {
        const auto& loop = manager->currentLevel->buildTilesToMap->partitionLoop;
        g_switch.baseline.push_back(Timed([&] {
            worldfiles::CompressLevels::ReadMap(town->mapName, town->bytes);
            worldfiles::CompressLevels::ReadMap(cave->mapName, cave->bytes);
            loop->ActivatePartitionLoop();
        }));
    };
    for (auto _ : state) {
        if (switchFirst) {
            oneSwitch();
            parts();
        } else {
            parts();
            oneSwitch();
        }
        switchFirst = !switchFirst;
    }
    if (Reported(from) || Count("OnLevel3DLoaded", from) != 0)
        state.SkipWithError("a switch was not a cached one");
    if (!toCave)
        Switch(g_town, true);
}

// A first load through the entry from no active level (deactivated and destroyed untimed),
// and the map load alone: SimpleLoadMap.Load of the same bytes at the same streaming centre.
void BM_FirstLoadVsMapLoad(benchmark::State& state)
{
    const int32_t from = g_core->CallCount();
    const auto manager = MapLoadingManager::Instance();
    const auto& bytes = g_archives.at("first-nw");
    const auto bundle = platform::BundleFormat::Encode({});
    auto first = [&] {
        g_load.measured.push_back(Timed([&] { Switch(g_first, true); }));
        Switch(g_first, false);
        manager->DestroyLevel(u"first-nw");
    };
    auto alone = [&] {
        auto go = platform::GameObject::Create(u"MapLoader");
        auto loader = go->AddComponent<SimpleLoadMap>();
        baselib::ResourcesSystem::USELEVELCONTENT = false;
        loader->mapName = u"first-nw";
        loader->bytes = bytes;
        loader->bytes2 = bundle;
        loader->loadFromBytes = true;
        g_load.baseline.push_back(Timed([&] { loader->Load(); }));
        loader->Dispose();
        platform::EngineObject::DestroyImmediate(go);
    };
    bool firstFirst = true;
    for (auto _ : state) {
        if (firstFirst) {
            first();
            alone();
        } else {
            alone();
            first();
        }
        firstFirst = !firstFirst;
    }
    if (Reported(from) || Count("OnLevel3DLoaded", from) != static_cast<int>(state.iterations()))
        state.SkipWithError("a load did not complete");
}

// One frame of the 3D scene in 3D mode with town active, with state.range(0) remote players
// walking (a received transform with a velocity each).
void BM_BridgeFrame(benchmark::State& state)
{
    const int32_t from = g_core->CallCount();
    std::vector<int32_t> players;
    for (int i = 0; i < state.range(0); ++i) {
        const std::string name = "remote" + std::to_string(i);
        const int32_t player = ENTRY(Morvane3DUMorvane3DBridgeMethodCreateAUServerPlayer3D_nameSystemSystem_String)(ENTRY(StringNew)(name.c_str()));
        const std::string text = R"({"position":{"x":")" + std::to_string(i % 10) + R"(","y":"0","z":")" + std::to_string(i / 10)
            + R"("},"yRotation":{"f":"0"},"velocity":{"x":"0.5","y":"0","z":"0.25"}})";
        ENTRY(UServerPlayer3DMethodSetServerPlayerProperties_oaniattr_received1SystemSystem_Int32_SystemSystem_String)(player, 74,
            ENTRY(StringNew)(text.c_str()));
        players.push_back(player);
    }
    for (auto _ : state)
        platform::Engine::Step(kFrameSeconds);
    for (int32_t player : players)
        ENTRY(Morvane3DUMorvane3DBridgeMethodDestroyAUServerPlayer3D_serverPlayer3DUServerPlayer3D)(player);
    if (Reported(from))
        state.SkipWithError("a frame failed");
}

} // namespace

int main(int argc, char** argv)
{
    platform::LogCapture quiet;
    platform::Engine::ResetForTests();
    char pattern[] = "/tmp/morvane_bridge_bench_XXXXXX";
    g_root = fs::path(mkdtemp(pattern));
    platform::Application::SetPersistentDataPath(lang::text::DecodeUtf8Lossy((g_root / "user").string()));
    platform::Application::SetDataPath(lang::text::DecodeUtf8Lossy((g_root / "data").string()));
    if (Build()) {
        benchmark::RegisterBenchmark("BM_CachedSwitchVsParts", BM_CachedSwitchVsParts)->Unit(benchmark::kMillisecond)->Iterations(60);
        benchmark::RegisterBenchmark("BM_FirstLoadVsMapLoad", BM_FirstLoadVsMapLoad)->Unit(benchmark::kMillisecond)->Iterations(16);
        for (int players : { 0, kRemotePlayers })
            benchmark::RegisterBenchmark(("BM_BridgeFrame/" + std::to_string(players)).c_str(), BM_BridgeFrame)->Arg(players)->Unit(benchmark::kMicrosecond);
        benchmark::Initialize(&argc, argv);
        benchsupport::TimesReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        // Without the first switch and load of each side (warming up).
        for (auto* pair : { &g_switch, &g_load })
            for (auto* side : { &pair->measured, &pair->baseline })
                if (side->size() > 2)
                    side->erase(side->begin(), side->begin() + 2);
        const double cached = Pair::Median(g_switch.measured);
        const double parts = Pair::Median(g_switch.baseline);
        const double first = Pair::Median(g_load.measured);
        const double alone = Pair::Median(g_load.baseline);
        const double empty = reporter.Time("BM_BridgeFrame/0").value_or(0);
        const double crowd = reporter.Time("BM_BridgeFrame/" + std::to_string(kRemotePlayers)).value_or(0);
        std::printf("\nlevels of %d objects\n", kObjects);
        std::printf("medians of %zu switches and %zu loads, each side measured in turns\n", g_switch.measured.size(), g_load.measured.size());
        std::printf("cached switch %.3f ms, its parts alone (two archive reads, one forced step) %.3f ms: ratio %.2f (target <= 1.5)\n", cached, parts,
                    parts > 0 ? cached / parts : 0);
        std::printf("first load %.2f ms, the map load alone %.2f ms: ratio %.3f (target <= 1.1)\n", first, alone, alone > 0 ? first / alone : 0);
        std::printf("bridge frame with %d remote players %.2f us, without %.2f us: ratio %.2f (%.3f us a player)\n", kRemotePlayers, crowd, empty,
                    empty > 0 ? crowd / empty : 0, (crowd - empty) / kRemotePlayers);
        benchmark::Shutdown();
    }
    bindings::Bindings::Close();
    MapLoadingManager::ResetForTests();
    g_core.reset();
    std::error_code ec;
    fs::remove_all(g_root, ec);
    platform::Engine::ResetForTests();
    return g_failed ? 1 : 0;
}
