// Loading a map of N placed objects (1,000, 10,000, 100,000; seeded): ReadMap of the level
// archive held in memory, then "_main.json" and "_Partition.json" from the archive's table into
// records, as the map loader reads them. The same run writes the archive and the two
// decompressed texts to files and runs python3 on them: zipfile reading every entry, and
// json.loads of the same decompressed bytes (which builds no records). Prints ms, MB/s, the
// ratios (targets: records no slower than json.loads, the archive no slower than zipfile) and
// the heap allocations per placed object (target: at most one). Each time is the median of
// three repetitions.
#include "baselib/resources/ZipWriter.h"
#include "lang/TextCodec.h"
#include "platform/Log.h"
#include "worldfiles/PartitionFileChunk.h"
#include "worldfiles/VellEditorLayer.h"
#include "worldfiles/VellEditorMapSettings.h"
#include "worldfiles/VellEditorObjectGroup.h"
#include "worldfiles/archive/CompressLevels.h"
#include "worldfiles/files/VellFileUtilities.h"

#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using platform::Vector3;
using worldfiles::CompressLevels;
using worldfiles::PartitionFileChunk;
using worldfiles::PartitionFileGroup;
using worldfiles::TileType;
using worldfiles::VellEditorFullObjectForPartition;
using worldfiles::VellEditorObject;
using worldfiles::VellEditorObjectGroup;
using worldfiles::VellFileUtilities;

// Only sizes that both benchmarks have run appear in main's report. The Arg lists below repeat
// these three values by hand, so a new size has to go into all of them.
constexpr int kSizes[] = { 1000, 10000, 100000 };
// Edge length of a square chunk in x and z. It sizes the map, picks an object's chunk and sets the
// chunk's bounds, so the three agree only while they share this constant.
constexpr float kChunkSize = 4.0f;

// One generated map in its packed and plain forms. The two texts are the same bytes that went into
// the archive, which lets Python parse exactly what the loader sees. partitionObjects counts an
// object twice when two chunks hold it, so it exceeds the placed count.
struct MapFiles {
    std::vector<uint8_t> archive;
    std::string main;
    std::string partition;
    size_t partitionObjects = 0;
    size_t groups = 0;
    size_t chunks = 0;
};

// Rounds to the nearest multiple of step: Snap(1.13, 0.25) rounds 4.52 to 5 and gives 1.25.
float Snap(float v, float step) { return std::round(v / step) * step; }

