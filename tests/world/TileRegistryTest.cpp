// The tile registry: a record file written by python's json through loading and saving again,
// compared in python; the registry's lookups in one table; the edge cases and bad files of the
// record file; the TileBaseParameters operations and their JSON form.
#include "world/registry/ProTilePropertiesManager.h"
#include "world/registry/TileBaseParametersOperations.h"

#include "lang/Exception.h"
#include "platform/loop/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "world/cities/CityObjects.h"
#include "world/tiles/TileKinds.h"
#include "tests/worldfiles/WorldFilesTestSupport.h"
#include "worldfiles/Vell3DEditorCategoriesManager.h"
#include "worldfiles/json/JsonReadException.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>

namespace {

using namespace worldfiles_tests;
using Morvane3D::Tiles::Tile;
using Morvane3D::Tiles::TileBaseParameters;
using Morvane3D::Tiles::TileBaseParametersOperations;
using platform::GameObject;
using platform::Vector3;
using world::ProTilePropertiesManager;
using worldfiles::JsonNode;
using worldfiles::TileType;
using worldfiles::VellEditorFullObjectForPartition;

// The unnamed namespace keeps this helper local, so the function of the same name in the parameter
// tests does not clash with it at link time.
std::string Fixture() { return std::string(std::getenv("MORVANE_TEST_DATA")) + "/world/TileParameterDefaults.json"; }

// A chunk grid of the test's own: chunks with their two lists, visited in the grid's order.
class FakeGrid : public world::PartitionChunkRecords {
public:
    // The two lists decide both the order within a chunk and the kind reported: numbers in other
    // come first, as TILESPAWN, then those in simple, as TILE.
    struct Chunk {
        std::vector<int32_t> other;
        std::vector<int32_t> simple;
    };
    // Pairs sort by x first and by z second, so (0, 1) is visited before (1, 0) whatever order a
    // test fills them in.
    std::map<std::pair<int32_t, int32_t>, Chunk> chunks; // by (x, z): the visiting order

    // A number listed in several chunks is visited once for each listing. Nothing is filtered
    // here, so writing a record once is left to the registry, and the round trip test depends on
    // that.
    void ForEachRecordInChunkOrder(const RecordVisitor& visit) const override
    {
        for (const auto& [at, chunk] : chunks) {
            for (int32_t n : chunk.other)
                visit(Record(n, TileType::TILESPAWN));
            for (int32_t n : chunk.simple)
                visit(Record(n, TileType::TILE));
        }
    }

private:
    // Only the number and the kind are filled in. The kind need not be the tile's real one: the
    // round trip lists door 11 under other, so it is reported as TILESPAWN, yet its saved record
    // must say TILEDOOR.
    static VellEditorFullObjectForPartition Record(int32_t number, TileType type)
    {
        VellEditorFullObjectForPartition r;
        r.tileNumber = number;
        r.tileType = type;
        return r;
    }
};

// One error's type name and message.
template <class F>
std::pair<std::string, std::string> Failure(F&& f)
{
    // Only lang::ThrownException is turned into a result; any other exception leaves this helper
    // and fails the test. A call that succeeds gives "none" with an empty message, so tests can
    // compare a success and a failure in the same way.
    try {
        f();
    } catch (const lang::ThrownException& e) {
        return { e.Object()->GetType().Name(), N(e.Object()->Message()) };
    }
    return { "none", "" };
}

// Sets up and takes down the state that outlives a single test: the engine, the category table and
// the static Instance. The helpers place objects with a tile of a chosen kind and name the one map
// file that the tests share.
class RegistryTest : public WorldFilesTest {
protected:
    void SetUp() override
    {
        platform::Engine::ResetForTests();
        WorldFilesTest::SetUp();
        worldfiles::Vell3DEditorCategoriesManager::ResetForTests();
        // Instance is static, so a registry published by an earlier test would otherwise still be
        // seen here.
        ProTilePropertiesManager::Instance = nullptr;
    }
    void TearDown() override
    {
        // Destroyed for real: a door that is its own physics part refers to its own object,
        // which only destruction lets go of.
        for (const auto& go : platform::SceneManager::AllRootObjects())
            platform::EngineObject::DestroyImmediate(go);
        ProTilePropertiesManager::Instance = nullptr;
        worldfiles::Vell3DEditorCategoriesManager::ResetForTests();
        WorldFilesTest::TearDown();
        platform::Engine::ResetForTests();
    }

    worldfiles::VellEditorMapName Map() const { return { u"m1", u"" }; }
    // The registry derives this file name from the map's name, so it must stay in step with Map():
    // map "m1" is read from m1_VellInfos.json.txt.
    fs::path RecordFile() const { return User() / "m1_VellInfos.json.txt"; }

    lang::Ref<ProTilePropertiesManager> Registry(const char16_t* name = u"registry")
    {
        return GameObject::Create(name)->AddComponent<ProTilePropertiesManager>();
    }

