// Streaming a generated map of 200 x 200 chunks, 10 tiles each (a tenth spanning 2 to 4
// chunks), along walks at windows 10 and 5: ns per full step, per load and unload, tiles per
// full step, the idle step, allocations per pooled load and unload; against a same-run walk
// that visits the same window records without loading, one record's bare deserialisation and
// one chunk lookup. Targets: idle step <= 2x the lookup; no new instance after the first pass;
// pooled load + unload <= 10x the deserialisation, at most 12 allocations a tile. Then a walk
// over a 20,000-object level of the generator (tests/data/world/stream_map.py) loaded by
// SimpleLoadMap: the full step against the same step's chunk look-ups plus one visit of each
// record of the chunks that enter or leave its windows (target <= 20x). Each timed figure is
// the median of three repetitions.
#include "baselib/bundles/ResourcesSystem.h"
#include "platform/Log.h"
#include "platform/app/Application.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/bundles/BundleFormat.h"
#include "platform/loop/Engine.h"
#include "platform/routines/RoutineRunner.h"
#include "platform/scene/GameObject.h"
#include "world/cities/CityObjects.h"
#include "world/loading/BuildTilesToMap.h"
#include "world/loading/SimpleLoadMap.h"
#include "world/registry/ProTilePropertiesManager.h"
#include "world/streaming/PartitionLoop.h"
#include "world/tiles/TileKinds.h"
#include "worldfiles/Vell3DEditorCategoriesManager.h"
#include "worldfiles/archive/CompressLevels.h"
#include "worldfiles/json/JsonNode.h"

#include "support/AllocationCounter.h"
#include "support/StreamMapLevels.h"
#include "support/TimesReporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <unordered_set>

