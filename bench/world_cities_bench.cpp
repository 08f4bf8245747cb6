// City mode and the door linker.
//
// The linker on a city generated here: an exterior of 100 houses of 2 doors (one into an
// interior, one to the next house's door) and 50 interiors in a chain (each with its spawn, a
// door back out to its house and one into the next interior): 299 definitions. ms per
// CreateDoorsFile and per definition, against loading the same 51 maps' bare tiles alone in the
// same run (their object groups and LoadDummyMapForCityDoorLinker into fresh managers, and
// destroying them again, as the run's Dispose does). Target <= 2x. The run ends with the door
// file's write, which is atomic and flushed to the disk (worldfiles' AtomicFile): that write
// alone is timed too, and the ratios are printed on real and on CPU time.
//
// The move into an interior of 2,000 objects and back out to the house door (GoToInteriorMap
// then GoToExterior) against stopping and starting the same two streaming loops alone at the
// same positions. Target <= 1.5x. The maps come from the tests' generator
// (tests/data/world/stream_map.py, with its house and spawn extras), loose in the folders.
//
// Each figure is the median of three repetitions.
#include "baselib/bundles/ResourcesSystem.h"
#include "lang/TextCodec.h"
#include "platform/Log.h"
#include "platform/app/Application.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/bundles/BundleFormat.h"
#include "platform/loop/Engine.h"
#include "platform/scene/EngineObject.h"
#include "platform/scene/GameObject.h"
#include "world/cities/City.h"
#include "world/cities/CityDoorsLinker.h"
#include "world/cities/CityObjects.h"
#include "world/loading/BuildTilesToMap.h"
#include "world/loading/VellProTileLoader.h"
#include "world/registry/ProTilePropertiesManager.h"
#include "world/streaming/PartitionLoop.h"
#include "world/tiles/TileKinds.h"
#include "worldfiles/VellEditorMapName.h"
#include "worldfiles/VellEditorObjectGroup.h"
#include "worldfiles/archive/CompressLevels.h"
#include "worldfiles/files/Vell3DMapFileUtils.h"

#include "support/StreamMapLevels.h"
#include "support/TimesReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Morvane3D::City;
using Morvane3D::CityDoorsLinker;
using worldfiles::VellEditorMapExteriorName;
using worldfiles::VellEditorMapInteriorName;

// These sizes fix the 299 definitions: 100 houses give 200 doors, 50 interiors give 50 doors back
// out, and 49 of them give a door deeper. The houses must not be fewer than the interiors, because
// interior k's way out names house "Hk".
constexpr int kHouses = 100;
constexpr int kInteriors = 50;
constexpr int kInteriorObjects = 2000;
// The linker's maps and door file live under these two folders, while MakeSwitchCity writes its
// own cityomap door file straight into the user folder, so the two cities can share the name. Both
// paths end in a slash because map names are appended to them directly.
const std::u16string kExteriors = u"Assets/Levels/Export/TilesSystem/Exteriors/";
const std::u16string kInteriorsPath = u"Assets/Levels/Export/TilesSystem/Interiors/";
const std::string kTiles = "Assets/Levels/ResourcesAssetBundle/Tiles/";

// The run's temporary folder, set at the start of main before anything else here uses it and
// removed with all its contents at the end.
fs::path g_root;
// Counted by BM_Linker from the file it wrote. It stays 0 when that benchmark is filtered out, and
// main then prints 0 ms per definition instead of dividing by it.
int g_definitions = 0;

void WriteFile(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// The same folder that main sets as the persistent data path, so what is written here is what the
// loaders read.
fs::path User() { return g_root / "user"; }

// --- the linker's city ----------------------------------------------------------------------

struct MapTile {
    // Unique within its map. It is the object's "n" in the main file and the key of its record in
    // the infos file, which ties the two together.
    int number;
    std::string kind; // TILEHOUSE, TILEDOOR, TILESPAWN
    // Ready JSON text of one object, pasted into the record as it is.
    std::string properties;
    float x, z;
};

// Builds one complete JSON object by joining text. The names are not escaped, so they must contain
// no quotes or backslashes. DoorRecord("in", "I3", "s") describes a door named "in" that leads to
// spawn "s" of interior I3.
std::string DoorRecord(const std::string& name, const std::string& to, const std::string& spawn)
{
    return R"({"DoorName": ")" + name + R"(", "outPosition": {"x": 0, "y": 0, "z": 0}, "DoorInteriorTo": ")" + to + R"(", "DoorSpawnTo": ")" + spawn
        + R"("})";
}