    // A placed object of a kind, at a position.
    template <class K>
    lang::Ref<GameObject> Placed(const char16_t* name, Vector3 position = {})
    {
        auto go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        auto tile = go->AddComponent<K>();
        // The branch is resolved at compile time, because a kind without a physicTile member would
        // not compile with the assignment below.
        if constexpr (std::is_same_v<K, Morvane3D::Tiles::TileDoor>) {
            // A door's template holds its door on the physics part.
            tile->physicTile = go;
            go->AddComponent<Morvane3D::Door>();
        }
        return go;
    }
};

// A record file written by python from the parameter defaults, loaded in play, each tile's record
// made again from its tile, and saved for a grid: python finds the same records (member order
// included) in chunk order, each number once, and only those with a record and a chunk.
TEST_F(RegistryTest, RecordFileRoundTripThroughPython)
{
    // The writer starts each record from the fixture's defaults and changes a few members. The
    // file's order, 13 12 17 11 10 15 14, is shuffled on purpose, so the order after saving cannot
    // simply be the one that was loaded. R also goes to a second file, which the checker later
    // takes as the expected records.
    const std::string writer = "import json, sys\n"
                               "d = json.load(open('" + Fixture() + "'))\n"
                               "def rec(kind, cls, changes, pos):\n"
                               "    p = dict(d[cls]); p.update(changes)\n"
                               "    return {'type': kind, 'properties': {cls: p}, 'positionX': pos[0], 'positionY': pos[1], 'positionZ': pos[2]}\n"
                               "R = {\n"
                               " '10': rec('TILESPAWN', 'TileNameParameters', {'Name': 'Gate'}, (1.5, 0.0, 2.25)),\n"
                               " '11': rec('TILEDOOR', 'TileDoorParameters', {'DoorName': 'D1', 'outPosition': {'x': 1.5, 'y': 0.0, 'z': -2.0}}, (5.0, 0.5, 1.0)),\n"
                               " '12': rec('TILE', 'TileParameters', {'HideWithCamera': True}, (9.0, 0.0, 9.0)),\n"
                               " '13': rec('TILECAMERA', 'TileCameraParameters', {'PositionX': 0.1}, (0.1, 2.0, 0.3)),\n"
                               " '14': rec('TILESPAWN', 'TileNameParameters', {}, (40.0, 0.0, 40.0)),\n"
                               " '15': rec('TILEBACKGROUND', 'TileBackGroundParameters', {}, (4.5, 0.0, 0.5)),\n"
                               "}\n"
                               "house = {'0-TileNameParameters': dict(d['TileNameParameters'], Name='Inn'),\n"
                               "         '0-TileDoorParameters': dict(d['TileDoorParameters'], DoorName='Front'),\n"
                               "         '1-TileDoorParameters': dict(d['TileDoorParameters'], DoorName='Side')}\n"
                               "R['17'] = {'type': 'TILEHOUSE', 'properties': house, 'positionX': 6.0, 'positionY': 0.0, 'positionZ': 1.0}\n"
                               "order = ['13', '12', '17', '11', '10', '15', '14']\n"
                               "json.dump({'Array': [{k: R[k]} for k in order]}, open(sys.argv[1], 'w'))\n"
                               "json.dump(R, open(sys.argv[2], 'w'))\n";
    const fs::path expectedFile = Root() / "expected.json";
    if (!RunPython(Root(), writer, Quoted(RecordFile()) + " " + Quoted(expectedFile)))
        GTEST_SKIP() << "python3 missing";

    auto registry = Registry();
    // The records must be in the registry before any tile is loaded: LoadTileParameters looks the
    // number up among them, and in play a number without a record is not registered.
    registry->PreLoadMap(Map());
    EXPECT_TRUE(registry->fileLoaded);
    EXPECT_EQ(registry->Records().size(), 7u);
    using namespace Morvane3D::Tiles;
    // The placed objects and the records overlap but are not the same set: 14 has a record and no
    // object, 16 has an object and no record. The kinds and positions otherwise repeat what the
    // python writer put in the file, because the records are made again from these tiles.
    std::vector<std::pair<int32_t, lang::Ref<GameObject>>> placed {
        { 10, Placed<TileSpawn>(u"X_SPAWN_a", { 1.5f, 0, 2.25f }) },
        { 11, Placed<TileDoor>(u"X_DOOR_a", { 5, 0.5f, 1 }) },
        { 12, Placed<Tile>(u"X_WALL_a", { 9, 0, 9 }) },
        { 13, Placed<TileCamera>(u"X_SCENE_cam", { 0.1f, 2, 0.3f }) },
        { 15, Placed<TileBackGround>(u"X_SCENE_back", { 4.5f, 0, 0.5f }) },
        { 17, Placed<TileHouse>(u"X_HOUSE_inn", { 6, 0, 1 }) },
        { 16, Placed<Tile>(u"X_WALL_b", { 2, 0, 2 }) }, // no record: not registered in play
    };
    for (const auto& [n, go] : placed)
        registry->LoadTileParameters(n, go, nullptr, false);
    // Seven objects were loaded and 16 has no record, which leaves six registered.
    EXPECT_EQ(registry->GetTilesList().size(), 6u);
    EXPECT_EQ(registry->TileIfExists(16), nullptr);
    // The next number is one past the highest number loaded, here 17 + 1.
    EXPECT_EQ(registry->NEXTUNIQUEID, 18);
    EXPECT_EQ(placed[0].second->GetComponent<Tile>()->uniqueID, 10);
    // The tile takes the number it was loaded under even when it is not registered.
    EXPECT_EQ(placed[6].second->GetComponent<Tile>()->uniqueID, 16);
    auto spawn = std::dynamic_pointer_cast<TileSpawn>(registry->TileIfExists(10));
    ASSERT_NE(spawn, nullptr);
    EXPECT_EQ(spawn->GetSpawnParameters()->Name, u"Gate");

    // The records made again from the tiles: the plain tile without HideWithCamera stores nothing.
    for (const auto& t : registry->GetTilesList())
        registry->SaveTileAddToLoadMapTempDic(t);
    // Tile 16 is plain and has HideWithCamera off, so saving it leaves no record behind. Its
    // number is listed in the grid below, and it must still be missing from the file.
    registry->SaveTileAddToLoadMapTempDic(placed[6].second->GetComponent<Tile>());
    EXPECT_FALSE(registry->Records().contains("16"));

    FakeGrid grid;
    grid.chunks[{ 0, 0 }] = { { 10, 11 }, { 12, 16 } };
    grid.chunks[{ 0, 1 }] = { { 13, 11 }, { 12 } }; // 11 and 12 span chunks: written once
    grid.chunks[{ 1, 0 }] = { { 15, 17 }, {} };
    // The grid visits 10 11 12 16, then 13 11 12, then 15 17. Dropping the repeats and the
    // recordless 16 gives 10 11 12 13 15 17. Record 14 is still in the registry, but no chunk
    // lists it, so it is not written.
    registry->SaveMapFromPartitionSystem(Map(), grid);

    // Plain equality of python dicts ignores order, so same() compares the key lists at each depth
    // as well. Numbers are compared exactly, so the 0.1 must come back as 0.1 and not with the
    // longer digits of the nearest float, while 4 and 4.0 count as equal. The last line checks the
    // layout: two spaces for each level and bare newlines.
    const std::string checker = "import json, sys\n"
                                "got = json.load(open(sys.argv[1])); R = json.load(open(sys.argv[2]))\n"
                                "def same(a, b):\n"
                                "    if isinstance(a, dict):\n"
                                "        return isinstance(b, dict) and list(a) == list(b) and all(same(a[k], b[k]) for k in a)\n"
                                "    if isinstance(a, list):\n"
                                "        return isinstance(b, list) and len(a) == len(b) and all(same(x, y) for x, y in zip(a, b))\n"
                                "    return a == b\n"
                                "want = {'Array': [{k: R[k]} for k in ['10', '11', '12', '13', '15', '17']]}\n"
                                "print('same' if same(got, want) else 'differs')\n"
                                "print(open(sys.argv[1]).read().startswith('{\\n  \"Array\": [\\n    {\\n      \"10\": {'))\n";
    const auto out = RunPython(Root(), checker, Quoted(RecordFile()) + " " + Quoted(expectedFile));
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(*out, "same\nTrue\n") << N(U(std::string(ReadBytes(RecordFile()).begin(), ReadBytes(RecordFile()).end())));

    // Loaded again, the saved file gives the same records.
    auto again = Registry(u"again");
    again->PreLoadMap(Map());
    // One fewer than the seven first loaded, because 14 was left out when the file was saved.
    EXPECT_EQ(again->Records().size(), 6u);
    // Record 13 is compared as text because it holds the fractions 0.1 and 0.3, where a second
    // trip through float and text would show a drift.
    EXPECT_EQ(again->GetTileRawData(13)->Dump(false), registry->GetTileRawData(13)->Dump(false));
}

// The lookups, in one table of steps over one registry: each step acts, then reads one answer.
TEST_F(RegistryTest, LookupsInOneTable)
{
    WriteText(RecordFile(), R"({"Array": [
        {"3": {"type": "TILESPAWN", "properties": {"TileNameParameters": {"Name": "A"}}, "positionX": 1.5, "positionY": -2, "positionZ": 3.25}},
        {"4": {"type": "TILESPAWN", "properties": {"TileNameParameters": {"Name": "B"}}, "positionX": 0, "positionY": 0, "positionZ": 0}},
        {"5": {"type": "TILECAMERA", "properties": {"TileCameraParameters": {}}, "positionX": 0, "positionY": 0, "positionZ": 0}},
        {"6": {"type": "TILECAMERA", "properties": {"TileCameraParameters": {}}, "positionX": 0, "positionY": 0, "positionZ": 0}}]})");
    auto r = Registry();
    r->PreLoadMap(Map());
    using namespace Morvane3D::Tiles;
    // A placed object of the editor: the tile on the first child.
    auto editorObject = [&](lang::Ref<GameObject> inner) {
        // The tile's object becomes the first child of an outer object, the shape that DeleteTile
        // expects; it is handed the outer object and finds the tile underneath.
        auto outer = GameObject::Create(u"placed");
        inner->transform()->SetParent(outer->transform());
        return outer;
    };
    auto s3 = Placed<TileSpawn>(u"X_SPAWN_3");
    auto s4 = Placed<TileSpawn>(u"X_SPAWN_4");
    // Both are cameras, but only the second name belongs to a scene category. Tile 5 is loaded
    // first, so an answer of 6 shows that the scene list goes by the object's name and not by its
    // kind.
    auto c5 = Placed<TileCamera>(u"X_WALL_5");
    auto c6 = Placed<TileCamera>(u"X_SCENE_6");
    auto placed3 = editorObject(s3);
    auto names = [](const std::vector<lang::Ref<Tile>>& tiles) {
        std::string out;
        for (const auto& t : tiles)
            out += std::to_string(t->uniqueID) + " ";
        return out;
    };
    // The steps share one registry and run in the written order, so moving one changes the answers
    // after it. The next number is 7 after loading 3 to 6; 2 leaves it there, 40 raises it to 41,
    // and 2147483647 stays as it is because one more would overflow int32_t. Later steps rely on
    // tile 3 being gone, and Reset has to stay last.
    const struct {
        const char* step;
        std::function<std::string()> run;
        std::string expected;
    } steps[] = {
        { "load all four", [&] {
             r->LoadTileParameters(3, s3, nullptr, false);
             r->LoadTileParameters(4, s4, nullptr, false);
             r->LoadTileParameters(5, c5, nullptr, false);
             r->LoadTileParameters(6, c6, nullptr, false);
             return names(r->GetTilesList());
         }, "3 4 5 6 " },
        { "GetTiles of a kind, in order", [&] { return names(r->GetTiles(TileType::TILESPAWN)); }, "3 4 " },
        { "GetTiles of a kind without tiles", [&] { return names(r->GetTiles(TileType::TILEDOOR)); }, "" },
        { "GetUniqueTileScene: only scene categories", [&] { return std::to_string(r->GetUniqueTileScene(TileType::TILECAMERA)->uniqueID); }, "6" },
        { "GetUniqueTileScene of a kind not there", [&] { return std::string(r->GetUniqueTileScene(TileType::TILESPAWN) ? "found" : "none"); }, "none" },
        { "GetTileRawData", [&] { return r->GetTileRawData(4)->Member("type")->Dump(false); }, "\"TILESPAWN\"" },
        { "GetTileRawData of a number without record", [&] { return Failure([&] { r->GetTileRawData(9); }).first; }, "KeyNotFoundException" },
        { "GetTilePositionFromRawData", [&] {
             const Vector3 p = r->GetTilePositionFromRawData(3);
             // std::to_string prints six decimals, which is why the expected text reads 1.500000
             // and not 1.5.
             return std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.z);
         }, "1.500000 -2.000000 3.250000" },
        { "GetTilePositionFromRawData without record", [&] { return Failure([&] { r->GetTilePositionFromRawData(9); }).first; }, "KeyNotFoundException" },
        { "NEXTUNIQUEID after loading", [&] { return std::to_string(r->NEXTUNIQUEID); }, "7" },
        { "IncreaseUniqueIdIfNeeded below", [&] { r->IncreaseUniqueIdIfNeeded(2); return std::to_string(r->NEXTUNIQUEID); }, "7" },
        { "IncreaseUniqueIdIfNeeded above", [&] { r->IncreaseUniqueIdIfNeeded(40); return std::to_string(r->NEXTUNIQUEID); }, "41" },
        { "IncreaseUniqueIdIfNeeded at the last number", [&] { r->IncreaseUniqueIdIfNeeded(2147483647); return std::to_string(r->NEXTUNIQUEID); }, "2147483647" },
        { "RESETUNIQUEID", [&] { r->RESETUNIQUEID(); return std::to_string(r->NEXTUNIQUEID); }, "0" },
        { "DeleteTile: record, entry and list", [&] {
             // The two dashes in the expected text stand for the missing dictionary entry and the
             // missing record, so one answer shows that number 3 left the list, the dictionary and
             // the records together.
             r->DeleteTile(placed3);
             return names(r->GetTilesList()) + (r->TileIfExists(3) ? "entry" : "-") + (r->Records().contains("3") ? "record" : "-");
         }, "4 5 6 --" },
        { "DeleteTile keeps the scene list", [&] { r->DeleteTile(editorObject(c6)); return std::to_string(r->GetUniqueTileScene(TileType::TILECAMERA)->uniqueID); }, "6" },
        { "DeleteTile of an object without a tile", [&] { return Failure([&] { r->DeleteTile(GameObject::Create(u"bare")); }).first; }, "NullReferenceException" },
        { "Reset", [&] { r->Reset(); return names(r->GetTilesList()) + std::to_string(r->Records().size()) + std::to_string(r->GetTilesDictionnary().size()); }, "00" },
    };
    // A step that gives a wrong answer is reported by its name and the later ones still run, so
    // one early mistake can show up in several of them.
    for (const auto& s : steps)
        EXPECT_EQ(s.run(), s.expected) << s.step;
}