namespace {

namespace fs = std::filesystem;
using Morvane3D::PartitionLoop;
using Morvane3D::SimpleLoadMap;
using platform::Vector3;

// MORVANE_BENCH_CHUNKS makes the map smaller for a quick look.
const int kChunks = std::getenv("MORVANE_BENCH_CHUNKS") ? std::atoi(std::getenv("MORVANE_BENCH_CHUNKS")) : 200;
constexpr int kPerChunk = 10;
const std::u16string kPath = u"Assets/Levels/ResourcesAssetBundle/Tiles/X_WALL_01.prefab";

struct World {
    fs::path root;
    lang::Ref<platform::GameObject> go;
    lang::Ref<world::BuildTilesToMap> builder;
    lang::Ref<Morvane3D::CityMapObjectAbstract> mapRoot;
    lang::Ref<PartitionLoop> loop;
    std::vector<Vector3> walk;
    int64_t tiles = 0;
};

World& TheWorld()
{
    static World w;
    return w;
}

void Build()
{
    World& w = TheWorld();
    char pattern[] = "/tmp/morvane_stream_bench_XXXXXX";
    w.root = fs::path(mkdtemp(pattern));
    platform::Application::SetPersistentDataPath(lang::text::DecodeUtf8Lossy((w.root / "user").string()));
    platform::Application::SetDataPath(lang::text::DecodeUtf8Lossy((w.root / "data").string()));
    fs::create_directories(w.root / "user");
    fs::create_directories(w.root / "data/Levels/ResourcesAssetBundle/Export/TilesSystem");
    fs::create_directories(w.root / "data/Levels/ResourcesAssetBundle/Export/VellTileEditorInternal");
    std::ofstream(w.root / "data/Levels/ResourcesAssetBundle/Export/TilesSystem/tileBounds.json.txt")
        << R"([{"path": "Assets/Levels/ResourcesAssetBundle/Tiles/X_WALL_01.prefab", "name": "w", "bounds": {"downLeft": {"x": -0.4, "y": 0, "z": -0.4}, "upRight": {"x": 0.4, "y": 1, "z": 0.4}}},
              {"path": "Assets/Levels/ResourcesAssetBundle/Tiles/X_WALL_04.prefab", "name": "b", "bounds": {"downLeft": {"x": -3, "y": 0, "z": -1.5}, "upRight": {"x": 3, "y": 1, "z": 1.5}}}])";
    std::ofstream(w.root / "data/Levels/ResourcesAssetBundle/Export/VellTileEditorInternal/uteCategoriesInfos.json.txt")
        << R"([{"name": "Walls", "meshTags": ["WALL_"], "loadASync": true, "loadRessourcesASync": true}])";

    Morvane3D::Tiles::RegisterTileClasses();
    const std::string wall = R"({"name": "X_WALL_01", "components": [{"type": "Morvane3D.Tiles.Tile"}]})";
    const std::string big = R"({"name": "X_WALL_04", "components": [{"type": "Morvane3D.Tiles.Tile"}]})";
    baselib::ResourcesSystem::SetLevelscontentAssetBundle(platform::AssetBundle::LoadFromMemory(platform::BundleFormat::Encode({
        { "assets/levels/resourcesassetbundle/tiles/x_wall_01.prefab", "GameObject", -1, std::vector<uint8_t>(wall.begin(), wall.end()) },
        { "assets/levels/resourcesassetbundle/tiles/x_wall_04.prefab", "GameObject", -1, std::vector<uint8_t>(big.begin(), big.end()) },
    })));

    // The records: every object in its chunks as the editor enters it, and its tile record.
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> in(0.5f, 3.5f);
    std::string infos = R"({"Array": [)";
    w.go = platform::GameObject::Create(u"MapLoader");
    w.builder = w.go->AddComponent<world::BuildTilesToMap>();
    w.builder->Prepare();
    auto& grid = *w.builder->partitionSystem;
    int32_t number = 0;
    for (int i = 0; i < kChunks; ++i)
        for (int j = 0; j < kChunks; ++j)
            for (int k = 0; k < kPerChunk; ++k) {
                auto r = std::make_shared<world::PartitionRecord>();
                r->tileNumber = ++number;
                const bool spans = k == 0; // a tenth of the tiles
                r->path = spans ? u"Assets/Levels/ResourcesAssetBundle/Tiles/X_WALL_04.prefab" : kPath;
                r->position = { 4.0f * i + in(rng), 0, 4.0f * j + in(rng) };
                r->scale = Vector3::One();
                const auto& b = grid.GetBoundForObjectWithPath(*r->path).bounds;
                grid.AddBounds(b.Move(r->position), r);
                infos += (number > 1 ? "," : "") + std::string("{\"") + std::to_string(number)
                    + R"(": {"type": "TILE", "properties": {"TileParameters": {}}, "positionX": 0, "positionY": 0, "positionZ": 0}})";
            }
    infos += "]}";
    // As a map's grid is read from its file: one record object per chunk, linked by number.
    grid.ForEachChunk([](const world::VellBoundsContainerRef& c) {
        for (auto* list : { &c->containsForSimpleTiles, &c->containsForOtherTiles })
            for (auto& r : *list)
                r = std::make_shared<world::PartitionRecord>(*r);
    });
    std::ofstream(w.root / "user/bench_VellInfos.json.txt") << infos;
    w.tiles = number;
    auto mapRootGo = platform::GameObject::Create(u"bench");
    w.mapRoot = mapRootGo->AddComponent<Morvane3D::CityMapObjectAbstract>();
    for (const char16_t* name : { u"simpleTilesTransform", u"otherTilesTransform" }) {
        auto child = platform::GameObject::Create(name);
        child->transform()->SetParent(mapRootGo->transform(), false);
    }
    w.mapRoot->simpleTilesTransform = mapRootGo->transform()->GetChild(0);
    w.mapRoot->otherTilesTransform = mapRootGo->transform()->GetChild(1);
    // The loader keeps the registry, which reads the tile records (the map has no groups).
    w.builder->vellProTileLoader->LoadMap(worldfiles::VellEditorMapName(u"bench", u""), w.builder->playModeProTileParameters, true, false, false, false);
    w.loop = w.builder->partitionLoop;
    // A walk: 400 steps of one chunk along a square path of side 100 chunks, from (50, 50).
    const int side = std::max(2, kChunks / 2);
    Vector3 p { float(kChunks / 4) * 4 + 2, 0, float(kChunks / 4) * 4 + 2 };
    const Vector3 dirs[4] = { { 4, 0, 0 }, { 0, 0, 4 }, { -4, 0, 0 }, { 0, 0, -4 } };
    for (int d = 0; d < 4; ++d)
        for (int s = 0; s < side; ++s) {
            p += dirs[d];
            w.walk.push_back(p);
        }
}