// A seeded map: templates of a few kinds with a skewed use (grounds and walls are common),
// placed in runs of one to twelve objects of one template (as floors and walls are laid),
// starting on a 0.25 grid over a square that holds about eight objects per chunk; rotations
// mostly quarter turns, scales mostly one; a tenth of the objects also reach the next chunk.
MapFiles MakeMap(int count)
{
    // The seed depends on the count, so each size is its own map, and repeated runs of one build
    // time the same data. Adding, dropping or reordering a draw below changes everything generated
    // after it.
    std::mt19937 random(20261229u + static_cast<uint32_t>(count));
    // kinds, categories and tileTypes are parallel arrays of ten, indexed by t % 10. An entry
    // added to one needs its partner in the others, and the 10 changed.
    const char* kinds[] = { "SOL_", "WALL_", "FURNITURE_", "DOOR_", "TREES_", "BUSH_", "ROAD_", "STATUE_", "DECALS_", "House_" };
    const char* categories[] = { "Grounds", "Walls", "Furnitures", "Doors", "Trees", "Bushes", "Roads", "Statues", "Decals", "Houses" };
    const TileType tileTypes[] = { TileType::TILE, TileType::TILE, TileType::TILE, TileType::TILEDOOR, TileType::TILETREE,
                                   TileType::TILE, TileType::TILE, TileType::TILE, TileType::TILEDECAL, TileType::TILEHOUSE };
    // Default stands twice, so half of the runs get it and the other two layers a quarter each.
    const char* layers[] = { "Default", "Default", "Ground", "Decorations" };
    constexpr int kTemplates = 240;
    std::vector<VellEditorObjectGroup> groups(kTemplates);
    for (int t = 0; t < kTemplates; ++t) {
        // Kinds repeat every ten templates: t = 13 gives kind 3, hence a path ending in
        // X_DOOR_013.prefab, tile type TILEDOOR and category Doors.
        const int kind = t % 10;
        char path[160];
        std::snprintf(path, sizeof path, "Assets/Levels/ResourcesAssetBundle/Export/TilesSystem/Tiles/X_%s%03d.prefab", kinds[kind], t);
        groups[t].path = lang::text::DecodeUtf8Lossy(path);
        groups[t].tileType = tileTypes[kind];
        groups[t].categoryName = lang::text::DecodeUtf8Lossy(categories[kind]);
    }
    // The area is count / 8 chunks. For 1,000 objects that is 125 chunks, a side of about 11.2
    // chunks or 44.7 units.
    const float side = std::sqrt(static_cast<float>(count) / 8.0f) * kChunkSize;
    std::uniform_real_distribution<float> coordinate(0.0f, side);
    std::uniform_real_distribution<float> height(0.0f, 6.0f);
    std::uniform_int_distribution<int> quarter(0, 3);
    std::uniform_int_distribution<int> percent(0, 99);
    // Template use falls off as 1/(rank+1).
    std::vector<double> weights(kTemplates);
    for (int t = 0; t < kTemplates; ++t)
        weights[t] = 1.0 / (t + 1);
    // The distribution normalises the weights itself, so they need not sum to one. Template 0 is
    // drawn ten times as often as template 9 (1 against 0.1).
    std::discrete_distribution<int> templateOf(weights.begin(), weights.end());

    // Chunk (x, z) to template index to objects. Both maps are ordered, so chunks and their groups
    // are written in a fixed order, and a template gets one group per chunk however many runs
    // cross it.
    std::map<std::pair<int, int>, std::map<int, std::vector<VellEditorFullObjectForPartition>>> grid;
    std::uniform_int_distribution<int> runLength(1, 12);
    // The header has no increment: the inner loop advances i once per object placed.
    for (int i = 0; i < count;) {
        // A run of one template along x, one unit apart, as floors and walls are laid.
        const int t = templateOf(random);
        // Clipping the last run makes the total exactly count, which the Python script asserts and
        // the per-object figures divide by.
        const int run = std::min(runLength(random), count - i);
        // A braced list is evaluated left to right, so the order of the draws is fixed. About 70
        // percent of the runs lie at height 0, and height is drawn only for the rest.
        const Vector3 start { Snap(coordinate(random), 0.25f), percent(random) < 70 ? 0.0f : Snap(height(random), 0.5f), Snap(coordinate(random), 0.25f) };
        const Vector3 rotation { 0.0f, 90.0f * static_cast<float>(quarter(random)), percent(random) < 5 ? 12.5f : 0.0f };
        const Vector3 scale = percent(random) < 90 ? Vector3 { 1, 1, 1 } : Vector3 { 1.5f, 1.5f, 1.5f };
        const char* layer = layers[percent(random) % 4];
        for (int k = 0; k < run; ++k, ++i) {
            VellEditorObject o;
            // A run may go up to 11 units past the square's side, which adds chunks beyond it. The
            // grid is a map and takes any index.
            o.position = { start.x + static_cast<float>(k), start.y, start.z };
            o.rotationEuler = rotation;
            o.scale = scale;
            // Numbers start at 1 and are unique across the map. The partition record copied from o
            // below carries the same number.
            o.tileNumber = i + 1;
            o.layerName = lang::text::DecodeUtf8Lossy(layer);
            groups[t].objects.push_back(o);
            groups[t].countInWholeScene++;

            VellEditorFullObjectForPartition p;
            // Copies the fields shared with the map object through the base class, which leaves
            // only the tile type to set.
            static_cast<VellEditorObject&>(p) = o;
            p.tileType = groups[t].tileType;
            // The cast truncates, which equals rounding down here because no coordinate is
            // negative: x = 9.75 gives 2.43, so chunk 2.
            const int cx = static_cast<int>(o.position.x / kChunkSize), cz = static_cast<int>(o.position.z / kChunkSize);
            // The extra copy below is decided by chance, not by the object's extent, and goes to
            // the next chunk in x. It is not added to groups, so the main text holds count objects
            // and the partition text about a tenth more.
            grid[{ cx, cz }][t].push_back(p);
            // Objects across a chunk border are held by both chunks.
            if (percent(random) < 10)
                grid[{ cx + 1, cz }][t].push_back(p);
        }
    }

    MapFiles files;
    std::vector<PartitionFileChunk> chunks;
    for (auto& [at, byTemplate] : grid) {
        PartitionFileChunk chunk;
        chunk.x = at.first;
        chunk.z = at.second;
        chunk.downLeft = { at.first * kChunkSize, 0.0f, at.second * kChunkSize };
        // Chunk (2, 1) spans x from 8 to 12 and z from 4 to 8, so neighbours share an edge.
        chunk.upRight = { (at.first + 1) * kChunkSize, 8.0f, (at.second + 1) * kChunkSize };
        for (auto& [t, objects] : byTemplate) {
            PartitionFileGroup g;
            g.path = groups[t].path;
            // The size has to be read before the move on the next line empties the vector.
            files.partitionObjects += objects.size();
            g.objects = std::move(objects);
            (groups[t].tileType == TileType::TILE ? chunk.containsForSimpleTilesByType : chunk.containsForOtherTilesByType).push_back(std::move(g));
            ++files.groups;
        }
        chunks.push_back(std::move(chunk));
    }
    files.chunks = chunks.size();
    // Small maps leave some templates undrawn, and those are not written. This has to wait until
    // the chunks are built, because the grid refers to groups by index and erasing shifts the
    // indices.
    std::erase_if(groups, [](const VellEditorObjectGroup& g) { return g.objects.empty(); });
    files.main = VellFileUtilities::SerializeObject(groups);
    files.partition = VellFileUtilities::SerializeObject(chunks);
    const std::string info = VellFileUtilities::SerializeObject(worldfiles::VellEditorMapSettings {});
    const std::string layersText = VellFileUtilities::SerializeObject(std::vector<worldfiles::VellEditorLayer> { { u"Default" }, { u"Ground" } });

    baselib::ZipWriter writer(6, u"");
    // The bench prefix of the entry names matches the map name given to ReadMap and the file names
    // given to LoadJSON.
    const auto add = [&](const char16_t* name, const std::string& text) {
        writer.Add(name, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), 1767000000);
    };
    add(u"bench_main.json.txt", files.main);
    add(u"bench_info.json.txt", info);
    add(u"bench_layers.json.txt", layersText);
    add(u"bench_Partition.json.txt", files.partition);
    files.archive = writer.Finish();
    return files;
}

