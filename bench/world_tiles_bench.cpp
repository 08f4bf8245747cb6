// ReadParameters and WriteParameters of the tile records of five kinds (point light, door,
// camera point, warp and a decal with a projected mesh of 600 triangles), in µs per record: the
// record text parsed and read into a new bound and initialised parameter object, and the
// parameter object written and turned into text. The same run times python3's json.loads and
// json.dumps of the same record texts; prints the ratios (target: at most the python time).
#include "baselib/bundles/ResourcesSystem.h"
#include "platform/Log.h"
#include "platform/bundles/BundleFormat.h"
#include "platform/lights/Light.h"
#include "platform/loop/Engine.h"
#include "world/tiles/TileKinds.h"

#include "support/TimesReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace Morvane3D::Tiles;
using platform::GameObject;
using worldfiles::JsonNode;

// One tile kind with its ready-made inputs. The registered benchmarks hold references to these
// elements, so the vector they sit in must not grow or be cleared until the last run is over.
struct Kind {
    std::string name;
    lang::Ref<Tile> tile;
    std::string text; // the tile's "properties"
    JsonNode node;    // the same, parsed, as the tile registry holds it
};

// The child is already parented when it is returned, so callers can add components to it in the
// same expression.
lang::Ref<GameObject> Child(const lang::Ref<GameObject>& parent, const char16_t* name)
{
    auto child = GameObject::Create(name);
    child->transform()->SetParent(parent->transform(), false);
    return child;
}

// A decal's saved projection: a strip of 600 triangles.
lang::Ref<platform::Mesh> DecalMesh()
{
    std::vector<platform::Vector3> vertices;
    std::vector<platform::Vector3> normals;
    std::vector<platform::Vector2> uvs;
    std::vector<int32_t> triangles;
    // Vertices come in pairs: i / 2 is an integer division, so 2k and 2k + 1 share an x and i % 2
    // puts them on opposite edges. For i = 5, x is 2 * 0.0137 = 0.0274, the height 0.0213 * 5 =
    // 0.1065 and z 0.731.
    for (int i = 0; i < 302; ++i) {
        const float x = static_cast<float>(i / 2) * 0.0137f;
        const float z = (i % 2) * 0.731f;
        vertices.push_back({ x, 0.0213f * static_cast<float>(i % 7), z });
        normals.push_back({ 0, 1, 0 });
        // The largest x is 150 * 0.0137 = 2.055, so u stays just under 1 (about 0.993), while v is
        // exactly 0 or 1.
        uvs.push_back({ x / 2.07f, z / 0.731f });
    }
    // Each three consecutive vertices form a triangle; the last, i = 299, uses 299, 300 and 301,
    // the end of the 302 vertices. Changing one count means changing the other.
    for (int i = 0; i < 300; ++i) {
        triangles.insert(triangles.end(), { i, i + 1, i + 2 });
        // The same triangle with the opposite winding, which doubles 300 to the 600 triangles, or
        // 1800 indices.
        triangles.insert(triangles.end(), { i + 2, i + 1, i });
    }
    auto mesh = lang::MakeRef<platform::Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUVs(std::move(uvs));
    mesh->SetTriangles(std::move(triangles), 0);
    return mesh;
}