void StartLoop(int window)
{
    World& w = TheWorld();
    PartitionLoop::SetPartitionLoopNumberOfChunks(window, window, window, window, window);
    SimpleLoadMap::playerPosition = w.walk.back();
    w.loop->StartPartitionLoop(w.builder, w.mapRoot, w.walk.back(), true, true, false);
}

void WalkOnce(int window, int64_t& steps)
{
    World& w = TheWorld();
    (void)window;
    for (const Vector3& p : w.walk) {
        SimpleLoadMap::playerPosition = p;
        w.loop->ActivatePartitionLoop();
        ++steps;
    }
}

struct WalkFigures {
    double nsPerStep = 0, loadsPerStep = 0, unloadsPerStep = 0, newLoadsSecondPass = 0, allocationsPerLoadUnload = 0;
};
WalkFigures g_figures[2];

void BM_Walk(benchmark::State& state)
{
    const int window = static_cast<int>(state.range(0));
    StartLoop(window);
    int64_t steps = 0;
    WalkOnce(window, steps); // the first pass makes the instances
    const auto before = world::VellProTileLoader::counters;
    const int64_t allocationsBefore = benchsupport::Allocations();
    steps = 0;
    for (auto _ : state)
        WalkOnce(window, steps);
    const auto after = world::VellProTileLoader::counters;
    const double loads = static_cast<double>(after.poolLoads + after.newLoads - before.poolLoads - before.newLoads);
    const double unloads = static_cast<double>(after.unloads - before.unloads);
    WalkFigures& f = g_figures[window == 10 ? 0 : 1];
    f.loadsPerStep = loads / static_cast<double>(steps);
    f.unloadsPerStep = unloads / static_cast<double>(steps);
    f.newLoadsSecondPass = static_cast<double>(after.newLoads - before.newLoads);
    f.allocationsPerLoadUnload = loads > 0 ? static_cast<double>(benchsupport::Allocations() - allocationsBefore) / loads : 0;
    state.counters["steps"] = static_cast<double>(steps);
    state.SetItemsProcessed(steps);
    TheWorld().loop->StopPartitionLoop();
}

// The same walk, visiting each full step's window records without loading anything.
void BM_WalkVisitOnly(benchmark::State& state)
{
    const int window = static_cast<int>(state.range(0));
    const auto& grid = *TheWorld().builder->partitionSystem;
    int64_t visited = 0, steps = 0;
    for (auto _ : state)
        for (const Vector3& p : TheWorld().walk) {
            for (const auto& c : grid.GetVellBoundsContainersNear(p, window))
                for (const auto* list : { &c->containsForSimpleTiles, &c->containsForOtherTiles })
                    for (const auto& r : *list)
                        visited += r->tileNumber & 1;
            ++steps;
        }
    benchmark::DoNotOptimize(visited);
    state.SetItemsProcessed(steps);
}

// A step that finds the followed position in the same chunk: the routine resumed once.
void BM_IdleStep(benchmark::State& state)
{
    StartLoop(5);
    const platform::RoutineHandle handle = TheWorld().loop->RoutineHandle();
    for (auto _ : state)
        platform::RoutineRunner::ResumeNow(handle);
    TheWorld().loop->StopPartitionLoop();
}

void BM_ChunkLookup(benchmark::State& state)
{
    const auto& grid = *TheWorld().builder->partitionSystem;
    size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(grid.GetVellBoundsContainersAt(TheWorld().walk[k]));
        k = (k + 1) % TheWorld().walk.size();
    }
}

