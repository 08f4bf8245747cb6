// Walks over small maps written by record_map.py from a list of records, as real maps not made
// by the sample's build come: objects listed in chunks their box no longer reaches, tables
// without a row or without any use, records whose parameters do not read, ambient sounds with
// their world-space box, re-used house tiles. One row per fault; after every step the same
// checks: one live tile per object in the window, none both pooled and live, each pooled tile
// pooled once, no tile left outside the map and the pools, the live count, the pool sizes, the
// sub-records of re-used tiles, and the step's error lines.
#include "LoadingTestSupport.h"

#include "platform/loop/Engine.h"
#include "platform/loop/Time.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneManager.h"
#include "world/bridge/MapLoadingManager.h"
#include "world/tiles/TileKinds.h"

#include <cmath>
#include <functional>

namespace loading_tests {
namespace {

using Morvane3D::Tiles::TileComposite;
using Morvane3D::Tiles::TileHouse;

// The templates the maps use, with their category and box half sizes (X_NOROW has no row).
constexpr const char* kTemplates = R"({
    "X_WALL": {"kind": "TILE", "key": "TileParameters", "category": "Walls", "half": [0.5, 0.5]},
    "X_LONG": {"kind": "TILE", "key": "TileParameters", "category": "Walls", "half": [3.0, 0.5]},
    "X_NOROW": {"kind": "TILE", "key": "TileParameters", "category": "Walls"},
    "X_HOUSE": {"kind": "TILEHOUSE", "key": null, "category": "Houses", "half": [1.0, 1.0]},
    "X_SOUND": {"kind": "TILEAMBIENTSOUND", "key": "TileAmbientSoundParameters", "category": "Sounds", "half": [8.0, 8.0]}})";
constexpr const char16_t* kWall = u"Tiles/X_WALL";
constexpr const char* kWallPath = "Assets/Levels/ResourcesAssetBundle/Tiles/X_WALL.prefab";

// A played map's own bundle: its tile templates (the tables come from its archive).
std::vector<uint8_t> TemplatesBundle()
{
    auto entry = [](const std::string& name, const std::string& json) {
        return platform::BundleEntry { "assets/levels/resourcesassetbundle/tiles/" + name + ".prefab", "GameObject", -1,
            std::vector<uint8_t>(json.begin(), json.end()) };
    };
    return platform::BundleFormat::Encode({
        entry("x_wall", TileTemplate("X_WALL")),
        entry("x_long", TileTemplate("X_LONG")),
        entry("x_norow", TileTemplate("X_NOROW")),
        entry("x_house", R"({"name": "X_HOUSE", "components": [
            {"type": "Morvane3D.Tiles.TileHouse", "fields": {"visualTile": {"object": "Visual"}, "house": {"object": "", "component": "Morvane3D.House"}}},
            {"type": "Morvane3D.House", "fields": {"doors": [{"object": "Door1", "component": "Morvane3D.Door"}, {"object": "Door2", "component": "Morvane3D.Door"}]}}],
          "children": [{"name": "Visual", "components": [{"type": "Engine.MeshFilter"}, {"type": "Engine.MeshRenderer"}]},
            {"name": "Door1", "position": [1, 0, 0], "components": [{"type": "Morvane3D.Door"}], "children": [{"name": "out", "position": [0, 0, 1]}]},
            {"name": "Door2", "position": [-1, 0, 0], "components": [{"type": "Morvane3D.Door"}], "children": [{"name": "out", "position": [0, 0, -1]}]}]})"),
        entry("x_sound", R"({"name": "X_SOUND", "components": [{"type": "Morvane3D.Tiles.TileAmbientSound"}]})"),
    });
}

// The sound at (100, 10) whose record saves its box of radius 8 in world space, as the editor
// computes it; listed in the chunks of that box, columns 23 to 27 and rows 0 to 4.
constexpr const char* kSound = R"({"n": 1, "t": "X_SOUND", "x": 100, "z": 10,
    "properties": {"TileAmbientSoundParameters": {"dynamicBounds": {"downLeft": {"x": 92, "y": -8, "z": 2}, "upRight": {"x": 108, "y": 8, "z": 18}},
        "hasDynamicBounds": true, "RollOffMaxDistance": 8}}})";