TEST_F(RegistryTest, EdgeCases)
{
    using namespace Morvane3D::Tiles;
    // An empty "Array": no records; tiles get their defaults and, in play, none is registered.
    WriteText(RecordFile(), R"({"Array": []})");
    auto r = Registry();
    r->PreLoadMap(Map());
    auto spawn = Placed<TileSpawn>(u"X_SPAWN_a");
    r->LoadTileParameters(1, spawn, nullptr, false);
    EXPECT_TRUE(r->GetTilesList().empty());
    // "Name" is the default of the name record: the tile gets a parameter record although the file
    // has none for number 1.
    EXPECT_EQ(spawn->GetComponent<TileSpawn>()->GetSpawnParameters()->Name, u"Name");
    // The tile is initialised although it was not registered: in play a missing record stops the
    // second, not the first.
    EXPECT_TRUE(spawn->GetComponent<Tile>()->initialized);
    // In the editor every loaded tile is registered, on the editor's layers.
    auto dummy = GameObject::Create(u"dummy");
    auto edited = Placed<TileSpawn>(u"X_SPAWN_b");
    edited->GetComponent<Tile>()->dummyEditorSceneObject = dummy;
    std::vector<int32_t> shown;
    // The hook is set after tile 1 was loaded in play, so the list shows just the number loaded in
    // the editor.
    r->registerTileForUI = [&](const lang::Ref<Tile>& t) { shown.push_back(t->uniqueID); };
    r->LoadTileParameters(2, edited, nullptr, true);
    EXPECT_EQ(shown, (std::vector<int32_t> { 2 }));
    EXPECT_EQ(edited->layer(), 17);
    EXPECT_EQ(dummy->layer(), 23);
    // Without a loaded file nothing is initialised; a missing object logs.
    auto idle = Registry(u"idle");
    auto untouched = Placed<TileSpawn>(u"X_SPAWN_c");
    idle->LoadTileParameters(8, untouched, nullptr, true);
    EXPECT_FALSE(untouched->GetComponent<Tile>()->initialized);
    // The number is counted before the registry gives up for want of a file: loading 8 moves the
    // next number to 9 although the tile stays untouched.
    EXPECT_EQ(idle->NEXTUNIQUEID, 9);
    {
        // The inner scope limits the capture to this one call, so the exact comparison is not
        // disturbed by lines logged before or after. A null object is answered with a log line and
        // a normal return, not with an exception.
        platform::LogCapture log;
        r->LoadTileParameters(3, nullptr, nullptr, false);
        EXPECT_EQ(log.Texts(), (std::vector<std::string> { "go == null" }));
    }

    // Two registries at once: Instance is only the one that published itself.
    auto exteriorObject = GameObject::Create(u"exterior");
    // The object is inactive while the component is added, so IsInstance can be set before the
    // registry becomes active. Switching the object on then publishes it without a call to
    // SetInstance.
    exteriorObject->SetActive(false);
    auto exterior = exteriorObject->AddComponent<ProTilePropertiesManager>();
    exterior->IsInstance = true;
    exteriorObject->SetActive(true);
    auto interior = Registry(u"interior");
    // The second registry is active as well, but IsInstance was not set on it, so it does not take
    // the place of the first. SetInstance below replaces the published one without asking for the
    // flag.
    EXPECT_EQ(ProTilePropertiesManager::Instance, exterior);
    interior->SetInstance();
    EXPECT_EQ(ProTilePropertiesManager::Instance, interior);

    // A pooled tile given to another record answers for both numbers until the first number is
    // registered again.
    WriteText(RecordFile(), R"({"Array": [
        {"20": {"type": "TILESPAWN", "properties": {"TileNameParameters": {"Name": "first"}}, "positionX": 0, "positionY": 0, "positionZ": 0}},
        {"21": {"type": "TILESPAWN", "properties": {"TileNameParameters": {"Name": "second"}}, "positionX": 0, "positionY": 0, "positionZ": 0}}]})");
    auto pool = Registry(u"pool");
    pool->PreLoadMap(Map());
    auto pooled = Placed<TileSpawn>(u"X_SPAWN_p");
    pool->LoadTileParameters(20, pooled, nullptr, false);
    pool->LoadTileParameters(21, pooled, nullptr, false);
    EXPECT_EQ(pool->TileIfExists(20), pool->TileIfExists(21));
    // The entry under 20 still leads to the pooled tile, whose own number is now 21, so a tile
    // found by a number need not carry that number.
    EXPECT_EQ(pool->TileIfExists(20)->uniqueID, 21);
    EXPECT_EQ(pool->GetTilesList().size(), 2u); // the list keeps both entries of the one tile
    auto other = Placed<TileSpawn>(u"X_SPAWN_q");
    pool->LoadTileParameters(20, other, nullptr, false);
    // Giving 20 to another object replaces that dictionary entry and leaves the entry for 21 on
    // the pooled tile.
    EXPECT_EQ(pool->TileIfExists(20)->gameObject(), other);
    EXPECT_EQ(pool->TileIfExists(21)->gameObject(), pooled);
    // Registering 21 again drops every list entry of a tile now numbered 21, also of one
    // renumbered outside the registry; the rest keep their order.
    other->GetComponent<Tile>()->SetTheUniqueID(21);
    auto third = Placed<TileSpawn>(u"X_SPAWN_r");
    pool->LoadTileParameters(21, third, nullptr, false);
    // By now pooled and other both carry number 21, so their entries all leave the list when 21 is
    // registered again, and third is the one left.
    ASSERT_EQ(pool->GetTilesList().size(), 1u);
    EXPECT_EQ(pool->GetTilesList()[0]->gameObject(), third);
    // This gives pooled the number 20 and appends it after third. The next call registers 20 for
    // other, which drops pooled's entry and appends other, so the list ends as third, other.
    pool->LoadTileParameters(20, pooled, nullptr, false);
    pool->LoadTileParameters(20, other, nullptr, false);
    ASSERT_EQ(pool->GetTilesList().size(), 2u);
    EXPECT_EQ(pool->GetTilesList()[0]->gameObject(), third);
    EXPECT_EQ(pool->GetTilesList()[1]->gameObject(), other);
}