void BM_RecordDeserialisation(benchmark::State& state)
{
    auto go = platform::GameObject::Create(u"tile");
    auto tile = go->AddComponent<Morvane3D::Tiles::Tile>();
    tile->Init(false);
    const auto node = worldfiles::JsonNode::Parse(R"({"TileParameters": {}})");
    const int64_t before = benchsupport::Allocations();
    for (auto _ : state)
        tile->ReadParameters(node);
    state.counters["allocs"] = static_cast<double>(benchsupport::Allocations() - before) / static_cast<double>(state.iterations());
}


// A 20,000-object level of the generator, loaded as the level manager loads one.
struct GeneratedLevel {
    lang::Ref<platform::GameObject> go;
    lang::Ref<SimpleLoadMap> loader;
    std::vector<Vector3> walk;
    // Per step: the records the step touches (the lists of the chunks that enter or leave).
    std::vector<std::vector<const std::vector<world::PartitionRecordRef>*>> touched;
    bool ready = false;
};
constexpr int kLevelObjects = 20000;
constexpr int kLevelWindow = 10;

GeneratedLevel& TheLevel()
{
    static GeneratedLevel l;
    return l;
}

std::vector<const std::vector<world::PartitionRecordRef>*> Touched(const PartitionLoop::Chunks& before, const PartitionLoop::Chunks& after, bool simple)
{
    std::unordered_set<const world::VellBoundsContainer*> a, b;
    for (const auto& c : before)
        a.insert(c.get());
    for (const auto& c : after)
        b.insert(c.get());
    std::vector<const std::vector<world::PartitionRecordRef>*> out;
    for (const auto& c : after)
        if (!a.contains(c.get()))
            out.push_back(simple ? &c->containsForSimpleTiles : &c->containsForOtherTiles);
    for (const auto& c : before)
        if (!b.contains(c.get()))
            out.push_back(simple ? &c->containsForSimpleTiles : &c->containsForOtherTiles);
    return out;
}

bool BuildLevel()
{
    GeneratedLevel& l = TheLevel();
    const fs::path root = TheWorld().root / "level";
    fs::create_directories(root);
    const fs::path zip = root / "house1.zip";
    const int size = std::max(10, static_cast<int>(std::sqrt(kLevelObjects / 10.0)));
    if (!benchsupport::MakeStreamMapArchive(zip, root, "house1", std::to_string(kLevelObjects - 39) + " " + std::to_string(size)))
        return false;
    benchsupport::InstallStreamMapContent(root);
    l.go = platform::GameObject::Create(u"LevelLoader");
    l.loader = l.go->AddComponent<SimpleLoadMap>();
    l.loader->mapName = u"house1";
    l.loader->bytes = benchsupport::ReadAll(zip);
    l.loader->bytes2 = platform::BundleFormat::Encode({});
    l.loader->loadFromBytes = true;
    // A square walk of one-chunk steps, a quarter of the map in from each side.
    const int side = std::max(2, size / 2);
    Vector3 p { float(size / 4) * 4 + 2, 0, float(size / 4) * 4 + 2 };
    SimpleLoadMap::playerPosition = p;
    l.loader->Load();
    PartitionLoop::SetPartitionLoopNumberOfChunks(kLevelWindow, kLevelWindow, kLevelWindow, kLevelWindow, kLevelWindow);
    const Vector3 dirs[4] = { { 4, 0, 0 }, { 0, 0, 4 }, { -4, 0, 0 }, { 0, 0, -4 } };
    for (int d = 0; d < 4; ++d)
        for (int s = 0; s < side; ++s) {
            p += dirs[d];
            l.walk.push_back(p);
        }
    const auto& grid = *l.loader->buildTilesToMap->partitionSystem;
    Vector3 last = l.walk.back();
    for (const Vector3& q : l.walk) {
        auto t = Touched(grid.GetVellBoundsContainersNear(last, kLevelWindow), grid.GetVellBoundsContainersNear(q, kLevelWindow), true);
        auto o = Touched(grid.GetVellBoundsContainersNear(last, kLevelWindow), grid.GetVellBoundsContainersNear(q, kLevelWindow), false);
        t.insert(t.end(), o.begin(), o.end());
        l.touched.push_back(std::move(t));
        last = q;
    }
    l.ready = true;
    return true;
}