struct Step {
    const char* what;
    float x = 0, z = 0;
    std::set<int32_t> live;
    // Texts that exactly one error line of the step holds each; every error line holds one.
    std::vector<std::string> errors = {};
    bool problem = false; // the step logs "PROBLEM"
    std::map<std::u16string, size_t> pools = {};
    // Instead of a move: stop the loop, or start it again at the position.
    enum { Move, Stop, Start } action = Move;
};

struct Walk {
    const char* fault;
    std::string bounds;  // "rows", "absent", "unreadable" or "empty"
    std::string records; // the JSON list of records
    std::array<int32_t, 5> window; // left, right, up, down, other tiles
    std::vector<Step> steps;
};

class RecordWalksTest : public MapLoadingTest {
protected:
    void SetUp() override
    {
        MapLoadingTest::SetUp();
        if (!HasTool("python3"))
            GTEST_SKIP() << "python3 missing";
        UseTheHostsBundles();
    }
    // As in the host: a played map reads its tables from its own archive and its templates
    // from its own bundle; the levels-content bundle is there (the kinds' shared lists).
    static void UseTheHostsBundles()
    {
        baselib::ResourcesSystem::CRYPTEDLEVELBUNDLES = false;
        baselib::ResourcesSystem::USELEVELCONTENT = false;
        platform::LogCapture quiet;
        baselib::ResourcesSystem::SetLevelscontentAssetBundle(platform::AssetBundle::LoadFromMemory(platform::BundleFormat::Encode({})));
    }

    // The archive of a map from its records (record_map.py).
    std::vector<uint8_t> WriteMap(const std::string& name, const std::string& records, const std::string& bounds = "rows")
    {
        const fs::path spec = Root() / (name + ".json");
        WriteText(spec, R"({"name": ")" + name + R"(", "bounds": ")" + bounds + R"(", "templates": )" + kTemplates + R"(, "records": )" + records
                + "}");
        const fs::path zip = Root() / (name + ".zip");
        const std::string script = std::string(std::getenv("MORVANE_TEST_DATA")) + "/world/record_map.py";
        const auto out = RunTool("python3 '" + script + "' " + Quoted(spec) + " " + Quoted(zip));
        EXPECT_TRUE(out) << "record_map.py failed";
        if (!out)
            return {};
        objectCount = std::stoi(out->substr(2));
        return ReadBytes(zip);
    }

    // A loader of the map, loaded away from every chunk (so the first step shows nothing),
    // then streaming with the window at the start.
    lang::Ref<SimpleLoadMap> Load(const std::string& name, const std::vector<uint8_t>& bytes, const std::array<int32_t, 5>& window, Vector3 start)
    {
        auto go = platform::GameObject::Create(u"MapLoader");
        auto loader = go->AddComponent<SimpleLoadMap>();
        loader->mapName = U(name);
        loader->bytes = bytes;
        loader->bytes2 = TemplatesBundle();
        loader->loadFromBytes = true;
        SimpleLoadMap::playerPosition = { -1000, 0, -1000 };
        loader->Load();
        PartitionLoop::SetPartitionLoopNumberOfChunks(window[0], window[1], window[2], window[3], window[4]);
        SimpleLoadMap::playerPosition = start;
        loader->buildTilesToMap->partitionLoop->ActivatePartitionLoop();
        return loader;
    }

    static void EachObject(const lang::Ref<platform::GameObject>& go, const std::function<void(const lang::Ref<platform::GameObject>&)>& f)
    {
        if (!platform::IsAlive(go))
            return;
        f(go);
        const auto t = go->transform();
        for (int32_t i = 0; i < t->childCount(); ++i)
            EachObject(t->GetChild(i)->gameObject(), f);
    }

    static std::set<const Tile*> LiveTiles(const SimpleLoadMap& loader)
    {
        std::set<const Tile*> tiles;
        loader.buildTilesToMap->partitionSystem->ForEachChunk([&](const world::VellBoundsContainerRef& c) {
            for (const auto* list : { &c->containsForSimpleTiles, &c->containsForOtherTiles })
                for (const auto& r : *list)
                    if (r->tile && platform::IsAlive(r->tile))
                        tiles.insert(dynamic_cast<const Tile*>(r->tile.get()));
        });
        return tiles;
    }