// A record read again (a pooled tile shown once more) follows the record as it is now: saved
// from its tile, or read from the map's file again after a reset.
TEST_F(RegistryTest, RecordsReadAgainFollowTheirChanges)
{
    using namespace Morvane3D::Tiles;
    WriteText(RecordFile(), R"({"Array": [
        {"30": {"type": "TILESPAWN", "properties": {"TileNameParameters": {"Name": "first"}}, "positionX": 0, "positionY": 0, "positionZ": 0}}]})");
    auto r = Registry();
    r->PreLoadMap(Map());
    auto go = Placed<TileSpawn>(u"X_SPAWN_a");
    // The parameters are fetched from the component at each call, because loading can give the
    // tile a different parameter record and a kept reference would go on showing the old one.
    const auto name = [&] { return go->GetComponent<TileSpawn>()->GetSpawnParameters()->Name; };
    r->LoadTileParameters(30, go, nullptr, false);
    EXPECT_EQ(name(), u"first");
    // The same record is read twice without a change between, the case where a kept reading may be
    // used; the answer has to be the same.
    r->LoadTileParameters(30, go, nullptr, false);
    EXPECT_EQ(name(), u"first");
    // Saved from the tile with another name: the next read gives it.
    go->GetComponent<TileSpawn>()->GetSpawnParameters()->DoSetName(u"saved");
    r->SaveTileAddToLoadMapTempDic(go->GetComponent<Tile>());
    go->GetComponent<TileSpawn>()->GetSpawnParameters()->DoSetName(u"changed");
    // The tile now says "changed" and the record says "saved". Getting "saved" shows that the load
    // overwrites what is on the tile and uses the record as it was last saved, not the "first" it
    // read earlier.
    r->LoadTileParameters(30, go, nullptr, false);
    EXPECT_EQ(name(), u"saved");
    // Reset, and the file read again.
    r->Reset();
    WriteText(RecordFile(), R"({"Array": [
        {"30": {"type": "TILESPAWN", "properties": {"TileNameParameters": {"Name": "again"}}, "positionX": 0, "positionY": 0, "positionZ": 0}}]})");
    r->PreLoadMap(Map());
    // Number and object are the same as before the reset, so a reading kept from the old records
    // would still give "saved" here.
    r->LoadTileParameters(30, go, nullptr, false);
    EXPECT_EQ(name(), u"again");
}