// The map's object groups (one per kind) and tile records, loose under the external rule.
void WriteMap(const std::u16string& path, const std::string& name, const std::vector<MapTile>& tiles)
{
    const std::string base = lang::text::EncodeUtf8(path) + name;
    std::string main = "[";
    // Only these three kinds reach the main file. A tile of another kind would still get a record
    // in the infos file but no object, so a new kind must be added here as well.
    for (const char* kind : { "TILEHOUSE", "TILEDOOR", "TILESPAWN" }) {
        std::string objects;
        int count = 0;
        for (const auto& t : tiles)
            if (t.kind == kind) {
                char transform[96];
                // %g keeps whole numbers short: the last house, at x = 8 * 99, becomes
                // "pos:x!792?z!4|scale:1|rot:0". The y axis is left out, and the infos record
                // gives it as 0.
                std::snprintf(transform, sizeof transform, "pos:x!%g?z!%g|scale:1|rot:0", t.x, t.z);
                // The increment does two jobs: it counts the objects for countInWholeScene and
                // leaves out the comma before the first one.
                objects += std::string(count++ ? "," : "") + R"({"l": "Default", "n": ")" + std::to_string(t.number) + R"(", "t": ")" + transform + "\"}";
            }
        // A kind with no tiles gets no group at all, so the exterior has a single group of houses
        // and an interior has one of doors and one of spawns.
        if (!count)
            continue;
        // A size of 1 means that only the opening bracket is there, so this is the first group and
        // takes no comma.
        main += std::string(main.size() > 1 ? "," : "") + R"({"path": ")" + kTiles + "X_" + kind + R"(.prefab", "tileType": 0, "categoryName": "Props", )"
            + R"("countInWholeScene": )" + std::to_string(count) + R"(, "objects": [)" + objects + "]}";
    }
    main += "]";
    std::string infos = R"({"Array": [)";
    // Each tile becomes an object of its own with its number as the only key, such as {"1":
    // {"type": "TILEHOUSE", ...}}, at the same x and z as in the main file.
    for (size_t i = 0; i < tiles.size(); ++i) {
        const auto& t = tiles[i];
        infos += std::string(i ? "," : "") + "{\"" + std::to_string(t.number) + R"(": {"type": ")" + t.kind + R"(", "properties": )" + t.properties
            + R"(, "positionX": )" + std::to_string(t.x) + R"(, "positionY": 0, "positionZ": )" + std::to_string(t.z) + "}}";
    }
    infos += "]}";
    WriteFile(User() / (base + "_main.json.txt"), main);
    WriteFile(User() / (base + "_VellInfos.json.txt"), infos);
}