    // The checks after every step (the tiles other maps show count as theirs); the numbers live.
    std::set<int32_t> Checked(const SimpleLoadMap& loader, const std::map<std::u16string, size_t>& pools,
        const std::vector<const SimpleLoadMap*>& others = {})
    {
        const std::set<int32_t> live = CheckedLive(loader);
        const std::set<const Tile*> liveTiles = LiveTiles(loader);
        std::set<const Tile*> shown = liveTiles;
        for (const auto* other : others)
            for (const Tile* t : LiveTiles(*other)) {
                EXPECT_FALSE(liveTiles.contains(t)) << "a tile shown by two maps";
                shown.insert(t);
            }
        std::set<const Tile*> pooled;
        for (const auto& [key, queue] : VellProTileLoader::queuesTemplates)
            for (const auto& t : queue) {
                EXPECT_TRUE(pooled.insert(t.get()).second) << "a tile pooled twice in " << N(key);
                EXPECT_FALSE(shown.contains(t.get())) << "a pooled tile is shown";
                EXPECT_EQ(t->gameObject()->transform()->parent(), VellProTileLoader::queuesTransform);
            }
        for (const auto& [key, size] : pools)
            EXPECT_EQ(VellProTileLoader::PoolSize(key), size) << N(key);
        // Every streamed tile is shown for its object or pooled: none left at the scene root.
        std::vector<lang::Ref<platform::GameObject>> roots = platform::SceneManager::AllRootObjects();
        for (const auto& root : roots)
            EachObject(root, [&](const lang::Ref<platform::GameObject>& go) {
                const auto tile = go->GetComponent<Tile>();
                if (tile && go->GetName().starts_with(u"Tiles/")) {
                    EXPECT_TRUE(shown.contains(tile.get()) || pooled.contains(tile.get())) << "a tile of no object: " << N(go->GetName());
                }
            });
        // A re-used composite tile ends as a fresh copy of its template that read the same record.
        for (const Tile* t : liveTiles) {
            if (const auto* composite = dynamic_cast<const TileComposite*>(t)) {
                EXPECT_EQ(Written(*composite), FreshlyWritten(loader, *composite)) << "the sub-records of tile " << t->uniqueID;
            }
        }
        return live;
    }

    static std::string Written(const TileComposite& tile) { return const_cast<TileComposite&>(tile).WriteParameters().Dump(false); }

    static std::string FreshlyWritten(const SimpleLoadMap& loader, const TileComposite& tile)
    {
        const auto& original = VellProTileLoader::templates.at(tile.gameObject()->GetName());
        const auto t = tile.gameObject()->transform();
        auto copy = platform::Instantiate(original, t->position(), t->rotation());
        auto fresh = copy->GetComponent<TileComposite>();
        fresh->Init(false);
        const auto record = loader.buildTilesToMap->playModeProTileParameters->GetTileRawData(tile.uniqueID);
        fresh->ReadParameters(*record->Member("properties"));
        const std::string text = fresh->WriteParameters().Dump(false);
        platform::EngineObject::DestroyImmediate(copy);
        return text;
    }

    // The file lookup's own line for a file found nowhere is not counted.
    static void ExpectErrors(const platform::LogCapture& capture, const std::vector<std::string>& expected)
    {
        auto errors = capture.Texts(platform::LogType::Error);
        std::erase_if(errors, [](const std::string& e) { return e.starts_with("ERROR LoadFromRessourcesAssetBundle path="); });
        for (const auto& text : expected)
            EXPECT_EQ(std::count_if(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(text) != std::string::npos; }), 1)
                << "one error line with: " << text << "\nerrors: " << testing::PrintToString(errors);
        for (const auto& e : errors)
            EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), [&](const std::string& text) { return e.find(text) != std::string::npos; }))
                << "an unexpected error line: " << e;
    }

    static bool Problem(const platform::LogCapture& capture)
    {
        const auto lines = capture.Texts();
        return std::find(lines.begin(), lines.end(), "PROBLEM") != lines.end();
    }

    void RunWalk(const Walk& walk, const std::string& name)
    {
        SCOPED_TRACE(walk.fault);
        const auto bytes = WriteMap(name, walk.records, walk.bounds);
        ASSERT_FALSE(bytes.empty());
        lang::Ref<SimpleLoadMap> loader;
        for (size_t s = 0; s < walk.steps.size(); ++s) {
            const Step& step = walk.steps[s];
            SCOPED_TRACE(std::to_string(s) + ": " + step.what);
            platform::LogCapture capture;
            if (s == 0) {
                loader = Load(name, bytes, walk.window, { step.x, 0, step.z });
            } else if (step.action == Step::Stop) {
                loader->buildTilesToMap->partitionLoop->StopPartitionLoop();
            } else if (step.action == Step::Start) {
                loader->buildTilesToMap->partitionLoop->StartPartitionLoop(loader->buildTilesToMap, loader->CityMapObject(), { step.x, 0, step.z }, true,
                    true, false);
            } else {
                SimpleLoadMap::playerPosition = { step.x, 0, step.z };
                platform::Engine::Step(0.02);
            }
            EXPECT_EQ(Numbers(Checked(*loader, step.pools)), Numbers(step.live));
            ExpectErrors(capture, step.errors);
            EXPECT_EQ(Problem(capture), step.problem);
        }
        DestroyAllObjects();
        ResetStatics();
        UseTheHostsBundles();
    }
};

