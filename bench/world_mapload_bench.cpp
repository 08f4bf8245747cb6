// SimpleLoadMap.Load (the level manager's map load: the archive read, the map files into
// records, the tiles built and the first forced streaming step) of maps of about 1,000, 10,000,
// 20,000 and 50,000 objects from level-archive bytes (made by python's zipfile,
// tests/data/world/stream_map.py), against two baselines of the same run: libzip inflating
// every entry into an uninitialised buffer plus simdjson parsing it, and python3's zipfile plus
// json.loads of every entry (collector on). Each figure is the median of three repetitions;
// prints ms per load, both ratios (targets at 20,000 objects: at most 4 and at most 0.8) and
// the chunk grid's allocations and bytes per record.
#include "baselib/bundles/ResourcesSystem.h"
#include "baselib/resources/ZipArchive.h"
#include "lang/TextCodec.h"
#include "platform/Log.h"
#include "platform/app/Application.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/bundles/BundleFormat.h"
#include "platform/loop/Engine.h"
#include "platform/scene/EngineObject.h"
#include "platform/scene/GameObject.h"
#include "world/cities/CityObjects.h"
#include "world/loading/BuildTilesToMap.h"
#include "world/loading/SimpleLoadMap.h"
#include "world/loading/VellProTileLoader.h"
#include "world/streaming/PartitionLoop.h"
#include "world/tiles/TileKinds.h"
#include "worldfiles/VellEditorMapName.h"
#include "worldfiles/archive/CompressLevels.h"
#include "worldfiles/json/JsonNode.h"

#include "support/AllocationCounter.h"
#include "support/MapBaselines.h"
#include "support/StreamMapLevels.h"
#include "support/TimesReporter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

namespace {

namespace fs = std::filesystem;
using Morvane3D::SimpleLoadMap;

fs::path g_root;
std::map<int, std::vector<uint8_t>> g_archives;
std::map<int, std::pair<double, double>> g_gridFigures; // allocations and bytes per record
std::map<int, size_t> g_jsonBytes; // the entries' bytes

// The generator beside the tests' data: MORVANE_TEST_DATA when set, else found from this file.
bool MakeArchive(int objects)
{
    const fs::path zip = g_root / ("house" + std::to_string(objects) + ".zip");
    const int size = std::max(10, static_cast<int>(std::sqrt(objects / 10.0)));
    if (!benchsupport::MakeStreamMapArchive(zip, g_root, "house1", std::to_string(std::max(0, objects - 39)) + " " + std::to_string(size)))
        return false;
    g_archives[objects] = benchsupport::ReadAll(zip);
    return true;
}

void BM_Load(benchmark::State& state)
{
    const auto& bytes = g_archives[static_cast<int>(state.range(0))];
    for (auto _ : state) {
        auto go = platform::GameObject::Create(u"MapLoader");
        auto loader = go->AddComponent<SimpleLoadMap>();
        loader->mapName = u"house1";
        loader->bytes = bytes;
        loader->bytes2 = platform::BundleFormat::Encode({});
        loader->loadFromBytes = true;
        SimpleLoadMap::playerPosition = { 3, 0, 3 };
        loader->Load();
        state.PauseTiming();
        loader->Dispose();
        platform::EngineObject::DestroyImmediate(go);
        state.ResumeTiming();
    }
}

void BM_InflateAndSimdjson(benchmark::State& state)
{
    const auto& bytes = g_archives[static_cast<int>(state.range(0))];
    simdjson::dom::parser parser;
    size_t parsed = 0;
    for (auto _ : state)
        parsed = benchsupport::InflateAndParse(bytes, parser);
    if (parsed == 0)
        state.SkipWithError("the archive did not parse");
    g_jsonBytes[static_cast<int>(state.range(0))] = parsed;
}

void GridFigures(int objects)
{
    worldfiles::CompressLevels::LOADMAPTOZIPHACKFORALLMAPFILES = true;
    worldfiles::CompressLevels::ReadMap(u"house1", g_archives[objects]);
    world::PartitionSystem grid;
    const int64_t before = benchsupport::Allocations();
    grid.Load(worldfiles::VellEditorMapInteriorName(u"house1", u""));
    const int64_t allocations = benchsupport::Allocations() - before;
    size_t records = 0;
    grid.ForEachChunk([&](const world::VellBoundsContainerRef& c) { records += c->containsForSimpleTiles.size() + c->containsForOtherTiles.size(); });
    // A record, its shared-pointer block and its place in a flat list and a grouped one.
    const double bytes = static_cast<double>(sizeof(world::PartitionRecord) + 16 + 2 * sizeof(world::PartitionRecordRef));
    g_gridFigures[objects] = { static_cast<double>(allocations) / static_cast<double>(records), bytes };
}

} // namespace

int main(int argc, char** argv)
{
    platform::LogCapture quiet;
    platform::Engine::ResetForTests();
    char pattern[] = "/tmp/morvane_mapload_bench_XXXXXX";
    g_root = fs::path(mkdtemp(pattern));
    platform::Application::SetPersistentDataPath(lang::text::DecodeUtf8Lossy((g_root / "user").string()));
    platform::Application::SetDataPath(lang::text::DecodeUtf8Lossy((g_root / "data").string()));
    const std::vector<int> sizes = { 1000, 10000, 20000, 50000 };
    for (int n : sizes)
        if (!MakeArchive(n)) {
            std::printf("python3 did not run: no map to load\n");
            return 0;
        }
    benchsupport::InstallStreamMapContent(g_root);
    for (int n : sizes) {
        GridFigures(n);
        benchmark::RegisterBenchmark(("BM_Load/" + std::to_string(n)).c_str(), BM_Load)
            ->Arg(n)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(n > 10000 ? 1 : 3)
            ->Repetitions(3);
        benchmark::RegisterBenchmark(("BM_InflateAndSimdjson/" + std::to_string(n)).c_str(), BM_InflateAndSimdjson)
            ->Arg(n)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(3);
    }
    benchmark::Initialize(&argc, argv);
    benchsupport::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%8s %8s %9s %10s %14s %7s %11s %7s %16s %16s\n", "objects", "JSON MB", "zip KB", "load ms", "libzip+simd ms", "ratio",
                "python ms", "ratio", "grid allocs/rec", "grid bytes/rec");
    for (int n : sizes) {
        const double load = reporter.Time("BM_Load/" + std::to_string(n)).value_or(0);
        const double simd = reporter.Time("BM_InflateAndSimdjson/" + std::to_string(n)).value_or(0);
        const double python = load > 0 ? benchsupport::PythonMedianMs("zip", { g_archives[n] }, n > 20000 ? 3 : 7).value_or(0) : 0;
        std::printf("%8d %8.2f %9.0f %10.2f %14.2f %7.2f %11.2f %7.2f %16.2f %16.0f\n", n, static_cast<double>(g_jsonBytes[n]) / 1e6,
                    static_cast<double>(g_archives[n].size()) / 1e3, load, simd, simd > 0 ? load / simd : 0, python,
                    python > 0 ? load / python : 0, g_gridFigures[n].first, g_gridFigures[n].second);
    }
    std::printf("targets at 20,000 objects: load / (libzip + simdjson) <= 4, load / (python zipfile + json.loads) <= 0.8\n");
    std::error_code ec;
    fs::remove_all(g_root, ec);
    platform::Engine::ResetForTests();
    benchmark::Shutdown();
    return 0;
}