void MakeLinkerCity()
{
    std::vector<MapTile> houses;
    for (int h = 0; h < kHouses; ++h) {
        // The parameter keys carry a number because one object holds two door records, whose keys
        // would otherwise be the same. House H99 shows both wraps: its door "in" leads to I49 (99
        // % 50) and its door "next" to door "in" of H0 (100 % 100). Each interior is therefore
        // entered from two houses, I3 from H3 and H53.
        const std::string props = R"({"0-TileNameParameters": {"Name": "H)" + std::to_string(h) + R"("}, "0-TileDoorParameters": )"
            + DoorRecord("in", "I" + std::to_string(h % kInteriors), "s") + R"(, "1-TileDoorParameters": )"
            + DoorRecord("next", "H" + std::to_string((h + 1) % kHouses), "in") + "}";
        houses.push_back({ h + 1, "TILEHOUSE", props, 8.0f * h, 4.0f });
    }
    WriteMap(kExteriors, "cityomap", houses);
    std::vector<VellEditorMapInteriorName> interiors;
    for (int k = 0; k < kInteriors; ++k) {
        // Interior k has the spawn "s" that the houses and the previous interior lead to, and a
        // door to house Hk only, even though house H(k + 50) leads in as well.
        std::vector<MapTile> tiles = {
            { 1, "TILESPAWN", R"({"TileNameParameters": {"Name": "s"}})", 5.0f, 5.0f },
            { 2, "TILEDOOR", R"({"TileDoorParameters": )" + DoorRecord("out", "H" + std::to_string(k), "in") + "}", 0.0f, 1.0f },
        };
        // The last interior has no next one, so the chain ends at I49 and adds 49 doors, not 50.
        if (k + 1 < kInteriors)
            tiles.push_back({ 3, "TILEDOOR", R"({"TileDoorParameters": )" + DoorRecord("deeper", "I" + std::to_string(k + 1), "s") + "}", 0.0f, 2.0f });
        WriteMap(kInteriorsPath, "I" + std::to_string(k), tiles);
        interiors.emplace_back(lang::text::DecodeUtf8Lossy("I" + std::to_string(k)), kInteriorsPath);
    }
    // BM_BareTilesAlone finds its maps through these two saved lists, so a map must be in them to
    // be part of the baseline.
    VellEditorMapExteriorName::SaveVellEditorMapExteriorName({ VellEditorMapExteriorName(u"cityomap", kExteriors) });
    VellEditorMapInteriorName::SaveVellEditorMapInteriorName(interiors);
}

// Also the parent of the maps that BM_BareTilesAlone loads, so it must exist before the benchmarks
// run.
lang::Ref<CityDoorsLinker> g_linker;

void BM_Linker(benchmark::State& state)
{
    // The generated maps are loose files, not level archives, so archive reading is switched off.
    // The flag is global, which is why each part that depends on it sets it again.
    worldfiles::CompressLevels::LOADMAPTOZIPHACKFORALLMAPFILES = false;
    std::u16string log;
    for (auto _ : state)
        if (!g_linker->CreateDoorsFile(u"cityomap", log))
            state.SkipWithError("the linker failed");
    // Read back after the timed loop, so the count is that of the records really in the file and
    // costs the measurement nothing.
    const auto written = Morvane3D::JSONDoorDefinition::LoadDoorDefinitions(kExteriors + u"cityomap-Doors.json");
    g_definitions = static_cast<int>(written.size());
    state.counters["definitions"] = g_definitions;
}

// The door file the linker writes, written alone (the same 299 records).
void BM_DoorFileWrite(benchmark::State& state)
{
    // Reads the file BM_Linker left behind, so that benchmark has to be registered first. Loading
    // stays outside the loop, and only the write back to the same path is timed.
    const auto definitions = Morvane3D::JSONDoorDefinition::LoadDoorDefinitions(kExteriors + u"cityomap-Doors.json");
    for (auto _ : state)
        Morvane3D::JSONDoorDefinition::SaveDoorDefinitions(definitions, kExteriors + u"cityomap-Doors.json");
}

// One map's bare tiles into a fresh holder, as the linker loads them.
lang::Ref<platform::GameObject> LoadBare(const worldfiles::VellEditorMapName& map, const lang::Ref<platform::Transform>& parent)
{
    auto holder = platform::GameObject::Create(map.name.value_or(u""));
    holder->transform()->SetParent(parent, false);
    auto loader = holder->AddComponent<world::VellProTileLoader>();
    // The registry sits on the holder itself, which is where DestroyBare looks for it.
    auto registry = holder->AddComponent<world::ProTilePropertiesManager>();
    registry->Reset();
    // Parsing the object groups is part of the baseline on purpose: the linker has to do it for
    // each map too.
    const auto groups = worldfiles::VellEditorObjectGroup::LoadVellEditorObjectGroups(worldfiles::Vell3DMapFileUtils::GetMapMainJSON(map));
    loader->LoadDummyMapForCityDoorLinker(map, *registry, groups, [](int32_t, const std::u16string&) {});
    return holder;
}