// The plain parameter record a pooled tile takes each time it is shown equals, field by field,
// a fresh read of the record as it is now: shown again, after the tile changed its own record,
// after the record was saved with other values, and after the file was read again. A record
// that does not read fails the same way every time.
TEST_F(RegistryTest, KeptParameterRecordsEqualFreshReads)
{
    // Record 40 takes the values under test. Record 41 has properties but no "TileParameters"
    // among them, which makes it the record that fails to read at the end.
    const auto file = [](const char* values) {
        return std::string(R"({"Array": [{"40": {"type": "TILE", "properties": {"TileParameters": )") + values
            + R"(}, "positionX": 0, "positionY": 0, "positionZ": 0}},
              {"41": {"type": "TILE", "properties": {"Other": {}}, "positionX": 0, "positionY": 0, "positionZ": 0}}]})";
    };
    WriteText(RecordFile(), file(R"({"dynamicBounds": {"downLeft": {"x": -1.5, "y": 0, "z": -2}, "upRight": {"x": 1.25, "y": 3, "z": 2}},
        "dynamicBoundsMaxExtent": 3, "hasDynamicBounds": true, "HideWithCamera": true})"));
    auto r = Registry();
    r->PreLoadMap(Map());
    const auto tile = Placed<Tile>(u"X_WALL_a")->GetComponent<Tile>();
    lang::Ref<world::TileParameters> previous;
    // Loads tile 40 through the registry and compares it with a second tile that reads the current
    // record directly, so the reference cannot come from anything the registry has kept. It
    // answers the extent of the fresh read, and the caller compares that with a written number;
    // otherwise two equally outdated records would pass as equal.
    const auto showAndCompare = [&](const std::string& when) {
        SCOPED_TRACE(when);
        r->LoadTileParameters(40, tile->gameObject(), nullptr, false);
        const auto fresh = Placed<Tile>(u"X_WALL_fresh")->GetComponent<Tile>();
        // The fresh tile is initialised for play before it reads, matching the false that is
        // passed to LoadTileParameters, because InEditor() is compared as well.
        fresh->Init(false);
        fresh->ReadParameters(*r->GetTileRawData(40)->Member("properties"));
        const world::TileParameters& got = lang::deref(tile->tileParameters);
        const world::TileParameters& want = *fresh->tileParameters;
        EXPECT_EQ(got.GetType().Name(), want.GetType().Name());
        EXPECT_EQ(got.dynamicBounds, want.dynamicBounds);
        EXPECT_EQ(got.dynamicBoundsMaxExtent, want.dynamicBoundsMaxExtent);
        EXPECT_EQ(got.hasDynamicBounds, want.hasDynamicBounds);
        EXPECT_EQ(got.HideWithCamera, want.HideWithCamera);
        EXPECT_EQ(got.InEditor(), want.InEditor());
        // previous also keeps the last record alive until this comparison, so a new record cannot
        // happen to get the old one's address and look like the same object.
        EXPECT_NE(tile->tileParameters, previous) << "every showing has a record of its own";
        previous = tile->tileParameters;
        return want.dynamicBoundsMaxExtent;
    };
    EXPECT_EQ(showAndCompare("first showing"), 3);
    EXPECT_EQ(showAndCompare("shown again"), 3);
    // The three changes are made on the tile's own record and are not saved. If the tile shared
    // its record with the registry, the next showing would read 9 instead of 3.
    tile->tileParameters->dynamicBoundsMaxExtent = 9;
    tile->tileParameters->dynamicBounds = {};
    tile->tileParameters->HideWithCamera = false;
    EXPECT_EQ(showAndCompare("after the tile changed its own record"), 3);
    tile->tileParameters->dynamicBoundsMaxExtent = 7;
    tile->tileParameters->hasDynamicBounds = false;
    // This time the change is saved before the next showing, so the extent must be 7. Saving
    // therefore has to replace whatever the registry kept for number 40.
    r->SaveTileAddToLoadMapTempDic(tile);
    EXPECT_EQ(showAndCompare("after the record was saved"), 7);
    r->Reset();
    // The new text leaves out the bounds and hasDynamicBounds, so both must fall back to their
    // defaults and not keep the values of the earlier file.
    WriteText(RecordFile(), file(R"({"dynamicBoundsMaxExtent": 5, "HideWithCamera": true})"));
    r->PreLoadMap(Map());
    EXPECT_EQ(showAndCompare("after the file was read again"), 5);
    // Deleted: the number has no record any more, so a tile shown under it reads none and, in
    // play, is not registered.
    const auto placed = GameObject::Create(u"placed");
    // DeleteTile finds the tile through the first child of the object it is given, so the tile is
    // put under a parent first.
    tile->gameObject()->transform()->SetParent(placed->transform());
    r->DeleteTile(placed);
    const auto bare = Placed<Tile>(u"X_WALL_c")->GetComponent<Tile>();
    r->LoadTileParameters(40, bare->gameObject(), nullptr, false);
    // An extent of 0 is the default: the 5 read under this number before the deletion must not
    // appear on the new tile.
    EXPECT_EQ(bare->tileParameters->dynamicBoundsMaxExtent, 0);
    EXPECT_NE(r->TileIfExists(40), bare);
    const auto other = Placed<Tile>(u"X_WALL_b");
    const auto failure = Failure([&] { r->LoadTileParameters(41, other, nullptr, false); });
    EXPECT_EQ(failure.first, "NullReferenceException");
    // The whole pair is compared, type and message, so the first failure may leave nothing behind
    // that makes the second attempt succeed or fail differently.
    EXPECT_EQ(Failure([&] { r->LoadTileParameters(41, other, nullptr, false); }), failure);
}

// Whether a tile joins the scene list follows the category table as it is now, for one object
// name shown again and again: the same rows, other rows of the same size, a row changed for
// another one; a name the table answers with a warning says it every time.
TEST_F(RegistryTest, SceneCategoriesOfShownTilesFollowTheTable)
{
    using namespace Morvane3D::Tiles;
    using Categories = worldfiles::Vell3DEditorCategoriesManager;
    std::string records = R"({"Array": [)";
    // Each record carries both parameter classes, because the numbers are given to tiles of
    // different kinds and a spawn reads TileNameParameters where a plain tile reads
    // TileParameters. The comma goes before each record but the first.
    for (int n = 50; n < 56; ++n)
        records += (n > 50 ? "," : "") + std::string(R"({")") + std::to_string(n)
            + R"(": {"type": "TILE", "properties": {"TileParameters": {}, "TileNameParameters": {}}, "positionX": 0, "positionY": 0, "positionZ": 0}})";
    WriteText(RecordFile(), records + "]}");
    auto r = Registry();
    r->PreLoadMap(Map());
    // Puts one new row in place of the table and marks it as loaded. The table has the same size
    // after each call, so a change cannot be noticed from its size alone.
    const auto table = [](bool scene) {
        auto row = std::make_shared<worldfiles::VellTileCategoryInfos>();
        row->name = u"Cams";
        row->meshTags = std::vector<std::optional<std::u16string>> { u"CAM_" };
        row->sceneCategory = scene;
        Categories::categories = { row };
        Categories::loaded = true;
    };
    const std::u16string name = u"Assets/Levels/ResourcesAssetBundle/Tiles/X_CAM_01.prefab";
    // The pointer is there only to let the compiler deduce K and is never followed. Each checked
    // step uses a different kind, because GetUniqueTileScene answers one tile for a kind and the
    // tile of an earlier step would otherwise stand in the way.
    const auto shownInScene = [&]<class K>(int32_t number, K*, const std::u16string& objectName) {
        auto go = Placed<K>(objectName.c_str());
        r->LoadTileParameters(number, go, nullptr, false);
        const auto first = r->GetUniqueTileScene(go->template GetComponent<Tile>()->tileType);
        return first && first->gameObject() == go;
    };
    table(true);
    EXPECT_TRUE(shownInScene(50, static_cast<Tile*>(nullptr), name));
    EXPECT_TRUE(shownInScene(51, static_cast<TileFlower*>(nullptr), name)) << "the same rows";
    table(false);
    EXPECT_FALSE(shownInScene(52, static_cast<TileTree*>(nullptr), name)) << "other rows";
    // The row is changed in place: table, row object and row count stay the same and only the flag
    // differs, so comparing pointers would miss it.
    Categories::categories[0]->sceneCategory = true;
    EXPECT_TRUE(shownInScene(53, static_cast<TileSpawn*>(nullptr), name)) << "the row itself changed";
    platform::LogCapture log;
    // "XCAM01" lacks the underscore of the tag "CAM_", so no row matches this name. Two numbers
    // are shown under one name to see whether the second showing still warns.
    for (int32_t n : { 54, 55 })
        shownInScene(n, static_cast<Tile*>(nullptr), u"Assets/Levels/ResourcesAssetBundle/Tiles/XCAM01.prefab");
    const auto lines = log.Texts();
    // Only lines with this beginning are counted, so other messages from loading do not disturb
    // the result.
    const auto warnings = std::count_if(lines.begin(), lines.end(), [](const std::string& t) { return t.starts_with("GetCategoryFromName object name ="); });
    EXPECT_EQ(warnings, 2);
}