// The level's walk, one full step a position (each repetition starts where the last ended).
void BM_LevelWalk(benchmark::State& state)
{
    GeneratedLevel& l = TheLevel();
    auto& loop = *l.loader->buildTilesToMap->partitionLoop;
    for (const Vector3& p : l.walk) { // a first pass makes the pooled instances
        SimpleLoadMap::playerPosition = p;
        loop.ActivatePartitionLoop();
    }
    const auto before = world::VellProTileLoader::counters;
    int64_t steps = 0;
    for (auto _ : state)
        for (const Vector3& p : l.walk) {
            SimpleLoadMap::playerPosition = p;
            loop.ActivatePartitionLoop();
            ++steps;
        }
    const auto after = world::VellProTileLoader::counters;
    state.counters["loads_per_step"] = static_cast<double>(after.poolLoads + after.newLoads - before.poolLoads - before.newLoads) / static_cast<double>(steps);
    state.SetItemsProcessed(steps);
}

// The same steps' chunk look-ups (both windows, as the step makes them) and one visit of each
// record of the windows' chunks (the simple tiles of the one, the others of the other): the
// step goes through every chunk of both windows. With range(0) == 1, only the records of the
// chunks that enter or leave the windows, the ones the step loads or unloads.
void BM_LevelLookupsAndVisits(benchmark::State& state)
{
    GeneratedLevel& l = TheLevel();
    const bool changedOnly = state.range(0) == 1;
    const auto& grid = *l.loader->buildTilesToMap->partitionSystem;
    int64_t visited = 0, steps = 0;
    for (auto _ : state)
        for (size_t k = 0; k < l.walk.size(); ++k) {
            const auto graphics = grid.GetVellBoundsContainersNear(l.walk[k], kLevelWindow, kLevelWindow, kLevelWindow, kLevelWindow, false);
            const auto effects = grid.GetVellBoundsContainersNear(l.walk[k], kLevelWindow);
            benchmark::DoNotOptimize(graphics.data());
            benchmark::DoNotOptimize(effects.data());
            if (changedOnly) {
                for (const auto* list : l.touched[k])
                    for (const auto& r : *list)
                        visited += r->tileNumber & 1;
            } else {
                for (const auto& c : graphics)
                    for (const auto& r : c->containsForSimpleTiles)
                        visited += r->tileNumber & 1;
                for (const auto& c : effects)
                    for (const auto& r : c->containsForOtherTiles)
                        visited += r->tileNumber & 1;
            }
            ++steps;
        }
    benchmark::DoNotOptimize(visited);
    state.SetItemsProcessed(steps);
}

} // namespace