std::string Failed(const std::string& map, int number)
{
    return "failed for map=" + map + " record=" + std::to_string(number) + " path=" + kWallPath + ": ";
}

TEST_F(RecordWalksTest, OneLiveTilePerObjectOnMapsNotMadeByTheSample)
{
    // Object 1 stands at x = 2 (its box reaches columns 0 and 1) and is listed in columns 0 to 3,
    // as a map saved with a wider box lists it; 2, 3 and 5 stand in columns 2, 3 and 7.
    const std::string listedWide = R"([{"n": 1, "t": "X_WALL", "x": 2, "z": 2, "chunks": [[0, 0], [1, 0], [2, 0], [3, 0]]},
        {"n": 2, "t": "X_WALL", "x": 10, "z": 2}, {"n": 3, "t": "X_WALL", "x": 14, "z": 2}, {"n": 5, "t": "X_WALL", "x": 30, "z": 2}])";
    auto unusableTable = [](const std::string& bounds, const std::string& map, const std::string& why) {
        return Walk { "no usable tile-bounds table: one tile per object, one line naming the archive", bounds,
            R"([{"n": 4, "t": "X_LONG", "x": 4, "z": 2, "chunks": [[0, 0], [1, 0]]}, {"n": 2, "t": "X_WALL", "x": 10, "z": 2},
                {"n": 5, "t": "X_WALL", "x": 18, "z": 2}])",
            { 1, 1, 0, 0, 0 },
            { { "both chunks of the long wall in the window", 2, 2, { 4 },
                  { "The tile-bounds table tileBounds.json.txt of the level archive " + map + ".levelbundle.txt " + why } },
                { "one of them left", 10, 2, { 4, 2 } },
                { "both left", 18, 2, { 5 } },
                { "back", 6, 2, { 4, 2 } } } };
    };
    const std::vector<Walk> walks = {
        { "listed in chunks its box does not reach: in from one of them, across and away", "rows", listedWide, { 0, 0, 0, 0, 0 },
            { { "in a chunk the box misses", 10, 2, { 1, 2 }, {}, true, { { kWall, 0 } } },
                { "in the chunk of its position", 2, 2, { 1 }, {}, false, { { kWall, 1 } } },
                { "in the next one", 6, 2, { 1 }, {}, false, { { kWall, 1 } } },
                { "in the farthest", 14, 2, { 1, 3 }, {}, true, { { kWall, 0 } } },
                { "away", 30, 2, { 5 }, {}, false, { { kWall, 2 } } } } },
        { "listed in chunks its box does not reach: a window over several, a stop and a start", "rows", listedWide, { 1, 1, 0, 0, 0 },
            { { "the two its box reaches", 2, 2, { 1 }, {}, false, { { kWall, 0 } } },
                { "over the missed ones", 10, 2, { 1, 2, 3 }, {}, true, { { kWall, 0 } } },
                { "the reached ones left", 14, 2, { 1, 2, 3 }, {}, false, { { kWall, 0 } } },
                { "all left", 22, 2, {}, {}, false, { { kWall, 3 } } },
                { "back", 2, 2, { 1 }, {}, false, { { kWall, 2 } } },
                { "over reached and missed ones", 10, 2, { 1, 2, 3 }, {}, true, { { kWall, 0 } } },
                { "stopped: each tile pooled once", 0, 0, {}, {}, false, { { kWall, 3 } }, Step::Stop },
                { "started again", 6, 2, { 1, 2 }, {}, true, { { kWall, 1 } }, Step::Start } } },
        unusableTable("absent", "rmap2", "is missing"),
        unusableTable("unreadable", "rmap3", "cannot be read"),
        unusableTable("empty", "rmap4", "has no rows"),
        { "a path without a row in a usable table: shared by number, said once", "rows",
            R"([{"n": 1, "t": "X_NOROW", "x": 4, "z": 2, "chunks": [[0, 0], [1, 0]]}, {"n": 2, "t": "X_NOROW", "x": 10, "z": 2},
                {"n": 5, "t": "X_WALL", "x": 18, "z": 2}])",
            { 1, 1, 0, 0, 0 },
            { { "both chunks in the window", 2, 2, { 1 }, { "PartitionLoop: no tile bounds for path=Assets/Levels/ResourcesAssetBundle/Tiles/X_NOROW.prefab" } },
                { "one left", 10, 2, { 1, 2 } },
                { "both left", 18, 2, { 5 } },
                { "back", 2, 2, { 1 } } } },
        { "parameters that do not read, on a pooled tile: back to its pool, one line a pass", "rows",
            R"([{"n": 1, "t": "X_WALL", "x": 2, "z": 2}, {"n": 2, "t": "X_WALL", "x": 10, "z": 2,
                "properties": {"TileParameters": {"HideWithCamera": "notabool"}}}])",
            { 0, 0, 0, 0, 0 },
            { { "the good wall", 2, 2, { 1 }, {}, false, { { kWall, 0 } } },
                { "between", 6, 2, {}, {}, false, { { kWall, 1 } } },
                { "the bad one: the pooled tile stays pooled", 10, 2, {}, { Failed("rmap6", 2) }, false, { { kWall, 1 } } },
                { "between again", 6, 2, {}, {}, false, { { kWall, 1 } } },
                { "a second pass by the bad one", 10, 2, {}, { Failed("rmap6", 2) }, false, { { kWall, 1 } } },
                { "between", 6, 2, {}, {}, false, { { kWall, 1 } } },
                { "a third", 10, 2, {}, { Failed("rmap6", 2) }, false, { { kWall, 1 } } },
                { "the good one, from the pool", 2, 2, { 1 }, {}, false, { { kWall, 0 } } } } },
        { "parameters that do not read, on a new instance: destroyed", "rows",
            R"([{"n": 1, "t": "X_WALL", "x": 2, "z": 2}, {"n": 2, "t": "X_WALL", "x": 10, "z": 2,
                "properties": {"TileParameters": {"HideWithCamera": "notabool"}}}])",
            { 0, 0, 0, 0, 0 },
            { { "the bad wall first", 10, 2, {}, { Failed("rmap7", 2) }, false, { { kWall, 0 } } },
                { "within its chunk", 10.5f, 2.5f, {}, {}, false, { { kWall, 0 } } },
                { "the good one, a new instance", 2, 2, { 1 }, {}, false, { { kWall, 0 } } },
                { "between", 6, 2, {}, {}, false, { { kWall, 1 } } },
                { "the bad one, from the pool", 10, 2, {}, { Failed("rmap7", 2) }, false, { { kWall, 1 } } } } },
        { "an ambient sound at x = 100 streams around x = 100, its box not moved again", "rows",
            std::string("[") + kSound + R"(, {"n": 2, "t": "X_WALL", "x": 122, "z": 10}])",
            { 0, 0, 0, 0, 0 },
            { { "at its first column", 94, 10, { 1 } },
                { "across its columns", 98, 10, { 1 } },
                { "its own", 102, 10, { 1 } },
                { "its last", 110, 10, { 1 } },
                { "away", 122, 10, { 2 } } } },
        { "re-used house tiles keep none of the earlier record's sub-records", "rows",
            R"([{"n": 1, "t": "X_HOUSE", "x": 2, "z": 2, "properties": {"0-TileNameParameters": {"Name": "A"},
                    "0-TileDoorParameters": {"DoorName": "a1"}, "1-TileDoorParameters": {"DoorName": "a2"}}},
                {"n": 2, "t": "X_HOUSE", "x": 10, "z": 2, "properties": {"0-TileNameParameters": {"Name": "B"}, "0-TileDoorParameters": {"DoorName": "b1"}}},
                {"n": 3, "t": "X_HOUSE", "x": 18, "z": 2, "properties": {}}])",
            { 0, 0, 0, 0, 0 },
            { { "house A, new", 2, 2, { 1 } },
                { "between", 6, 2, {}, {}, false, { { u"Tiles/X_HOUSE", 1 } } },
                { "house B on A's tile", 10, 2, { 2 }, {}, false, { { u"Tiles/X_HOUSE", 0 } } },
                { "between", 14, 2, {} },
                { "house C, with no sub-records, on it", 18, 2, { 3 } },
                { "between", 14, 2, {} },
                { "house A again", 2, 2, { 1 } } } },
    };
    for (size_t w = 0; w < walks.size(); ++w)
        RunWalk(walks[w], "rmap" + std::to_string(w));
}