TEST_F(RegistryTest, RegisterTileNumbers)
{
    using namespace Morvane3D::Tiles;
    // No map is preloaded here: RegisterTile hands out numbers without a record file.
    auto r = Registry();
    auto placedObject = [&](const char16_t* name) {
        auto outer = GameObject::Create(u"placed");
        Placed<TileSpawn>(name)->transform()->SetParent(outer->transform());
        return outer;
    };
    // The template's parameters are copied; the record is made in the editor.
    auto tpl = placedObject(u"X_SPAWN_t");
    auto first = r->RegisterTile(placedObject(u"X_SPAWN_a"), tpl, true, false);
    ASSERT_NE(first, nullptr);
    // Numbering starts at 0, and the next number moves to 1 once 0 is given out.
    EXPECT_EQ(first->uniqueID, 0);
    EXPECT_TRUE(r->Records().contains("0"));
    EXPECT_EQ(r->NEXTUNIQUEID, 1);
    {
        platform::LogCapture log;
        // An object without a tile underneath gives a null answer and one log line, not an
        // exception.
        EXPECT_EQ(r->RegisterTile(GameObject::Create(u"bare"), nullptr, false, false), nullptr);
        EXPECT_EQ(log.Texts(), (std::vector<std::string> { "Problem: tile = null" }));
    }
    // After a reset, or below a loaded number, the next free number: past the numbers of live
    // tiles (0) and of records alone (1 and 2, from a map's file), none of them taken over.
    const auto recordOnly = [&](int32_t n) {
        // Makes a number that exists only among the records: the tile is numbered and saved but
        // never registered, so TileIfExists does not know it. The ASSERT ends just this lambda,
        // which is possible because it returns nothing.
        const auto tile = Placed<TileSpawn>(u"X_SPAWN_file")->GetComponent<Tile>();
        tile->Init(false);
        tile->SetTheUniqueID(n);
        r->SaveTileAddToLoadMapTempDic(tile);
        ASSERT_TRUE(r->Records().contains(std::to_string(n)));
    };
    recordOnly(1);
    recordOnly(2);
    r->RESETUNIQUEID();
    const auto next = r->RegisterTile(placedObject(u"X_SPAWN_b"), nullptr, false, false);
    ASSERT_NE(next, nullptr);
    // The search restarts at 0: that number has a live tile and 1 and 2 have records, so 3 is the
    // first free one and the next number becomes 4.
    EXPECT_EQ(next->uniqueID, 3);
    EXPECT_EQ(r->NEXTUNIQUEID, 4);
    EXPECT_EQ(r->TileIfExists(0), first) << "the earlier tile keeps its number";
    EXPECT_EQ(r->GetTilesList().size(), 2u);
    r->RESETUNIQUEID();
    // Starting from 0 once more, 3 now belongs to the tile registered just before, so the answer
    // is 4.
    EXPECT_EQ(r->RegisterTile(placedObject(u"X_SPAWN_b2"), nullptr, false, false)->uniqueID, 4);

    // Skipping up to the last number: handed out once and kept as the next; a later one fails.
    recordOnly(2147483646);
    // This number is taken by the record made above, so the search has to move one further, to the
    // last value an int32_t can hold. The next number then stays there, because adding one would
    // overflow.
    r->NEXTUNIQUEID = 2147483646;
    auto last = r->RegisterTile(placedObject(u"X_SPAWN_c"), nullptr, false, false);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->uniqueID, 2147483647);
    EXPECT_EQ(r->NEXTUNIQUEID, 2147483647);
    // The last number has a tile now and nothing comes after it, so the registration fails instead
    // of wrapping round or taking the number over.
    const auto after = Failure([&] { r->RegisterTile(placedObject(u"X_SPAWN_d"), nullptr, false, false); });
    EXPECT_EQ(after.first, "InvalidOperationException");
    EXPECT_NE(after.second.find("2147483647"), std::string::npos) << after.second;
    // The four are the tiles numbered 0, 3, 4 and 2147483647; the failed registration added
    // nothing.
    EXPECT_EQ(r->GetTilesList().size(), 4u);
    // Directly on the object.
    r->NEXTUNIQUEID = 5;
    // With the last argument true the tile is looked for on the object itself, so no outer object
    // is needed. Number 5 is free, neither registered nor recorded, and is used as it is.
    EXPECT_EQ(r->RegisterTile(Placed<TileSpawn>(u"X_SPAWN_e"), nullptr, false, true)->uniqueID, 5);

    // The editor's menu hook.
    EXPECT_EQ(Failure([&] { r->OpenMenu(true); }).first, "NullReferenceException");
    std::vector<bool> opened;
    // The hook has to be set before OpenMenu is called, as the exception above shows. It is given
    // the open flag with a null tile and two empty callbacks.
    r->openTileParametersInterface = [&](bool open, const lang::Ref<Tile>& tile, const std::function<void()>& a, const std::function<void()>& b) {
        EXPECT_EQ(tile, nullptr);
        EXPECT_FALSE(a || b);
        opened.push_back(open);
    };
    r->OpenMenu(false);
    EXPECT_EQ(opened, (std::vector<bool> { false }));
}