int main(int argc, char** argv)
{
    platform::LogCapture quiet;
    platform::Engine::ResetForTests();
    Build();
    benchmark::RegisterBenchmark("BM_ChunkLookup", BM_ChunkLookup)->Repetitions(3);
    benchmark::RegisterBenchmark("BM_RecordDeserialisation", BM_RecordDeserialisation)->Repetitions(3);
    benchmark::RegisterBenchmark("BM_IdleStep", BM_IdleStep)->Repetitions(3);
    for (int window : { 10, 5 }) {
        benchmark::RegisterBenchmark(("BM_WalkVisitOnly/" + std::to_string(window)).c_str(), BM_WalkVisitOnly)->Arg(window)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);
        benchmark::RegisterBenchmark(("BM_Walk/" + std::to_string(window)).c_str(), BM_Walk)->Arg(window)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);
    }
    // The generated level comes last: it replaces the levels-content bundle.
    const bool level = std::getenv("MORVANE_BENCH_NO_LEVEL") == nullptr;
    if (level) {
        benchmark::RegisterBenchmark("BM_LevelBuild", [](benchmark::State& s) {
            for (auto _ : s)
                if (!TheLevel().ready && !BuildLevel())
                    s.SkipWithError("python3 did not run: no level");
        })->Iterations(1);
        for (int changedOnly : { 0, 1 })
            benchmark::RegisterBenchmark(("BM_LevelLookupsAndVisits/" + std::to_string(changedOnly)).c_str(), BM_LevelLookupsAndVisits)
                ->Arg(changedOnly)->Unit(benchmark::kMicrosecond)->Iterations(20)->Repetitions(3);
        benchmark::RegisterBenchmark("BM_LevelWalk", BM_LevelWalk)->Unit(benchmark::kMicrosecond)->Iterations(3)->Repetitions(3);
    }
    benchmark::Initialize(&argc, argv);
    benchsupport::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double lookup = reporter.Time("BM_ChunkLookup").value_or(0);
    const double record = reporter.Time("BM_RecordDeserialisation").value_or(0);
    const double idle = reporter.Time("BM_IdleStep").value_or(0);
    std::printf("\nmap: %d x %d chunks, %lld tiles; walk of %zu one-chunk steps\n", kChunks, kChunks, static_cast<long long>(TheWorld().tiles),
                TheWorld().walk.size());
    std::printf("chunk lookup %.1f ns, record deserialisation %.1f ns, idle step of the loop %.1f ns: idle/lookup %.2f (target <= 2)\n", lookup,
                record, idle, lookup > 0 ? idle / lookup : 0);
    for (int i = 0; i < 2; ++i) {
        const int window = i == 0 ? 10 : 5;
        const WalkFigures& f = g_figures[i];
        const std::string name = "/" + std::to_string(window);
        const double walkMs = reporter.Time("BM_Walk" + name).value_or(0);
        const double visitMs = reporter.Time("BM_WalkVisitOnly" + name).value_or(0);
        const double steps = static_cast<double>(TheWorld().walk.size());
        const double perStepNs = walkMs * 1e6 / steps;
        const double perLoadUnloadNs = f.loadsPerStep > 0 ? (walkMs - visitMs) * 1e6 / steps / f.loadsPerStep : 0;
        std::printf("window %2d: %.0f ns per full step (visit-only %.0f ns), %.1f loads and %.1f unloads per step, %.0f ns per pooled load+unload"
                    " = %.1fx the deserialisation (target <= 10), new instances in later passes %.0f (target 0), allocations per load+unload %.1f\n",
                    window, perStepNs, visitMs * 1e6 / steps, f.loadsPerStep, f.unloadsPerStep, perLoadUnloadNs, record > 0 ? perLoadUnloadNs / record : 0,
                    f.newLoadsSecondPass, f.allocationsPerLoadUnload);
    }
    if (TheLevel().ready) {
        const double steps = static_cast<double>(TheLevel().walk.size());
        const double walk = reporter.Time("BM_LevelWalk").value_or(0) * 1e3 / steps;
        const double base = reporter.Time("BM_LevelLookupsAndVisits/0").value_or(0) * 1e3 / steps;
        const double changed = reporter.Time("BM_LevelLookupsAndVisits/1").value_or(0) * 1e3 / steps;
        std::printf("level of %d objects (generator), window %d: %.0f ns per full step; look-ups + a visit of each record of the windows %.0f ns:"
                    " full step / baseline %.1fx (target <= 20); against look-ups + the records of the entering and leaving chunks only"
                    " (%.0f ns) %.1fx\n",
                    kLevelObjects, kLevelWindow, walk, base, base > 0 ? walk / base : 0, changed, changed > 0 ? walk / changed : 0);
        TheLevel().loader->Dispose();
        TheLevel() = GeneratedLevel {};
    }
    const fs::path root = TheWorld().root;
    TheWorld() = World {};
    platform::Engine::ResetForTests();
    std::error_code ec;
    fs::remove_all(root, ec); // the generated level is some 45 MB: no run leaves it behind
    benchmark::Shutdown();
    return 0;
}
