// SimpleLoadMap.Load of maps of about 1,000, 10,000 and 50,000 objects from level-archive bytes
// (made by python's zipfile, tests/data/world/stream_map.py), against a bare unzip and JSON
// parse of the same files in the same run: ms per load, the ratio (target: <= 4 at 10,000) and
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

void BM_UnzipAndParse(benchmark::State& state)
{
    const auto& bytes = g_archives[static_cast<int>(state.range(0))];
    size_t members = 0;
    for (auto _ : state) {
        auto zip = baselib::ZipArchive::OpenFromMemory(bytes, u"bench");
        for (const auto& e : zip->Entries()) {
            const auto data = zip->Read(e.index);
            const auto node = worldfiles::JsonNode::Parse(std::string_view(reinterpret_cast<const char*>(data->data()), data->size()));
            members += node.IsArray() ? 1 : 2;
        }
    }
    benchmark::DoNotOptimize(members);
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
    const std::vector<int> sizes = { 1000, 10000, 50000 };
    for (int n : sizes)
        if (!MakeArchive(n)) {
            std::printf("python3 did not run: no map to load\n");
            return 0;
        }
    benchsupport::InstallStreamMapContent(g_root);
    for (int n : sizes) {
        GridFigures(n);
        benchmark::RegisterBenchmark(("BM_Load/" + std::to_string(n)).c_str(), BM_Load)->Arg(n)->Unit(benchmark::kMillisecond)->Iterations(n > 10000 ? 1 : 3);
        benchmark::RegisterBenchmark(("BM_UnzipAndParse/" + std::to_string(n)).c_str(), BM_UnzipAndParse)->Arg(n)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchsupport::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%8s %10s %14s %8s %16s %16s\n", "objects", "load ms", "unzip+parse ms", "ratio", "grid allocs/rec", "grid bytes/rec");
    for (int n : sizes) {
        const std::string arg = "/" + std::to_string(n) + "/iterations:" + (n > 10000 ? "1" : "3");
        const double load = reporter.Time("BM_Load" + arg).value_or(reporter.Time("BM_Load/" + std::to_string(n)).value_or(0));
        const double parse = reporter.Time("BM_UnzipAndParse/" + std::to_string(n)).value_or(0);
        std::printf("%8d %10.2f %14.2f %8.2f %16.2f %16.0f\n", n, load, parse, parse > 0 ? load / parse : 0, g_gridFigures[n].first, g_gridFigures[n].second);
    }
    std::printf("target: ratio <= 4 at 10,000 objects\n");
    std::error_code ec;
    fs::remove_all(g_root, ec);
    platform::Engine::ResetForTests();
    benchmark::Shutdown();
    return 0;
}