void DestroyBare(const lang::Ref<platform::GameObject>& holder)
{
    const auto registry = holder->GetComponent<world::ProTilePropertiesManager>();
    // This is a copy of the list, so destroying tiles cannot change what the loop walks over.
    const auto tiles = registry->GetTilesList();
    for (const auto& tile : tiles)
        if (platform::IsAlive(tile) && tile->gameObject())
            platform::EngineObject::DestroyImmediate(tile->gameObject());
    // The holder goes last because the registry is one of its components.
    platform::EngineObject::DestroyImmediate(holder);
}

void BM_BareTilesAlone(benchmark::State& state)
{
    worldfiles::CompressLevels::LOADMAPTOZIPHACKFORALLMAPFILES = false;
    const auto parent = g_linker->transform();
    for (auto _ : state) {
        // All 51 maps are alive together before the first is destroyed. Reading the two lists,
        // loading and destroying are all inside the timing.
        std::vector<lang::Ref<platform::GameObject>> holders;
        for (const auto& map : VellEditorMapInteriorName::LoadVellEditorMapInteriorName())
            holders.push_back(LoadBare(map, parent));
        for (const auto& map : VellEditorMapExteriorName::LoadVellEditorMapExteriorName())
            holders.push_back(LoadBare(map, parent));
        for (const auto& holder : holders)
            DestroyBare(holder);
    }
}

// --- the city's switch ------------------------------------------------------------------------

// The map generated by python and unzipped into the persistent data folder.
bool MakeStreamMap(const std::string& name, int count, int size, const std::string& extras)
{
    const fs::path zip = g_root / (name + ".zip");
    // The arguments reach the generator as one string; for the interior it is "1960 14 3 spawn".
    if (!benchsupport::MakeStreamMapArchive(zip, g_root, name, std::to_string(count) + " " + std::to_string(size) + " 3 " + extras))
        return false;
    const std::string unzip = "python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' '" + zip.string() + "' '"
        + User().string() + "'";
    // A non-zero status, as when python3 is absent or the archive cannot be read, makes the whole
    // switch city fail, and main then leaves its two benchmarks out.
    return std::system(unzip.c_str()) == 0;
}

// The body is the object's remaining members without the outer braces; the name and the comma
// after it are added here.
std::string Template(const std::string& name, const std::string& body)
{
    return R"({"name": ")" + name + R"(", )" + body + "}";
}

