// The tile registry on a map's record file "_VellInfos.json" of N records (1,000 and 10,000;
// seeded mix of spawn, door, camera, background, light and plain tiles, written as the editor
// writes it): PreLoadMap into the record table, and LoadTileParameters of the N tiles, each an
// instance of a bundle template of its kind (instantiated outside the timing). The same run
// times python3's json.loads of the same file. Prints µs per tile, the ratio
// PreLoadMap / json.loads (target: at most 2) and the heap bytes the table holds per record.
#include "lang/TextCodec.h"
#include "platform/Log.h"
#include "platform/app/Application.h"
#include "platform/lights/Light.h"
#include "platform/loop/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Instantiate.h"
#include "world/cities/CityObjects.h"
#include "world/registry/ProTilePropertiesManager.h"
#include "world/tiles/TileKinds.h"
#include "worldfiles/Vell3DEditorCategoriesManager.h"
#include "worldfiles/files/Vell3DMapFileUtils.h"
#include "worldfiles/files/VellFileUtilities.h"

#include "support/CommandOutput.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <map>
#include <optional>
#include <random>
#include <unistd.h>

// Live heap bytes, for the bytes each record holds; counted only while g_counting is set, so
// that the timed runs pay nothing for it.
namespace {
// Signed, because a block allocated before counting began and freed during it is subtracted
// without ever having been added.
std::atomic<int64_t> g_liveBytes { 0 };
std::atomic<bool> g_counting { false };
}
// Replaces the global operator for the whole program. The standard new[] forwards to it and is
// counted too; the over-aligned forms are not.
void* operator new(size_t size)
{
    // operator new must not return null for a size of zero, while malloc(0) may, so one byte is
    // requested instead.
    void* p = std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    // Counts the usable size of the block, not the size requested, because delete can ask for the
    // same figure again. The result therefore includes the allocator's rounding up. Relaxed order
    // is enough for a plain counter.
    if (g_counting.load(std::memory_order_relaxed))
        g_liveBytes.fetch_add(static_cast<int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
    return p;
}
void operator delete(void* p) noexcept
{
    // The size has to be read before the block is freed.
    if (p && g_counting.load(std::memory_order_relaxed))
        g_liveBytes.fetch_sub(static_cast<int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
    std::free(p);
}
// Forwards to the plain form, so that sized deletes are counted as well.
void operator delete(void* p, size_t) noexcept { operator delete(p); }

namespace {

namespace fs = std::filesystem;
using namespace Morvane3D::Tiles;
using platform::GameObject;
using world::ProTilePropertiesManager;
using worldfiles::JsonNode;
using worldfiles::VellFileUtilities;

// Must match the Arg values of the two benchmarks: main looks up their times by these numbers and
// skips a size that has none.
constexpr int kSizes[] = { 1000, 10000 };

struct Kind {
    const char16_t* templateName;
    // Points to the MakeTemplate instance for the kind's tile class, so that one table can cover
    // different classes.
    lang::Ref<GameObject> (*make)(const char16_t* name);
};

template <class K>
lang::Ref<GameObject> MakeTemplate(const char16_t* name)
{
    auto root = GameObject::CreateTemplate(name);
    auto tile = root->AddComponent<K>();
    // Has to be if constexpr: the members used in these branches belong to the particular tile
    // class, and the code must not be compiled for the others.
    if constexpr (std::is_same_v<K, TileDoor>) {
        // A door's template holds its door on the physics part.
        tile->physicTile = root;
        root->AddComponent<Morvane3D::Door>();
    }
    if constexpr (std::is_same_v<K, TileLight>)
        tile->light = root->AddComponent<platform::Light>();
    return root;
}

// The position in this table is the kind number stored in MapFile::kinds and used to index
// Templates(). File also tests for kind 5, the plain tile, so reordering or inserting entries
// changes the generated records.
const Kind kKinds[] = {
    { u"X_SPAWN_01", &MakeTemplate<TileSpawn> },
    { u"X_DOOR_01", &MakeTemplate<TileDoor> },
    { u"X_SCENE_camera", &MakeTemplate<TileCamera> },
    { u"X_SCENE_back", &MakeTemplate<TileBackGround> },
    { u"X_EFFECTS_light", &MakeTemplate<TileLight> },
    { u"X_WALL_01", &MakeTemplate<Tile> },
};

std::string N(const std::u16string& s) { return lang::text::EncodeUtf8(s); }

// One template per kind, made once.
const std::vector<lang::Ref<GameObject>>& Templates()
{
    // Built on the first call and kept until the program ends, in the order of kKinds.
    static const std::vector<lang::Ref<GameObject>> templates = [] {
        std::vector<lang::Ref<GameObject>> out;
        for (const auto& k : kKinds)
            out.push_back(k.make(k.templateName));
        return out;
    }();
    return templates;
}

struct MapFile {
    std::string text;
    // Entry i belongs to the record numbered i + 1.
    std::vector<int> kinds; // per record
};

const fs::path& Folder()
{
    static const fs::path dir = [] {
        // The process id keeps runs going on at the same time out of each other's folder.
        auto d = fs::temp_directory_path() / ("morvane_registry_bench_" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

worldfiles::VellEditorMapName Map(int count) { return { lang::text::WidenAscii("bench" + std::to_string(count)), u"" }; }

// The records as the editor writes them: each kind's tile, initialised, writes its record.
const MapFile& File(int count)
{
    // Generates and writes each size once. References into a std::map stay valid when other sizes
    // are added, so callers may keep what they get.
    static std::map<int, MapFile> files;
    if (auto it = files.find(count); it != files.end())
        return it->second;
    // The seed depends only on the count, so a given size has the same records in each run and its
    // times can be compared.
    std::mt19937 random(20261229u + static_cast<unsigned>(count));
    std::uniform_real_distribution<float> place(0.0f, 400.0f);
    MapFile file;
    JsonNode array = JsonNode::Array();
    for (int i = 0; i < count; ++i) {
        const int kind = static_cast<int>(random() % std::size(kKinds));
        auto placed = platform::Instantiate(Templates()[static_cast<size_t>(kind)]);
        auto t = placed->GetComponent<Tile>();
        // Init comes before the parameters are touched, since the next lines already go through
        // tileParameters and tileType.
        t->Init(false);
        // A plain tile gets true without drawing a number, so changing this condition shifts the
        // random sequence for all records after it.
        t->tileParameters->HideWithCamera = kind == 5 || random() % 2 == 0;
        // Only kinds whose parameters derive from TileNameParameters are named. The index makes
        // each name unique, such as "Spawn17".
        if (auto spawn = std::dynamic_pointer_cast<TileNameParameters>(t->tileParameters))
            spawn->Name = u"Spawn" + lang::text::WidenAscii(std::to_string(i));
        JsonNode record = JsonNode::Object();
        record.Set("type", JsonNode::TextUtf8(worldfiles::TileTypeName(t->tileType)));
        record.Set("properties", t->WriteParameters());
        record.Set("positionX", JsonNode::Float(place(random)));
        record.Set("positionY", JsonNode::Float(0.0f));
        record.Set("positionZ", JsonNode::Float(place(random)));
        JsonNode entry = JsonNode::Object();
        // Record numbers start at 1, and BM_LoadTileParameters passes i + 1 to match.
        entry.Set(std::to_string(i + 1), std::move(record));
        array.Append(std::move(entry));
        file.kinds.push_back(kind);
        // Each instance is needed for one record only; destroying it here keeps thousands of them
        // from piling up.
        platform::EngineObject::DestroyImmediate(placed);
    }
    JsonNode root = JsonNode::Object();
    root.Set("Array", std::move(array));
    file.text = root.Dump(true);
    // The text is written out before the last line moves the struct into the cache.
    VellFileUtilities::WriteJSONUtf8(worldfiles::Vell3DMapFileUtils::GetMapVellInfosJSON(Map(count)), file.text, true);
    return files.emplace(count, std::move(file)).first->second;
}

void BM_PreLoadMap(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    // Makes sure the file exists before the timing starts; on later calls it comes from the cache.
    File(count);
    auto registry = GameObject::Create(u"registry")->AddComponent<ProTilePropertiesManager>();
    for (auto _ : state) {
        // Each iteration starts from an empty table. The cost of clearing the previous records is
        // part of the measured time.
        registry->Reset();
        registry->PreLoadMap(Map(count));
        benchmark::DoNotOptimize(registry->Records().size());
    }
}
BENCHMARK(BM_PreLoadMap)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_LoadTileParameters(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const MapFile& file = File(count);
    const auto& templates = Templates();
    auto registry = GameObject::Create(u"registry")->AddComponent<ProTilePropertiesManager>();
    registry->PreLoadMap(Map(count));
    // The tiles are instantiated once, outside the timing, and the same instances are filled again
    // in each iteration.
    std::vector<lang::Ref<GameObject>> placed;
    for (int i = 0; i < count; ++i)
        placed.push_back(platform::Instantiate(templates[static_cast<size_t>(file.kinds[static_cast<size_t>(i)])]));
    for (auto _ : state) {
        // Clearing the registry and reading the records again is paused out, so the time covers
        // just the calls of LoadTileParameters on a fresh table.
        state.PauseTiming();
        registry->Reset();
        registry->PreLoadMap(Map(count));
        state.ResumeTiming();
        for (int i = 0; i < count; ++i)
            registry->LoadTileParameters(i + 1, placed[static_cast<size_t>(i)], nullptr, false);
        benchmark::DoNotOptimize(registry->GetTilesList().size());
    }
    for (auto& go : placed)
        platform::EngineObject::DestroyImmediate(go);
}
BENCHMARK(BM_LoadTileParameters)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// json.loads of the same file, the median of its runs, in ms.
std::optional<double> PythonLoads(int count)
{
    // The file on disk has ".txt" after the name that GetMapVellInfosJSON returns, so it is added
    // here for python.
    const fs::path file = fs::path(N(platform::Application::persistentDataPath()))
        / N(worldfiles::Vell3DMapFileUtils::GetMapVellInfosJSON(Map(count)) + u".txt");
    const fs::path script = Folder() / "time.py";
    // The stream is a temporary and closes at the end of this statement, so the script is complete
    // before python starts. The script reads the bytes once and times only json.loads; if the
    // number of records is wrong, the assert stops it before it prints a figure.
    std::ofstream(script, std::ios::trunc) << "import json, statistics, sys, time\n"
                                              "text = open(sys.argv[1], 'rb').read()\n"
                                              "times = []\n"
                                              "for _ in range(int(sys.argv[2])):\n"
                                              "    t = time.perf_counter(); d = json.loads(text); times.append(time.perf_counter() - t)\n"
                                              "assert len(d['Array']) == int(sys.argv[3])\n"
                                              "print(statistics.median(times) * 1000)\n";
    const std::string command = "python3 '" + script.string() + "' '" + file.string() + "' 21 " + std::to_string(count);
    const std::optional<double> result = benchsupport::FirstNumberPrinted(command);
    return result;
}

// Heap bytes the record table holds after one PreLoadMap, per record.
double BytesPerRecord(int count)
{
    auto registry = GameObject::Create(u"registry")->AddComponent<ProTilePropertiesManager>();
    registry->Reset();
    // Counting covers PreLoadMap alone. Temporary blocks freed during the call cancel out, which
    // leaves what is still held while the registry is alive. The map's file must have been written
    // before, which main ensures by calling File first.
    g_liveBytes = 0;
    g_counting = true;
    registry->PreLoadMap(Map(count));
    g_counting = false;
    return static_cast<double>(g_liveBytes.load()) / count;
}

// Keeps each run's time per iteration by its full name ("BM_PreLoadMap/1000"), in ms.
class NamedTimesReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // Keeps measured runs and leaves out aggregates and runs without iterations. If a
        // benchmark is repeated, the last repetition replaces the earlier ones.
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                m_times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::optional<double> Time(const std::string& name) const
    {
        const auto it = m_times.find(name);
        // No entry and a time of zero are treated alike, so main never divides by zero or prints a
        // size that was not measured.
        if (it == m_times.end() || it->second <= 0)
            return std::nullopt;
        return it->second;
    }

private:
    // In milliseconds, because both benchmarks are registered with that unit and the adjusted time
    // follows it.
    std::map<std::string, double> m_times;
};

} // namespace

int main(int argc, char** argv)
{
    platform::LogCapture quiet;
    platform::Engine::ResetForTests();
    // Set before the benchmarks run, because File writes its maps under this path and PythonLoads
    // looks for them there.
    platform::Application::SetPersistentDataPath(lang::text::DecodeUtf8Lossy((Folder() / "user").string()));
    platform::Application::SetDataPath(lang::text::DecodeUtf8Lossy((Folder() / "data").string()));
    fs::create_directories(Folder() / "user");
    fs::create_directories(Folder() / "data");
    benchmark::Initialize(&argc, argv);
    NamedTimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (int count : kSizes) {
        char arg[16];
        // Builds the suffix the library adds to the name for its argument, such as "/1000".
        std::snprintf(arg, sizeof arg, "/%d", count);
        const auto preload = reporter.Time(std::string("BM_PreLoadMap").append(arg));
        const auto load = reporter.Time(std::string("BM_LoadTileParameters").append(arg));
        if (!preload || !load)
            continue;
        const MapFile& file = File(count);
        std::printf("\nN = %d records, file %.2f MB (%.0f bytes per record)\n", count, static_cast<double>(file.text.size()) / 1e6,
            static_cast<double>(file.text.size()) / count);
        // From milliseconds per run to microseconds per tile: 5 ms for 1000 records is 5 us each.
        std::printf("  PreLoadMap            %9.3f ms %8.3f us per tile\n", *preload, *preload * 1000 / count);
        std::printf("  LoadTileParameters    %9.3f ms %8.3f us per tile\n", *load, *load * 1000 / count);
        if (const auto python = PythonLoads(count)) {
            std::printf("  python json.loads     %9.3f ms %8.3f us per tile\n", *python, *python * 1000 / count);
            std::printf("  PreLoadMap / json.loads = %.2f (target at most 2)\n", *preload / *python);
        } else {
            std::printf("  python3 did not run: no baseline\n");
        }
        // Measured after all the timed runs, so the counting in new and delete does not slow them.
        std::printf("  heap bytes held per record: %.0f\n", BytesPerRecord(count));
    }
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(Folder(), ec);
    return 0;
}