TEST_F(RegistryTest, DummyTilesForTheDoorLinker)
{
    using namespace Morvane3D::Tiles;
    // The five records cover the three kinds that get a dummy, one known kind that does not, and
    // one name that is no kind. The house numbers its parts, with "0-" before the class name,
    // while the other kinds use the bare name.
    WriteText(RecordFile(), R"({"Array": [
        {"1": {"type": "TILEHOUSE", "properties": {"0-TileNameParameters": {"Name": "Inn"}, "0-TileDoorParameters": {"DoorName": "Back"}},
               "positionX": 1, "positionY": 2, "positionZ": 3}},
        {"2": {"type": "TILEDOOR", "properties": {"TileDoorParameters": {"DoorName": "Front"}}, "positionX": 4, "positionY": 0, "positionZ": 6}},
        {"3": {"type": "TILESPAWN", "properties": {"TileNameParameters": {"Name": "In"}}, "positionX": -1, "positionY": 0, "positionZ": 0.5}},
        {"4": {"type": "TILECAMERA", "properties": {"TileCameraParameters": {}}, "positionX": 0, "positionY": 0, "positionZ": 0}},
        {"5": {"type": "TILEBOAT", "properties": {}, "positionX": 0, "positionY": 0, "positionZ": 0}}]})");
    auto r = Registry();
    EXPECT_EQ(r->LoadDummyTileParameters(1), nullptr); // no file read yet
    r->PreLoadMap(Map());
    const struct {
        int32_t number;
        const char* type;
        Vector3 position;
    } cases[] = { { 1, "TileHouse", { 1, 2, 3 } }, { 2, "TileDoor", { 4, 0, 6 } }, { 3, "TileSpawn", { -1, 0, 0.5f } } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        auto tile = r->LoadDummyTileParameters(c.number);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->GetType().Name(), c.type);
        EXPECT_EQ(tile->uniqueID, c.number);
        EXPECT_EQ(r->TileIfExists(c.number), tile);
        EXPECT_EQ(tile->transform()->position(), c.position);
        // The dummies hang under the registry's own object, which is why the child count can be
        // used further down to see what was created.
        EXPECT_EQ(tile->transform()->parent(), r->transform());
        EXPECT_NE(tile->GetComponent<TileBaseParameters>(), nullptr);
        EXPECT_TRUE(tile->initialized);
    }
    auto door = std::dynamic_pointer_cast<TileDoor>(r->TileIfExists(2));
    // The dummy door is its own physics part, and the Door component checked next sits on that
    // same object.
    EXPECT_EQ(door->physicTile, door->gameObject());
    EXPECT_NE(door->GetComponent<Morvane3D::Door>(), nullptr);
    EXPECT_EQ(door->GetDoorParameters()->DoorName, u"Front");
    EXPECT_EQ(std::dynamic_pointer_cast<TileSpawn>(r->TileIfExists(3))->GetSpawnParameters()->Name, u"In");
    auto house = std::dynamic_pointer_cast<TileHouse>(r->TileIfExists(1));
    EXPECT_EQ(house->GetHouseNameParameters()->Name, u"Inn");
    ASSERT_EQ(house->tileDoorsParameters->Count(), 1);
    EXPECT_EQ(house->tileDoorsParameters->Items()[0]->DoorName, u"Back");
    // Another kind: nothing registered, its empty object stays; no kind name: an argument error
    // before anything is made.
    const int32_t children = r->transform()->childCount();
    EXPECT_EQ(r->LoadDummyTileParameters(4), nullptr);
    EXPECT_EQ(r->transform()->childCount(), children + 1);
    const auto bad = Failure([&] { r->LoadDummyTileParameters(5); });
    EXPECT_EQ(bad.first, "ArgumentException");
    EXPECT_EQ(bad.second, "Requested value 'TILEBOAT' was not found.");
    EXPECT_EQ(r->transform()->childCount(), children + 1);
    // A number without a record gives null here, where GetTileRawData throws a
    // KeyNotFoundException.
    EXPECT_EQ(r->LoadDummyTileParameters(9), nullptr);
}

TEST_F(RegistryTest, BadFilesFailEachWithItsOwnError)
{
    // Each case gives the error type and a part of its message, so the wording around that part
    // can change without touching the table. The last two begin with good entries, to see that
    // these are dropped with the rest of the file.
    const struct {
        const char* name;
        const char* text; // null: no file
        const char* error;
        const char* message; // a part of the message
    } files[] = {
        { "no file", nullptr, "NullReferenceException", "were not found" },
        { "not JSON", "{\"Array\": [", "JsonReadException", "m1_VellInfos.json.txt" },
        { "no Array", "{\"array\": []}", "NullReferenceException", "no \"Array\"" },
        { "Array not an array", "{\"Array\": {}}", "InvalidCastException", "not a JSON array" },
        { "entry not an object", "{\"Array\": [{\"1\": {}}, 7]}", "InvalidCastException", "entry 1" },
        { "repeated number", "{\"Array\": [{\"1\": {\"type\": \"TILE\"}}, {\"2\": {}}, {\"1\": {}}]}", "ArgumentException", "Key: 1" },
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        // The file of the round before is removed first, so the case with null text really finds
        // no file whatever the order of the table.
        fs::remove(RecordFile());
        if (f.text)
            WriteText(RecordFile(), f.text);
        // A new registry for each file means that empty records afterwards are the result of this
        // load and not of an earlier one.
        auto r = Registry();
        platform::LogCapture log;
        const auto failure = Failure([&] { r->PreLoadMap(Map()); });
        EXPECT_EQ(failure.first, f.error);
        EXPECT_NE(failure.second.find(f.message), std::string::npos) << failure.second;
        EXPECT_TRUE(r->Records().empty()); // nothing of a bad file is kept
        if (!f.text) {
            const auto lines = log.Texts();
            // The size is asserted before the last two lines are taken, since stepping back two
            // from the end needs at least two. Lines logged before them are left unchecked.
            ASSERT_GE(lines.size(), 2u);
            EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
                (std::vector<std::string> { "coundnt load JSON at:m1_VellInfos.json", "couldnt load properties json " }));
        }
    }

    // Records that do not fit their tile: each fails the tile's load with its own error.
    WriteText(RecordFile(), R"({"Array": [{"1": {"type": "TILESPAWN", "properties": 5}}, {"2": {"type": "TILESPAWN"}}, {"3": 4},
        {"4": {"type": "TILESPAWN", "properties": {"Other": {}}}}]})");
    auto r = Registry();
    r->PreLoadMap(Map());
    // The map itself loads, because the content of a record is not looked at until a tile needs
    // it. The four misfits are properties that are a number, no properties, a record that is a
    // number, and properties without the class that a spawn reads.
    const struct {
        int32_t number;
        const char* error;
    } records[] = { { 1, "InvalidCastException" }, { 2, "NullReferenceException" }, { 3, "NullReferenceException" }, { 4, "NullReferenceException" } };
    for (const auto& rec : records) {
        auto go = Placed<Morvane3D::Tiles::TileSpawn>(u"X_SPAWN_a");
        EXPECT_EQ(Failure([&] { r->LoadTileParameters(rec.number, go, nullptr, false); }).first, rec.error) << rec.number;
        // The tile is registered only once its parameters have been read, so a failed load leaves
        // no entry behind.
        EXPECT_EQ(r->TileIfExists(rec.number), nullptr);
    }
}