void MakeContent()
{
    const std::string p = "assets/levels/resourcesassetbundle/tiles/";
    // Entry paths are lower case throughout, although the names inside the templates are upper
    // case.
    auto entry = [&](const std::string& file, const std::string& json) {
        return platform::BundleEntry { p + file + ".prefab", "GameObject", -1, std::vector<uint8_t>(json.begin(), json.end()) };
    };
    // The extra text lands inside the components array right after the tile, so it must begin with
    // a comma, as the Spawn component of the two spawn templates does.
    auto tile = [&](const std::string& name, const std::string& kind, const std::string& more = "") {
        return Template(name, R"("components": [{"type": "Morvane3D.Tiles.)" + kind + R"(", "fields": {"visualTile": {"object": "Visual"}}})" + more
                + R"(], "children": [{"name": "Visual", "components": [{"type": "Engine.MeshFilter"}, {"type": "Engine.MeshRenderer"}]}])");
    };
    // The house refers to its doors by child name and component, so "Door1" and "Door2" must match
    // the children below. Each door has an "out" child one unit away along z, on opposite sides
    // for the two doors.
    const std::string house = Template("X_HOUSE_01", R"("components": [
        {"type": "Morvane3D.Tiles.TileHouse", "fields": {"visualTile": {"object": "Visual"}, "house": {"object": "", "component": "Morvane3D.House"}}},
        {"type": "Morvane3D.House", "fields": {"doors": [{"object": "Door1", "component": "Morvane3D.Door"}, {"object": "Door2", "component": "Morvane3D.Door"}]}}],
      "children": [{"name": "Visual", "components": [{"type": "Engine.MeshFilter"}, {"type": "Engine.MeshRenderer"}]},
        {"name": "Door1", "position": [1, 0, 0], "components": [{"type": "Morvane3D.Door"}], "children": [{"name": "out", "position": [0, 0, 1]}]},
        {"name": "Door2", "position": [-1, 0, 0], "components": [{"type": "Morvane3D.Door"}], "children": [{"name": "out", "position": [0, 0, -1]}]}])");
    // The bundle is encoded and loaded in memory, without a file. X_WALL_02 is deliberately bare:
    // it has a name but no components or children.
    baselib::ResourcesSystem::SetLevelscontentAssetBundle(platform::AssetBundle::LoadFromMemory(platform::BundleFormat::Encode({
        entry("x_wall_01", tile("X_WALL_01", "Tile")),
        entry("x_wall_04", tile("X_WALL_04", "Tile")),
        entry("x_wall_05", tile("X_WALL_05", "Tile")),
        entry("x_tree_01", tile("X_TREE_01", "TileTree")),
        entry("x_spawn_01", tile("X_SPAWN_01", "TileSpawn", R"(, {"type": "Morvane3D.Spawn"})")),
        entry("x_roomspawn_01", tile("X_ROOMSPAWN_01", "TileSpawn", R"(, {"type": "Morvane3D.Spawn"})")),
        entry("x_prop_01", tile("X_PROP_01", "Tile")),
        entry("x_wall_02", R"({"name": "X_WALL_02"})"),
        entry("x_house_01", house),
    })));
    baselib::ResourcesSystem::CRYPTEDLEVELBUNDLES = false;
    const fs::path tables = g_root / "data/Levels/ResourcesAssetBundle/Export";
    fs::create_directories(tables / "TilesSystem");
    fs::create_directories(tables / "VellTileEditorInternal");
    // Both tables must already be in g_root, or copy_file throws. That is why MakeSwitchCity runs
    // the map generator, which is given that folder, before it calls MakeContent.
    fs::copy_file(g_root / "bounds.txt", tables / "TilesSystem/tileBounds.json.txt", fs::copy_options::overwrite_existing);
    fs::copy_file(g_root / "categories.txt", tables / "VellTileEditorInternal/uteCategoriesInfos.json.txt", fs::copy_options::overwrite_existing);
}

lang::Ref<City> g_city;
// The interior's object count after the warm-up move, which BM_LoopsAlone must reproduce on every
// iteration.
int g_liveInside = 0;

// The interior "inside" (2,000 objects, the last its streamed spawn "s2" at (10, 10)) and
// the exterior "cityomap" (its house "H", tile 40, door "d2" at (19, 10)), with the two ways.
bool MakeSwitchCity()
{
    // With one extra the generator adds 40 tiles to the count it is given: 1960 + 40 makes the
    // 2,000 of the interior, whose spawn is then tile 2000, and 0 + 40 makes the house tile 40.
    // The door records below rely on both numbers.
    if (!MakeStreamMap("inside", kInteriorObjects - 40, 14, "spawn") || !MakeStreamMap("cityomap", 0, 40, "house"))
        return false;
    MakeContent();
    worldfiles::CompressLevels::LOADMAPTOZIPHACKFORALLMAPFILES = false;
    VellEditorMapInteriorName::SaveVellEditorMapInteriorName({ VellEditorMapInteriorName(u"inside", u"") });
    const std::string spawn = std::to_string(kInteriorObjects);
    // The order of the records matters: index 0 is the way in and index 1 the way back, and the
    // benchmarks pick them by index. The first lands on the spawn's tile at (10, 10), the second
    // at the house door at (19, 10).
    WriteFile(User() / "cityomap-Doors.json.txt",
        R"([{"FromType": 0, "ToType": 1, "From": "H", "doorFrom": "d1", "To": "inside", "doorTo": "s2", "outPosition": {"x": 10, "y": 0, "z": 10}, "outTileNumber": )"
            + spawn + R"(},
            {"FromType": 1, "ToType": 0, "From": "inside", "doorFrom": "back", "To": "H", "doorTo": "d2", "outPosition": {"x": 19, "y": 0, "z": 10}, "outTileNumber": 40}])");
    auto go = platform::GameObject::Create(u"CityRoot");
    g_city = go->AddComponent<City>();
    g_city->LoadFromMap(VellEditorMapExteriorName(u"cityomap", u""));
    // Guards the fixed indexes used from here on: doorDefinitions[0] and [1], and interiors[0].
    if (g_city->doorDefinitions.size() != 2 || g_city->interiors.size() != 1)
        return false;
    g_city->LaunchMap();
    // Once each way, so that both maps' tiles are pooled before anything is timed.
    g_city->GoToInteriorMap(*g_city->doorDefinitions[0]);
    // Has to be read while the city is still inside, before the move back out.
    g_liveInside = g_city->interiors[0]->numberOfObjectsInScene;
    // Ends outside, which is the state each iteration of BM_GoInAndOut starts from and returns to.
    return g_city->GoToExterior(*g_city->doorDefinitions[1]) != nullptr;
}