// Builds each size once and keeps it, since the library calls a benchmark function several times
// and main asks for the map again. References stay valid when other sizes are added, because
// std::map does not move its elements.
const MapFiles& Map(int count)
{
    static std::map<int, MapFiles> maps;
    auto it = maps.find(count);
    if (it == maps.end())
        it = maps.emplace(count, MakeMap(count)).first;
    return it->second;
}

// Needs ReadMap to have filled the table with the bench map and the LOADMAPTOZIPHACKFORALLMAPFILES
// flag to be set; both callers' setup does this outside the timing. The sum depends on both
// results, so neither load can be optimised away.
size_t LoadRecords()
{
    bool loaded = false;
    const auto groups = VellFileUtilities::LoadJSON<std::vector<VellEditorObjectGroup>>(u"bench_main.json", &loaded, false);
    const auto chunks = VellFileUtilities::LoadJSON<std::vector<PartitionFileChunk>>(u"bench_Partition.json", &loaded, false);
    return groups->size() + chunks->size();
}

void BM_ReadMapArchive(benchmark::State& state)
{
    const MapFiles& files = Map(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // ReadMap is handed the vector by move, so each iteration needs a fresh copy. The copy is
        // made with the clock stopped, as it is no part of loading.
        state.PauseTiming();
        std::vector<uint8_t> bytes = files.archive; // the bytes the map loader hands over
        state.ResumeTiming();
        CompressLevels::ReadMap(u"bench", std::move(bytes));
        benchmark::DoNotOptimize(CompressLevels::loadedFromZip.Size());
    }
    // Throughput is measured in decompressed bytes of the two large texts, not in archive bytes.
    // The small info and layers entries are left out.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(files.main.size() + files.partition.size()));
}
// Repetitions make the library report aggregates, among them the median that NamedTimesReporter
// looks for.
BENCHMARK(BM_ReadMapArchive)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Repetitions(3);