// The door names of re-used houses, said plainly (the walk above compares whole records).
TEST_F(RecordWalksTest, AReUsedHouseHasOnlyItsOwnDoors)
{
    const auto bytes = WriteMap("houses", R"([{"n": 1, "t": "X_HOUSE", "x": 2, "z": 2, "properties": {"0-TileNameParameters": {"Name": "A"},
            "0-TileDoorParameters": {"DoorName": "a1"}, "1-TileDoorParameters": {"DoorName": "a2"}}},
        {"n": 2, "t": "X_HOUSE", "x": 10, "z": 2, "properties": {"0-TileNameParameters": {"Name": "B"}, "0-TileDoorParameters": {"DoorName": "b1"}}},
        {"n": 3, "t": "X_HOUSE", "x": 18, "z": 2, "properties": {}}])");
    platform::LogCapture quiet;
    auto loader = Load("houses", bytes, { 0, 0, 0, 0, 0 }, { 2, 0, 2 });
    auto doors = [&](int32_t number) {
        std::vector<std::string> names;
        const auto house = std::dynamic_pointer_cast<TileHouse>(loader->buildTilesToMap->playModeProTileParameters->TileIfExists(number));
        EXPECT_TRUE(house && house->uniqueID == number);
        if (!house)
            return names;
        for (const auto& p : house->tilesNameParameters->Items())
            names.push_back("name " + N(p->Name));
        for (const auto& d : house->tileDoorsParameters->Items())
            names.push_back(N(d->DoorName));
        return names;
    };
    EXPECT_EQ(doors(1), (std::vector<std::string> { "name A", "a1", "a2" }));
    // Through an empty chunk each time, so that the house's tile is pooled before the next.
    struct Visit {
        float between, x;
        int32_t number;
        std::vector<std::string> doors;
    };
    for (const auto& [between, x, number, expected] : std::vector<Visit> { { 6, 10, 2, { "name B", "b1" } }, { 14, 18, 3, {} }, { 6, 2, 1, { "name A", "a1", "a2" } } }) {
        SimpleLoadMap::playerPosition = { between, 0, 2 };
        platform::Engine::Step(0.02);
        SimpleLoadMap::playerPosition = { x, 0, 2 };
        platform::Engine::Step(0.02);
        EXPECT_EQ(doors(number), expected) << number;
    }
    EXPECT_EQ(VellProTileLoader::counters.newLoads, 1) << "one tile served all three houses";
}