// Built on the first call, which main makes after resetting the engine; later calls return the
// same vector, so indices into it stay matched with the record files and the python results.
std::vector<Kind>& Kinds()
{
    static std::vector<Kind> kinds = [] {
        // A bundle with no entries: the tiles below are put together in code.
        baselib::ResourcesSystem::SetLevelscontentAssetBundle(platform::AssetBundle::LoadFromMemory(platform::BundleFormat::Encode({})));
        RegisterTileClasses();
        std::vector<Kind> out;
        // The order matters: the children come first, then Init, then the values callback, which
        // dereferences tileParameters, and only then the write that captures those values. Text
        // and node come from this single write, so both read benchmarks get the same content.
        auto add = [&](std::string name, lang::Ref<Tile> tile, const std::function<void(Tile&)>& values) {
            tile->physicTile = Child(tile->gameObject(), u"physic");
            tile->Init(false);
            values(*tile);
            auto written = tile->WriteParameters();
            out.push_back({ std::move(name), tile, written.Dump(false), written });
        };
        {
            auto root = GameObject::Create(u"light");
            auto tile = root->AddComponent<TileLight>();
            tile->light = Child(root, u"lamp")->AddComponent<platform::Light>();
            tile->gradientGO = Child(root, u"glow");
            tile->gradientGO->AddComponent<platform::MeshRenderer>()->SetSharedMaterial(lang::MakeRef<platform::Material>(u"glow", u"Builtin/Unlit Transparent"));
            add("TileLight", tile, [](Tile& t) {
                // The cast is unchecked, here and in the other callbacks: each must name the
                // parameter class that belongs to the tile passed along with it.
                auto& r = static_cast<world::TileLightParameters&>(*t.tileParameters);
                r.Range = 3.5f;
                r.ColorG = 0.25f;
                r.Gradient = true;
            });
        }
        {
            auto root = GameObject::Create(u"door");
            add("TileDoor", root->AddComponent<TileDoor>(), [](Tile& t) {
                auto& r = static_cast<world::TileDoorParameters&>(*t.tileParameters);
                r.DoSetDoorName(u"Back door of the bakery");
                r.outPosition = { 12.5f, 0.25f, -3.75f };
            });
        }
        {
            auto root = GameObject::Create(u"camera");
            add("TileCamera", root->AddComponent<TileCamera>(), [](Tile& t) { static_cast<world::TileCameraParameters&>(*t.tileParameters).DoSetPositionX(4); });
        }
        {
            auto root = GameObject::Create(u"warp");
            auto tile = root->AddComponent<TileWarp>();
            tile->cube = Child(root, u"cube");
            add("TileWarp", tile, [](Tile& t) {
                auto& r = static_cast<world::TileWarpParameters&>(*t.tileParameters);
                r.DoSetOutLevel(u"cave-entrance");
                r.DoSetOutPositionX(120);
            });
        }
        {
            auto root = GameObject::Create(u"decal");
            auto tile = root->AddComponent<TileDecal>();
            tile->decal = Child(root, u"projector")->AddComponent<worldfiles::Decal>();
            add("TileDecal", tile, [](Tile& t) {
                auto& r = static_cast<world::TileDecalParameters&>(*t.tileParameters);
                r.mesh = DecalMesh();
                r.DirectionY = 45;
            });
        }
        return out;
    }();
    return kinds;
}

// From the record object the registry holds (its file is parsed once per map).
void Read(benchmark::State& state, Kind& kind)
{
    for (auto _ : state) {
        kind.tile->ReadParameters(kind.node);
        benchmark::DoNotOptimize(kind.tile->tileParameters.get());
    }
}

// The same with the record text parsed first.
void ParseAndRead(benchmark::State& state, Kind& kind)
{
    for (auto _ : state) {
        // The parsed temporary lives until the end of this statement, so creating and dropping it
        // both count towards the time.
        kind.tile->ReadParameters(JsonNode::Parse(kind.text));
        benchmark::DoNotOptimize(kind.tile->tileParameters.get());
    }
}

// In registration order the kind's two read benchmarks have already run on this same tile, so what
// is written is what their last ReadParameters left. With a filter that picks only this benchmark,
// it is the values set in Kinds().
void Write(benchmark::State& state, Kind& kind)
{
    for (auto _ : state) {
        std::string text = kind.tile->WriteParameters().Dump(false);
        benchmark::DoNotOptimize(text.data());
    }
}