void BM_GoInAndOut(benchmark::State& state)
{
    const auto& into = *g_city->doorDefinitions[0];
    const auto& out = *g_city->doorDefinitions[1];
    for (auto _ : state) {
        // The two moves form one iteration, since neither can be repeated without the other. The
        // time reported is for the round trip.
        benchmark::DoNotOptimize(g_city->GoToInteriorMap(into));
        benchmark::DoNotOptimize(g_city->GoToExterior(out));
    }
}

void BM_LoopsAlone(benchmark::State& state)
{
    const auto& into = *g_city->doorDefinitions[0];
    const auto& out = *g_city->doorDefinitions[1];
    const auto exterior = g_city->cityBuildTilesToMap;
    // at() throws if the city did not register the interior, rather than adding an empty entry as
    // operator[] would.
    const auto interior = g_city->interiorsBuildTilesToMapDictionnary.at(u"inside");
    const auto interiorRoot = g_city->interiorsDictionnary.at(u"inside");
    // A loop runs only while its object is active: the interior's, as GoToInteriorMap leaves
    // it, for the whole run (the exterior's is on the city's own object).
    g_city->interiorsTransform->gameObject()->SetActive(true);
    interiorRoot->gameObject()->SetActive(true);
    int64_t loads = 0;
    for (auto _ : state) {
        // One loop is stopped before the other starts, in both directions, and the iteration ends
        // with the exterior's loop running again, as a real move back out does.
        exterior->partitionLoop->StopPartitionLoop();
        interior->partitionLoop->StartPartitionLoop(interior, interiorRoot, into.outPosition, true, false, false);
        // Taken while the interior is streamed in. Adding it up lets the check after the loop
        // cover every iteration.
        loads += interiorRoot->numberOfObjectsInScene;
        interior->partitionLoop->StopPartitionLoop();
        exterior->partitionLoop->StartPartitionLoop(exterior, g_city->cityMap, out.outPosition, true, false, false);
    }
    // Puts both objects back to inactive, because BM_GoInAndOut runs next on the same city.
    interiorRoot->gameObject()->SetActive(false);
    g_city->interiorsTransform->gameObject()->SetActive(false);
    state.counters["live inside"] = static_cast<double>(loads) / static_cast<double>(state.iterations());
    // The baseline is only fair if it loads as much as the real move. With 300 objects live
    // inside, 5 iterations must add up to 1500; any other sum marks the run as failed.
    if (loads != g_liveInside * state.iterations())
        state.SkipWithError("the interior's loop did not load what the city's move loads");
}

} // namespace