// Saving the grid enters the sound by its world box where it lies, and a later save finds
// and updates it, listing it once per chunk.
TEST_F(RecordWalksTest, ASavedSoundIsEnteredWhereItsBoxLiesAndLaterSavesUpdateIt)
{
    const auto bytes = WriteMap("sounds", std::string("[") + kSound + "]");
    platform::LogCapture capture;
    auto loader = Load("sounds", bytes, { 0, 0, 0, 0, 0 }, { 102, 0, 10 });
    auto& grid = *loader->buildTilesToMap->partitionSystem;
    world::ProTilePropertiesManager::Instance = loader->buildTilesToMap->playModeProTileParameters;
    auto columns = [&] {
        std::vector<std::pair<int32_t, int32_t>> cells;
        grid.ForEachChunk([&](const world::VellBoundsContainerRef& c) {
            const auto n = std::count_if(c->containsForOtherTiles.begin(), c->containsForOtherTiles.end(), [](const auto& r) { return r->tileNumber == 1; });
            EXPECT_LE(n, 1) << c->x << "," << c->z;
            if (n > 0)
                cells.emplace_back(c->x, c->z);
        });
        return cells;
    };
    grid.RecalculateDynamicBoundsTilesBounds();
    std::vector<std::pair<int32_t, int32_t>> expected; // x 92..108 and z 2..18: columns 23 to 27, rows 0 to 4
    for (int32_t i = 23; i < 28; ++i)
        for (int32_t j = 0; j < 5; ++j)
            expected.emplace_back(i, j);
    EXPECT_EQ(columns(), expected);
    grid.RecalculateDynamicBoundsTilesBounds();
    EXPECT_EQ(columns(), expected);
    const auto lines = capture.Texts();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "fullObject not found, aborting ModifyTileExtendInPartitionSystemForDynamicBoundTiles"), 0);
}