// json.loads and json.dumps of each record text, µs each, the median of their runs.
std::vector<std::pair<double, double>> PythonTimes()
{
    // The process id keeps simultaneous runs from sharing a directory.
    const fs::path dir = fs::temp_directory_path() / ("morvane_tiles_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The index is the file name, and the script prints its lines in index order, which is how a
    // pair of times finds its kind again.
    for (size_t i = 0; i < Kinds().size(); ++i)
        std::ofstream(dir / (std::to_string(i) + ".json"), std::ios::binary) << Kinds()[i].text;
    // Each figure is the median of 15 runs, a run being the mean of 200 calls: a run of 0.004 s
    // gives 0.004 / 200 = 20 µs per call.
    std::ofstream(dir / "time.py", std::ios::trunc)
        << "import json, statistics, sys, time\n"
           "d, n = sys.argv[1], int(sys.argv[2])\n"
           "def per(f, loops=200, runs=15):\n"
           "    times = []\n"
           "    for _ in range(runs):\n"
           "        t = time.perf_counter()\n"
           "        for _ in range(loops): f()\n"
           "        times.append((time.perf_counter() - t) / loops)\n"
           "    return statistics.median(times) * 1e6\n"
           "for i in range(n):\n"
           "    text = open(d + '/%d.json' % i).read()\n"
           "    obj = json.loads(text)\n"
           "    print(per(lambda: json.loads(text)), per(lambda: json.dumps(obj)))\n";
    const std::string command = "python3 '" + (dir / "time.py").string() + "' '" + dir.string() + "' " + std::to_string(Kinds().size());
    std::vector<std::pair<double, double>> times;
    // popen starts a shell, so it can succeed even where python3 is absent; the pipe then gives no
    // numbers and the result is empty.
    if (FILE* pipe = popen(command.c_str(), "r")) {
        double loads = 0, dumps = 0;
        // Reading stops at the first line that is not two numbers. The pairs before it still line
        // up with the first kinds.
        while (std::fscanf(pipe, "%lf %lf", &loads, &dumps) == 2)
            times.emplace_back(loads, dumps);
        // Waits for the script to end, so its input files are removed only afterwards.
        pclose(pipe);
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    return times;
}

} // namespace

int main(int argc, char** argv)
{
    platform::LogCapture quiet;
    platform::Engine::ResetForTests();
    for (Kind& kind : Kinds()) {
        benchmark::RegisterBenchmark(("BM_ReadParameters_" + kind.name).c_str(), [&kind](benchmark::State& s) { Read(s, kind); })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_ParseAndReadParameters_" + kind.name).c_str(), [&kind](benchmark::State& s) { ParseAndRead(s, kind); })
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_WriteParameters_" + kind.name).c_str(), [&kind](benchmark::State& s) { Write(s, kind); })->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    benchsupport::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Python runs after the benchmarks, so the two do not compete for the processor.
    const auto python = PythonTimes();
    std::printf("\n%-12s %6s %8s %8s %10s %8s %10s %8s %8s %8s  (µs per record)\n", "kind", "bytes", "read", "+parse", "json.loads", "write",
                "json.dumps", "r/loads", "+p/loads", "w/dumps");
    for (size_t i = 0; i < Kinds().size(); ++i) {
        const Kind& kind = Kinds()[i];
        const auto read = reporter.Time("BM_ReadParameters_" + kind.name);
        const auto parsed = reporter.Time("BM_ParseAndReadParameters_" + kind.name);
        const auto write = reporter.Time("BM_WriteParameters_" + kind.name);
        // A kind with a missing time, for instance one left out by a benchmark filter, gets no
        // row.
        if (!read || !parsed || !write)
            continue;
        // Both sides are in µs, so the ratios need no conversion: 2 µs against 10 µs gives 0.20.
        // The +p/loads column compares like with like, since both start from text; r/loads leaves
        // the parsing out on this side only.
        if (i < python.size())
            std::printf("%-12s %6zu %8.2f %8.2f %10.2f %8.2f %10.2f %8.2f %8.2f %8.2f\n", kind.name.c_str(), kind.text.size(), *read, *parsed,
                        python[i].first, *write, python[i].second, *read / python[i].first, *parsed / python[i].first, *write / python[i].second);
        else
            std::printf("%-12s %6zu %8.2f %8.2f %10s %8.2f  python3 did not run: no baseline\n", kind.name.c_str(), kind.text.size(), *read, *parsed, "-",
                        *write);
    }
    std::printf("target: every ratio at most 1\n");
    // The static vector would otherwise keep its tiles alive past the engine reset and until after
    // main.
    Kinds().clear();
    platform::Engine::ResetForTests();
    benchmark::Shutdown();
    return 0;
}