void BM_LoadMainAndPartitionRecords(benchmark::State& state)
{
    const MapFiles& files = Map(static_cast<int>(state.range(0)));
    // Unpacking happens once, before the loop, so only the building of records is timed.
    CompressLevels::ReadMap(u"bench", files.archive);
    CompressLevels::LOADMAPTOZIPHACKFORALLMAPFILES = true;
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadRecords());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(files.main.size() + files.partition.size()));
}
BENCHMARK(BM_LoadMainAndPartitionRecords)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Repetitions(3);

// zipfile reading every entry and json.loads of both texts, each the median of its runs, in ms.
std::optional<std::pair<double, double>> PythonTimes(const MapFiles& files, int count)
{
    // The process id keeps two benchmarks running at once out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("morvane_mapload_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The stream is a temporary, destroyed at the end of the statement, so the file is flushed and
    // closed before Python opens it.
    const auto write = [&](const char* name, const void* data, size_t size) {
        std::ofstream(dir / name, std::ios::binary).write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    };
    write("map.levelbundle.txt", files.archive.data(), files.archive.size());
    write("main.json", files.main.data(), files.main.size());
    write("partition.json", files.partition.data(), files.partition.size());
    // The script reads its files before timing anything, so Python too works from memory. Its
    // arguments are the directory, the number of runs and the expected object count; a mismatch
    // fails the assert and prints no times.
    std::ofstream(dir / "time.py", std::ios::trunc)
        << "import io, json, statistics, sys, time, zipfile\n"
           "d = sys.argv[1]\n"
           "archive = open(d + '/map.levelbundle.txt', 'rb').read()\n"
           "main = open(d + '/main.json', 'rb').read()\n"
           "part = open(d + '/partition.json', 'rb').read()\n"
           "def median(f, runs):\n"
           "    times = []\n"
           "    for _ in range(runs):\n"
           "        t = time.perf_counter(); f(); times.append(time.perf_counter() - t)\n"
           "    return statistics.median(times) * 1000\n"
           "def unzip():\n"
           "    z = zipfile.ZipFile(io.BytesIO(archive))\n"
           "    for i in z.infolist(): z.read(i)\n"
           "def loads():\n"
           "    json.loads(main); json.loads(part)\n"
           "runs = int(sys.argv[2])\n"
           "n = sum(len(g['objects']) for g in json.loads(main))\n"
           "assert n == int(sys.argv[3]), n\n"
           "print(median(unzip, runs), median(loads, runs))\n";
    // Both numbers are odd, so the median is the time of an actual run. The largest map gets fewer
    // runs to bound the wait.
    const int runs = count >= 100000 ? 7 : 21;
    const std::string command = "python3 '" + (dir / "time.py").string() + "' '" + dir.string() + "' " + std::to_string(runs) + " " + std::to_string(count);
    std::optional<std::pair<double, double>> result;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        double zipMs = 0, jsonMs = 0;
        // The result stays empty unless two numbers arrive, which covers a missing python3 as well
        // as a script that failed.
        if (std::fscanf(pipe, "%lf %lf", &zipMs, &jsonMs) == 2)
            result = std::make_pair(zipMs, jsonMs);
        pclose(pipe);
    }
    std::error_code ec;
    // The overload with an error code does not throw, so a failed clean-up does not lose the
    // measured times.
    fs::remove_all(dir, ec);
    return result;
}

// Heap allocations of one load of each file, per placed object.
std::pair<double, double> AllocationsPerObject(const MapFiles& files, int count)
{
    // The benchmarks end with the largest map, under the same name, so this size has to be read
    // again before its allocations are counted.
    CompressLevels::ReadMap(u"bench", files.archive);
    CompressLevels::LOADMAPTOZIPHACKFORALLMAPFILES = true;
    bool loaded = false;
    int64_t before = benchsupport::Allocations();
    auto groups = VellFileUtilities::LoadJSON<std::vector<VellEditorObjectGroup>>(u"bench_main.json", &loaded, false);
    const int64_t mainAllocations = benchsupport::Allocations() - before;
    before = benchsupport::Allocations();
    auto chunks = VellFileUtilities::LoadJSON<std::vector<PartitionFileChunk>>(u"bench_Partition.json", &loaded, false);
    const int64_t partitionAllocations = benchsupport::Allocations() - before;
    benchmark::DoNotOptimize(groups->size() + chunks->size());
    // Both figures are divided by the placed count, not by the partition records, so the second
    // copies at chunk borders raise the partition figure.
    return { static_cast<double>(mainAllocations) / count, static_cast<double>(partitionAllocations) / count };
}