int main(int argc, char** argv)
{
    platform::LogCapture quiet;
    platform::Engine::ResetForTests();
    // MORVANE_BENCH_TMP puts the maps and the door file elsewhere (a memory file system shows
    // the run without the disk's flush).
    std::string pattern = std::string(std::getenv("MORVANE_BENCH_TMP") ? std::getenv("MORVANE_BENCH_TMP") : "/tmp") + "/morvane_cities_bench_XXXXXX";
    // mkdtemp replaces the X's in place, which is why the pattern is a writable string, and
    // returns the folder it created.
    g_root = fs::path(mkdtemp(pattern.data()));
    platform::Application::SetPersistentDataPath(lang::text::DecodeUtf8Lossy(User().string()));
    platform::Application::SetDataPath(lang::text::DecodeUtf8Lossy((g_root / "data").string()));
    fs::create_directories(User());
    // Registered before any map is built, since the templates name their components by class, such
    // as "Morvane3D.Tiles.TileHouse".
    Morvane3D::Tiles::RegisterTileClasses();
    Morvane3D::RegisterCityObjectClasses();

    // The city first: it reads its interior list once, the linker at every run.
    const bool city = MakeSwitchCity();
    if (!city)
        std::printf("python3 did not run or the city did not build: no switch to time\n");
    MakeLinkerCity();
    g_linker = platform::GameObject::Create(u"Linker")->AddComponent<CityDoorsLinker>();

    // The order of registration is the order of the runs: BM_DoorFileWrite needs the file of
    // BM_Linker. With three repetitions, only the aggregates are shown.
    benchmark::RegisterBenchmark("BM_BareTilesAlone", BM_BareTilesAlone)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("BM_Linker", BM_Linker)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("BM_DoorFileWrite", BM_DoorFileWrite)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
    if (city) {
        benchmark::RegisterBenchmark("BM_LoopsAlone", BM_LoopsAlone)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark("BM_GoInAndOut", BM_GoInAndOut)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
    }
    benchmark::Initialize(&argc, argv);
    benchsupport::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    // A benchmark left out by a filter on the command line has no time and counts as 0, and each
    // ratio below prints 0 rather than dividing by it.
    const double bare = reporter.Time("BM_BareTilesAlone").value_or(0);
    const double linker = reporter.Time("BM_Linker").value_or(0);
    std::printf("\nlinker: %d houses of 2 doors, %d chained interiors, %d definitions written\n", kHouses, kInteriors, g_definitions);
    const double write = reporter.Time("BM_DoorFileWrite").value_or(0);
    const double linkerCpu = reporter.Cpu("BM_Linker");
    const double bareCpu = reporter.Cpu("BM_BareTilesAlone");
    const double writeCpu = reporter.Cpu("BM_DoorFileWrite");
    std::printf("linker %.3f ms per run, %.4f ms per definition; bare tiles alone %.3f ms: ratio %.2f (target <= 2)\n", linker,
        g_definitions > 0 ? linker / g_definitions : 0, bare, bare > 0 ? linker / bare : 0);
    // Takes the flushed write out of the linker's time, as the baseline writes nothing. With a
    // linker of 30 ms, a write of 10 ms and bare tiles of 12 ms, the ratio drops from 2.50 to
    // 1.67.
    std::printf("  of which the door file's flushed write alone %.3f ms (CPU %.3f ms); without it: ratio %.2f\n", write, writeCpu,
        bare > 0 ? (linker - write) / bare : 0);
    std::printf("  CPU time: linker %.3f ms, bare tiles alone %.3f ms: ratio %.2f\n", linkerCpu, bareCpu, bareCpu > 0 ? linkerCpu / bareCpu : 0);
    if (city) {
        const double loops = reporter.Time("BM_LoopsAlone").value_or(0);
        const double moves = reporter.Time("BM_GoInAndOut").value_or(0);
        std::printf("switch: interior of %d objects, %d live inside after the first step\n", kInteriorObjects, g_liveInside);
        std::printf("GoToInteriorMap + GoToExterior %.3f ms; the two loops stopped and started alone %.3f ms: ratio %.2f (target <= 1.5)\n", moves,
            loops, loops > 0 ? moves / loops : 0);
    }
    // Both globals hold engine objects, so they are released before the engine is reset rather
    // than at static destruction after main.
    g_city.reset();
    g_linker.reset();
    platform::Engine::ResetForTests();
    std::error_code ec;
    // With the error code, a folder that cannot be removed does not throw at the end of a finished
    // run.
    fs::remove_all(g_root, ec);
    benchmark::Shutdown();
    return 0;
}