// A cached level that expires while its tiles sit in the pools the active level draws from.
TEST_F(RecordWalksTest, ACachedLevelExpiringWhileItsTilesArePooled)
{
    const std::string walls = R"([{"n": 1, "t": "X_WALL", "x": 2, "z": 2}, {"n": 2, "t": "X_WALL", "x": 10, "z": 2},
        {"n": 3, "t": "X_WALL", "x": 18, "z": 2, "chunks": [[4, 0], [5, 0]]}, {"n": 4, "t": "X_WALL", "x": 26, "z": 2}])";
    const auto first = WriteMap("cave-nw", walls);
    const auto second = WriteMap("town-nw", walls);
    platform::LogCapture quiet;
    auto cave = Load("cave-nw", first, { 1, 1, 0, 0, 0 }, { 2, 0, 2 });
    SimpleLoadMap::playerPosition = { 22, 0, 2 };
    platform::Engine::Step(0.02);
    EXPECT_EQ(Numbers(Checked(*cave, { { kWall, 1 } })), Numbers({ 3, 4 }));
    cave->SetActive(false); // cached, streaming in the background around the same position
    auto town = Load("town-nw", second, { 1, 1, 0, 0, 0 }, { 2, 0, 2 });
    EXPECT_EQ(Numbers(Checked(*town, { { kWall, 0 } }, { cave.get() })), Numbers({ 1 })) << "the cave's pooled wall shows the town's";
    platform::Engine::Step(0.02);
    platform::Engine::Step(0.02);
    EXPECT_EQ(Numbers(Checked(*cave, { { kWall, 2 } }, { town.get() })), Numbers({ 1 }));

    auto manager = platform::GameObject::Create(u"manager")->AddComponent<world::MapLoadingManager>();
    world::MapLoadingManager::levelBridge[u"cave-nw"] = cave;
    world::MapLoadingManager::levelLastTimeBridge[u"cave-nw"] = platform::Time::time() - 181.0f;
    world::MapLoadingManager::levelBridge[u"town-nw"] = town;
    world::MapLoadingManager::levelLastTimeBridge[u"town-nw"] = -1.0f;
    manager->CheckUnloadOldLevels();
    EXPECT_FALSE(world::MapLoadingManager::levelBridge.contains(u"cave-nw"));
    EXPECT_TRUE(platform::IsAlive(town));
    // The cave's shown tile went to the pool once; the town's stays shown.
    EXPECT_EQ(Numbers(Checked(*town, { { kWall, 3 } })), Numbers({ 1 }));
    // The town walks on from the shared pool without new instances.
    const auto newLoads = VellProTileLoader::counters.newLoads;
    SimpleLoadMap::playerPosition = { 22, 0, 2 };
    platform::Engine::Step(0.02);
    EXPECT_EQ(Numbers(Checked(*town, { { kWall, 2 } })), Numbers({ 3, 4 }));
    SimpleLoadMap::playerPosition = { 2, 0, 2 };
    platform::Engine::Step(0.02);
    EXPECT_EQ(Numbers(Checked(*town, { { kWall, 3 } })), Numbers({ 1 }));
    EXPECT_EQ(VellProTileLoader::counters.newLoads, newLoads);
    world::MapLoadingManager::ResetForTests();
}

} // namespace
} // namespace loading_tests