TEST_F(RegistryTest, TileBaseParametersOperationsAndTheirJsonForm)
{
    auto go = GameObject::Create(u"t");
    auto p = go->AddComponent<TileBaseParameters>();
    p->attributsList = { { u"b", u"2" }, { u"a", u"1" }, { u"c", u"3" } };
    p->parameters[u"stale"] = u"x";
    // Load rebuilds the attributs dictionary from attributsList and empties parameters, so the
    // "stale" entry put in above must be gone.
    TileBaseParametersOperations::Load(*p);
    EXPECT_TRUE(p->parameters.empty());
    EXPECT_EQ(p->attributs.size(), 3u);
    p->attributs[u"d"] = u"4";
    p->attributs.erase(u"a");
    // Save writes the list anew from the dictionary: a was erased and d added, which leaves b, c,
    // d.
    TileBaseParametersOperations::Save(*p);
    EXPECT_EQ(p->attributsList, (std::vector<TileBaseParameters::Pair> { { u"b", u"2" }, { u"c", u"3" }, { u"d", u"4" } }));
    // The list can hold a key twice but the dictionary cannot, so Load reports the second "b"
    // instead of letting it replace the first.
    p->attributsList.push_back({ u"b", u"again" });
    EXPECT_EQ(Failure([&] { TileBaseParametersOperations::Load(*p); }).first, "ArgumentException");

    // The JSON form: empty, then read from python's text and written back, python comparing.
    EXPECT_EQ(TileBaseParametersOperations::SaveParameterstoJSON(*p).Dump(false), "{}");
    // Keys and values are two lists matched by position. One value is the number 7, which must
    // arrive as the text "7", and the member "other" is there to be ignored.
    const auto text = RunPython(Root(), "import json\nprint(json.dumps({'parameters': {'keys': ['speed', 'name', 'n'], "
                                        "'values': ['1.5', 'Gate', 7]}, 'other': 1}))\n");
    if (!text)
        GTEST_SKIP() << "python3 missing";
    TileBaseParametersOperations::LoadParametersFromJSON(*p, JsonNode::Parse(*text));
    EXPECT_EQ(p->parameters.size(), 3u);
    EXPECT_EQ(p->parameters.at(u"n"), u"7");
    const std::string written = TileBaseParametersOperations::SaveParameterstoJSON(*p).Dump(false);
    const auto check = RunPython(Root(), "import json, sys\nd = json.loads(sys.argv[1])\n"
                                         "p = d['parameters']\n"
                                         "print(list(d) == ['parameters'] and list(p) == ['keys', 'values'] and "
                                         "dict(zip(p['keys'], p['values'])) == {'speed': '1.5', 'name': 'Gate', 'n': '7'})\n",
        "'" + written + "'");
    EXPECT_EQ(check.value_or(""), "True\n") << written;

    // Not read: "parameters" not an object, or no object at all.
    TileBaseParametersOperations::LoadParametersFromJSON(*p, JsonNode::Parse(R"({"parameters": [1]})"));
    TileBaseParametersOperations::LoadParametersFromJSON(*p, JsonNode::Parse("3"));
    EXPECT_EQ(p->parameters.size(), 3u);
    // Failures add nothing.
    const struct {
        const char* json;
        const char* error;
    } bad[] = {
        { R"({"parameters": {"keys": ["x", "x"], "values": ["1", "2"]}})", "ArgumentException" },
        { R"({"parameters": {"keys": ["name"], "values": ["again"]}})", "ArgumentException" },
        { R"({"parameters": {"values": ["1"]}})", "NullReferenceException" },
        { R"({"parameters": {"keys": ["y", "z"], "values": ["1"]}})", "ArgumentOutOfRangeException" },
        { R"({"parameters": {"keys": ["y"]}})", "ArgumentOutOfRangeException" },
        { R"({"parameters": {"keys": [["y"]], "values": ["1"]}})", "InvalidCastException" },
    };
    // The count is checked after each failure, because some inputs begin well: with keys y and z
    // and a single value, y has its partner and z does not, and still y may not be added. The key
    // "name" clashes with the parameter loaded earlier.
    for (const auto& b : bad) {
        EXPECT_EQ(Failure([&] { TileBaseParametersOperations::LoadParametersFromJSON(*p, JsonNode::Parse(b.json)); }).first, b.error) << b.json;
        EXPECT_EQ(p->parameters.size(), 3u) << b.json;
    }
    TileBaseParametersOperations::Clear(*p);
    EXPECT_TRUE(p->attributsList.empty() && p->parameters.empty() && p->attributs.empty());
}

// Both dictionaries keep their keys in the order they were added: a changed value keeps its
// key's place, a removal keeps the others', a key added again goes last. Save gives the pairs
// in that order; the JSON form, written to a file, is read back by python's json in it.
TEST_F(RegistryTest, TileBaseParametersKeepTheOrderTheirKeysWereAddedIn)
{
    using Pairs = std::vector<TileBaseParameters::Pair>;
    auto p = GameObject::Create(u"t")->AddComponent<TileBaseParameters>();
    p->attributsList = { { u"b", u"2" }, { u"a", u"1" }, { u"c", u"3" } };
    TileBaseParametersOperations::Load(*p);
    p->attributs[u"d"] = u"4";
    p->attributs[u"a"] = u"changed";
    p->attributs.erase(u"b");
    // The list began as b a c. Adding d, changing a, erasing b and adding 0 gives a c d 0. The key
    // "0" would come first if the keys were sorted, so its last place shows that they are not.
    p->attributs[u"0"] = u"5";
    TileBaseParametersOperations::Save(*p);
    EXPECT_EQ(p->attributsList, (Pairs { { u"a", u"changed" }, { u"c", u"3" }, { u"d", u"4" }, { u"0", u"5" } }));
    // Its old place at the front is not remembered: b was erased, so it now goes after 0.
    p->attributs[u"b"] = u"back";
    TileBaseParametersOperations::Save(*p);
    EXPECT_EQ(p->attributsList.back(), (TileBaseParameters::Pair { u"b", u"back" }));

    TileBaseParametersOperations::LoadParametersFromJSON(
        *p, JsonNode::Parse(R"({"parameters": {"keys": ["speed", "name", "n"], "values": ["1.5", "Gate", "7"]}})"));
    p->parameters[u"zeta"] = u"z";
    p->parameters[u"speed"] = u"2.5";
    p->parameters.erase(u"name");
    p->parameters.emplace(u"alpha", u"a");
    // emplace does nothing for a key that is already there, so n keeps "7". From speed, name, n
    // the steps above give speed, n, zeta, alpha, with speed changed in its place.
    p->parameters.emplace(u"n", u"not taken");
    const fs::path file = Root() / "parameters.json";
    const std::string written = TileBaseParametersOperations::SaveParameterstoJSON(*p).Dump(true);
    std::ofstream(file, std::ios::binary) << written;
    // The keys and values are JSON lists, whose order python keeps, so the zipped pairs show
    // exactly the order in the file.
    const auto read = RunPython(Root(), "import json, sys\nd = json.load(open(sys.argv[1]))['parameters']\n"
                                        "print(json.dumps(list(zip(d['keys'], d['values']))))\n",
        Quoted(file));
    if (!read)
        GTEST_SKIP() << "python3 missing";
    EXPECT_EQ(*read, "[[\"speed\", \"2.5\"], [\"n\", \"7\"], [\"zeta\", \"z\"], [\"alpha\", \"a\"]]\n") << written;
    // Read back, the same order again.
    auto q = GameObject::Create(u"u")->AddComponent<TileBaseParameters>();
    // q starts empty, so its order comes from the text alone, and writing it again must give the
    // same text character for character.
    TileBaseParametersOperations::LoadParametersFromJSON(*q, JsonNode::Parse(written));
    EXPECT_EQ(TileBaseParametersOperations::SaveParameterstoJSON(*q).Dump(true), written);
}

TEST_F(RegistryTest, TileOfAPlacedEditorObject)
{
    using world::ProTileToVellEditorUtilities;
    EXPECT_EQ(ProTileToVellEditorUtilities::GetTileFromProTileSceneObject(nullptr), nullptr);
    auto outer = GameObject::Create(u"placed");
    EXPECT_EQ(ProTileToVellEditorUtilities::GetTileFromProTileSceneObject(outer), nullptr);
    auto plain = GameObject::Create(u"plain");
    plain->transform()->SetParent(outer->transform());
    // The spawn becomes the second child, behind one without a tile. The search does not go on to
    // it, so the answer stays null until plain is moved to the end and the spawn is first.
    auto second = Placed<Morvane3D::Tiles::TileSpawn>(u"second");
    second->transform()->SetParent(outer->transform());
    EXPECT_EQ(ProTileToVellEditorUtilities::GetTileFromProTileSceneObject(outer), nullptr); // only the first child counts
    plain->transform()->SetAsLastSibling();
    EXPECT_EQ(ProTileToVellEditorUtilities::GetTileFromProTileSceneObject(outer), second->GetComponent<Tile>());
}

} // namespace