// Keeps each run's time per iteration by its full name ("BM_ReadMapArchive/1000"): the median
// of its repetitions, or its one run.
class NamedTimesReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            // The name is put together from function and argument only. The library's full name
            // also carries the repetition setting, which would not match what main looks up.
            std::string name = r.run_name.function_name;
            if (!r.run_name.args.empty())
                name += "/" + r.run_name.args;
            // The first repetition is stored as a fallback, and the median replaces it when the
            // aggregates arrive. Later repetitions are ignored because the name is already
            // present.
            const bool first = r.run_type == Run::RT_Iteration && r.iterations > 0 && !m_times.count(name);
            if (first || (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median"))
                m_times[name] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // Times are in the benchmark's own unit, milliseconds here. A time that is missing or not
    // positive gives nullopt, so callers can divide by the result.
    std::optional<double> Time(const std::string& name) const
    {
        const auto it = m_times.find(name);
        if (it == m_times.end() || it->second <= 0)
            return std::nullopt;
        return it->second;
    }

private:
    std::map<std::string, double> m_times;
};

} // namespace

int main(int argc, char** argv)
{
    platform::LogCapture quiet;
    benchmark::Initialize(&argc, argv);
    NamedTimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (int count : kSizes) {
        char arg[16];
        std::snprintf(arg, sizeof arg, "/%d", count);
        const auto archiveMs = reporter.Time(std::string("BM_ReadMapArchive").append(arg));
        const auto recordsMs = reporter.Time(std::string("BM_LoadMainAndPartitionRecords").append(arg));
        // A size left out by a command-line filter has no times and is skipped without a report.
        if (!archiveMs || !recordsMs)
            continue;
        const MapFiles& files = Map(count);
        const double megabytes = static_cast<double>(files.main.size() + files.partition.size()) / 1e6;
        std::printf("\nN = %d placed objects: %zu partition records in %zu chunks and %zu groups; texts %.2f MB, archive %.2f MB\n", count,
                    files.partitionObjects, files.chunks, files.groups, megabytes, static_cast<double>(files.archive.size()) / 1e6);
        // Milliseconds become seconds before dividing: 20 MB in 50 ms is 20 / 0.05 = 400 MB/s.
        std::printf("  ReadMap (archive in memory)    %9.3f ms %8.1f MB/s\n", *archiveMs, megabytes / (*archiveMs / 1000));
        std::printf("  records of main + partition    %9.3f ms %8.1f MB/s\n", *recordsMs, megabytes / (*recordsMs / 1000));
        // Python starts only after all benchmarks have finished, so it does not compete with them
        // for the processor.
        if (const auto python = PythonTimes(files, count)) {
            std::printf("  python zipfile, every entry    %9.3f ms %8.1f MB/s\n", python->first, megabytes / (python->first / 1000));
            std::printf("  python json.loads, both texts  %9.3f ms %8.1f MB/s\n", python->second, megabytes / (python->second / 1000));
            // Both ratios put this program's time on top, so 0.5 means half of Python's time.
            std::printf("  ReadMap / zipfile = %.2f (target at most 1); records / json.loads = %.2f (target at most 1)\n",
                        *archiveMs / python->first, *recordsMs / python->second);
        } else {
            std::printf("  python3 did not run: no baseline\n");
        }
        const auto [mainPer, partitionPer] = AllocationsPerObject(files, count);
        std::printf("  heap allocations per placed object: %.3f (main %.3f, partition %.3f; target at most 1)\n", mainPer + partitionPer,
                    mainPer, partitionPer);
    }
    benchmark::Shutdown();
    return 0;
}
