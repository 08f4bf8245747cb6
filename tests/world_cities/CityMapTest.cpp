// City mode over a real exterior (the streaming tests' python-made archive): the exterior
// built under "City", its spawn tiles lifted once, one streaming loop from LaunchMap, and the
// deactivation that stops it.
#include "tests/world_loading/LoadingTestSupport.h"

#include "platform/Log.h"
#include "platform/loop/Engine.h"
#include "world/cities/City.h"

namespace cities_tests {
namespace {

using namespace loading_tests;
using loading_tests::MapLoadingTest;
using Morvane3D::City;

// The base is the streaming tests' fixture, not CitiesTest, so nothing inherited from CitiesTest
// resets statics here; the city singleton is cleared by this class itself.
class CityMapTest : public MapLoadingTest {
protected:
    void TearDown() override
    {
        // Cleared before the base teardown, so the next test does not start with this test's city
        // as the current one.
        City::Instance = nullptr;
        MapLoadingTest::TearDown();
    }
    // With the archive flag off: the interior "inside" and the exterior "cityomap" loose in
    // the folders with `insideExtras` and `cityExtras` of stream_map.py, the tables in the
    // data folder, the interior list and `doors` as the exterior's door file. False without
    // python3 or unzip.
    bool MakeLooseCity(const std::string& insideExtras, const std::string& cityExtras, const std::string& doors)
    {
        // False is kept for missing tools, which the callers turn into a skip. The steps below use
        // EXPECT instead: a failed unzip or second map marks the test as failed, yet the helper
        // goes on and returns true.
        if (!MakeMap("inside", 0, 40, insideExtras) || !HasTool("unzip"))
            return false;
        // The -o option overwrites without asking; otherwise a file name already present under
        // User() would make unzip stop at a prompt.
        EXPECT_TRUE(RunTool("unzip -q -o " + Quoted(Root() / "inside.zip") + " -d " + Quoted(User())));
        EXPECT_TRUE(MakeMap("cityomap", 0, 40, cityExtras));
        EXPECT_TRUE(RunTool("unzip -q -o " + Quoted(Root() / "cityomap.zip") + " -d " + Quoted(User())));
        const fs::path tables = Data() / "Levels/ResourcesAssetBundle/Export";
        // copy_file does not create folders, so both have to exist first. create_directories makes
        // the parents too and accepts folders that are already there.
        fs::create_directories(tables / "TilesSystem");
        fs::create_directories(tables / "VellTileEditorInternal");
        // Without overwrite_existing, copy_file throws when the target is already there.
        fs::copy_file(BoundsFile(), tables / "TilesSystem/tileBounds.json.txt", fs::copy_options::overwrite_existing);
        fs::copy_file(CategoriesFile(), tables / "VellTileEditorInternal/uteCategoriesInfos.json.txt", fs::copy_options::overwrite_existing);
        // The empty path goes with maps unpacked straight into User(). The tests load the exterior
        // with an empty path too, which is why its door file is written at the top of User()
        // below.
        worldfiles::VellEditorMapInteriorName::SaveVellEditorMapInteriorName({ worldfiles::VellEditorMapInteriorName(u"inside", u"") });
        WriteText(User() / "cityomap-Doors.json.txt", doors);
        Morvane3D::RegisterCityObjectClasses();
        return true;
    }
    // Counts direct children by their own flag, so the result does not depend on whether the node
    // itself or a parent is hidden.
    static int ActiveChildren(const lang::Ref<platform::Transform>& node)
    {
        int active = 0;
        for (const auto& child : node->Children())
            active += child->gameObject()->activeSelf() ? 1 : 0;
        return active;
    }
};

TEST_F(CityMapTest, BuildsTheExteriorAndRunsOneLoopFromLaunchMap)
{
    if (!MakeMap("cityomap"))
        GTEST_SKIP() << "python3 is needed";
    Morvane3D::RegisterCityObjectClasses();
    // The flag and the archive's entry must be in place before LoadFromMap, and the name given to
    // ReadMap must be the one the exterior is loaded by.
    worldfiles::CompressLevels::LOADMAPTOZIPHACKFORALLMAPFILES = true;
    worldfiles::CompressLevels::ReadMap(u"cityomap", archive);

    auto go = platform::GameObject::Create(u"CityRoot");
    auto city = go->AddComponent<City>();
    city->LoadFromMap(worldfiles::VellEditorMapExteriorName(u"cityomap", u""));
    // An assertion, because the lines below dereference the map.
    ASSERT_TRUE(city->cityMap);
    EXPECT_EQ(City::Instance, city);
    EXPECT_EQ(city->cityMap->transform()->parent(), city->cityTransform);
    EXPECT_FALSE(city->cityMap->fromEditorAutoPlay);
    EXPECT_TRUE(city->cityMap->gameObject()->isStatic());
    EXPECT_TRUE(city->doorDefinitions.empty()) << "no door file: no interiors";
    EXPECT_TRUE(city->interiors.empty());

    // The two spawn tiles (8, 2) and (12, 6) were registered with the map root once: 1.0 up.
    const auto spawns = city->cityProTilePropertiesManager->GetTiles(TileType::TILESPAWN);
    // Stops the test before the indexing below if a tile is missing. The lift is visible in y: the
    // tiles lie at 0, one lift gives 1, and a second registration would give 2.
    ASSERT_EQ(spawns.size(), 2u);
    EXPECT_EQ(spawns[0]->transform()->position(), (Vector3 { 8, 1, 2 }));
    EXPECT_EQ(spawns[1]->transform()->position(), (Vector3 { 12, 1, 6 }));

    // No Engine::Step is made in this test, so the objects counted below can only have come from
    // this call.
    city->LaunchMap();
    EXPECT_TRUE(city->cityMap->activated);
    EXPECT_TRUE(city->cityBuildTilesToMap->partitionLoop->IsRunning());
    EXPECT_GT(city->cityMap->numberOfObjectsInScene, 0) << "the first step ran inside LaunchMap";

    // The loop and the map's activated flag are separate states, so both are checked after the
    // stop.
    city->OnDeactivation(false);
    EXPECT_FALSE(city->cityBuildTilesToMap->partitionLoop->IsRunning());
    EXPECT_FALSE(city->cityMap->activated);
}

// The archive flag off: the maps, the tables, the interior list and the door file lie in the
// folders (the templates still come from the bundle).
TEST_F(CityMapTest, GoesIntoAnInteriorAndRefusesAnExitThatIsNoHouse)
{
    // Two ways into the interior, to spawn 35 at (8, 0, 2).
    if (!MakeLooseCity("", "",
            R"([{"FromType": 0, "ToType": 1, "From": "H", "doorFrom": "d1", "To": "inside", "doorTo": "s", "outPosition": {"x": 8, "y": 0, "z": 2}, "outTileNumber": 35},
            {"FromType": 0, "ToType": 1, "From": "H", "doorFrom": "d2", "To": "inside", "doorTo": "s", "outPosition": {"x": 8, "y": 0, "z": 2}, "outTileNumber": 35}])"))
        GTEST_SKIP() << "python3 and unzip are needed";

    auto go = platform::GameObject::Create(u"CityRoot");
    auto city = go->AddComponent<City>();
    // Capturing starts before the load because the messages checked further down are written
    // during it.
    platform::LogCapture capture;
    city->LoadFromMap(worldfiles::VellEditorMapExteriorName(u"cityomap", u""));
    ASSERT_EQ(city->doorDefinitions.size(), 2u);
    ASSERT_EQ(city->interiors.size(), 1u) << "two definitions into one interior build it once";
    const auto interior = city->interiors[0];
    EXPECT_FALSE(interior->gameObject()->activeSelf()) << "interiors start inactive";
    EXPECT_EQ(interior->transform()->parent(), city->interiorsTransform);
    EXPECT_FALSE(interior->fromEditorAutoPlay);
    const auto texts = capture.Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "get interior map=inside"), texts.end());
    // Only the beginning is compared, since the rest of the line is a measured time. The odd
    // spelling is the logged text and has to match it exactly.
    EXPECT_NE(std::find_if(texts.begin(), texts.end(), [](const std::string& t) { return t.starts_with("Timefor loading interior inside :"); }), texts.end());

    city->LaunchMap();
    // Both loops are fetched once and kept, so the checks after each switch look at the same two
    // objects.
    const auto exteriorLoop = city->cityBuildTilesToMap->partitionLoop;
    const auto interiorLoop = city->interiorsBuildTilesToMapDictionnary.at(u"inside")->partitionLoop;
    EXPECT_TRUE(exteriorLoop->IsRunning());
    EXPECT_FALSE(interiorLoop->IsRunning());

    // Drops the messages of the load, so the lines found below come from the way in.
    capture.Clear();
    // The definition's To picks the interior by name and its outTileNumber, 35, picks the spawn
    // tile inside it. The returned spawn belongs to that tile.
    const auto spawn = city->GoToInteriorMap(*city->doorDefinitions[0]);
    ASSERT_TRUE(spawn);
    // The cast gives null both for a missing tile and for one of another kind, so the assertion
    // below covers the two cases together.
    const auto spawnTile = std::dynamic_pointer_cast<Morvane3D::Tiles::TileSpawn>(
        city->interiorsBuildTilesToMapDictionnary.at(u"inside")->playModeProTileParameters->TileIfExists(35));
    ASSERT_TRUE(spawnTile);
    EXPECT_EQ(spawn, spawnTile->spawn);
    EXPECT_EQ(spawnTile->transform()->position(), (Vector3 { 8, 1, 2 })) << "lifted 1.0 once";
    EXPECT_EQ(ActiveChildren(city->interiorsTransform), 1);
    EXPECT_TRUE(interior->gameObject()->activeSelf());
    EXPECT_FALSE(exteriorLoop->IsRunning());
    EXPECT_TRUE(interiorLoop->IsRunning());
    EXPECT_TRUE(interior->activated);
    EXPECT_FALSE(city->cityMap->activated);
    // The exterior is hidden at its root node, above the map object, while the map's own activated
    // flag is cleared separately.
    EXPECT_FALSE(city->cityTransform->gameObject()->activeSelf());
    const auto lines = capture.Texts();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "GoTo Interior =inside"), lines.end());
    EXPECT_NE(std::find_if(lines.begin(), lines.end(), [](const std::string& t) { return t.starts_with("Timefor goingto interior inside :"); }),
        lines.end());

    // An exit whose out tile is a spawn, not a house: refused, nothing switched.
    Morvane3D::JSONDoorDefinition out;
    out.From = u"inside";
    out.To = u"H";
    out.doorTo = u"d1";
    out.outTileNumber = 35;
    // The throw alone would not show when the refusal happens. The three checks after it do: the
    // interior still streams and the exterior is still stopped and hidden.
    EXPECT_THROW(city->GoToExterior(out), lang::ThrownException);
    EXPECT_TRUE(interiorLoop->IsRunning());
    EXPECT_FALSE(exteriorLoop->IsRunning());
    EXPECT_FALSE(city->cityTransform->gameObject()->activeSelf());
    // A spawn number the interior does not have: refused before anything changes.
    Morvane3D::JSONDoorDefinition wrong = *city->doorDefinitions[0];
    // Changed on a copy, so the city's own definition stays intact. The To name remains valid,
    // which leaves the tile number as the only reason to refuse.
    wrong.outTileNumber = 1; // a wall
    EXPECT_THROW(city->GoToInteriorMap(wrong), lang::ThrownException);
    EXPECT_TRUE(interiorLoop->IsRunning());
}

// Streamed tiles: the exterior's house "H" (tile 40, doors "d1" at (21, 0, 10) and "d2", their
// arrival points "out" 1.0 in front) and the interior's spawn "s2" (tile 40 at (10, 0, 10)).
constexpr const char* kHouseDoors =
    R"([{"FromType": 0, "ToType": 1, "From": "H", "doorFrom": "d1", "To": "inside", "doorTo": "s2", "outPosition": {"x": 10, "y": 0, "z": 10}, "outTileNumber": 40},
        {"FromType": 1, "ToType": 0, "From": "inside", "doorFrom": "back", "To": "H", "doorTo": "d2", "outPosition": {"x": 19, "y": 0, "z": 10}, "outTileNumber": 40}])";

// The order matters: launch, in, out, one frame, in again. The way out happens before any frame so
// that the door has not started, and the second way in needs the spawn tile that the way out put
// into the pool.
TEST_F(CityMapTest, GoesOutToTheHouseDoorsSpawnAndBackOntoTheSameSpawnTile)
{
    // The extras have to fit kHouseDoors: "spawn" gives the interior its tile 40 and "house" gives
    // the exterior the house with both doors.
    if (!MakeLooseCity("spawn", "house", kHouseDoors))
        GTEST_SKIP() << "python3 and unzip are needed";
    auto go = platform::GameObject::Create(u"CityRoot");
    auto city = go->AddComponent<City>();
    city->LoadFromMap(worldfiles::VellEditorMapExteriorName(u"cityomap", u""));
    ASSERT_EQ(city->doorDefinitions.size(), 2u);
    ASSERT_EQ(city->interiors.size(), 1u);
    // Record 0 leads from the house into the interior, record 1 back out; the indexes follow the
    // order in kHouseDoors.
    const auto& into = *city->doorDefinitions[0];
    const auto& out = *city->doorDefinitions[1];
    const auto exteriorLoop = city->cityBuildTilesToMap->partitionLoop;
    const auto interiorBuilder = city->interiorsBuildTilesToMapDictionnary.at(u"inside");
    const auto interiorLoop = interiorBuilder->partitionLoop;

    city->LaunchMap();
    // Tile numbers are unique only within one map: 40 is the house here and the spawn tile in the
    // interior, so each lookup has to go through the right map's registry. It also has to come
    // after LaunchMap, which streams the house in.
    const auto house = std::dynamic_pointer_cast<Morvane3D::Tiles::TileHouse>(city->cityProTilePropertiesManager->TileIfExists(40));
    ASSERT_TRUE(house) << "the house streams in with the first step";
    ASSERT_TRUE(house->house);
    EXPECT_TRUE(house->house->activated);
    // Guards the two index accesses below.
    ASSERT_EQ(house->tileDoorsParameters->Count(), 2);
    const auto d1 = house->tileDoorsParameters->Items()[0]->door;
    const auto d2 = house->tileDoorsParameters->Items()[1]->door;
    ASSERT_TRUE(d1 && d2);
    // Record 0 has From "H" and doorFrom "d1", which is this door. The name "d2" appears only as a
    // doorTo, so no definition starts at that door and its pointer is expected to stay null.
    EXPECT_EQ(d1->jsonDoorDef, city->doorDefinitions[0]) << "the door resolved to its definition";
    EXPECT_FALSE(d2->jsonDoorDef);
    // This is the condition the way out is tested under: with the door not started, its spawn has
    // to be made on demand by GoToExterior.
    EXPECT_FALSE(d2->HasStarted()) << "no frame has run yet";

    const auto first = city->GoToInteriorMap(into);
    const auto spawnTile = std::dynamic_pointer_cast<Morvane3D::Tiles::TileSpawn>(interiorBuilder->playModeProTileParameters->TileIfExists(40));
    ASSERT_TRUE(spawnTile);
    EXPECT_EQ(first, spawnTile->spawn);
    EXPECT_EQ(spawnTile->transform()->position(), (Vector3 { 10, 1, 10 }));
    // The spawn knows the map it stands in, here the interior and not the exterior.
    EXPECT_EQ(first->mapObject, city->interiors[0]);

    // Begun after the way in, so the search for errors below covers only the way out.
    platform::LogCapture capture;
    const auto back = city->GoToExterior(out);
    ASSERT_TRUE(back);
    EXPECT_EQ(back, d2->spawn) << "the spawn of the house door doorTo names, made though the door has not started";
    EXPECT_EQ(back->gameObject()->GetName(), u"out");
    EXPECT_EQ(back->transform()->parent(), d2->transform());
    // The door stands at (19, 0, 10) and the arrival point 1.0 in front of it, so z is 9. Unlike a
    // spawn tile, this point is not lifted: y stays 0.
    EXPECT_EQ(back->transform()->position(), (Vector3 { 19, 0, 9 }));
    EXPECT_TRUE(exteriorLoop->IsRunning());
    EXPECT_FALSE(interiorLoop->IsRunning()) << "one loop runs";
    EXPECT_TRUE(city->cityMap->activated);
    EXPECT_FALSE(city->interiors[0]->activated);
    EXPECT_TRUE(city->cityTransform->gameObject()->activeSelf());
    // With the exterior shown, the roots of the interiors, houses and templates are all hidden.
    EXPECT_FALSE(city->interiorsTransform->gameObject()->activeSelf());
    EXPECT_FALSE(city->housesTransform->gameObject()->activeSelf());
    EXPECT_FALSE(city->templatesTransform->gameObject()->activeSelf());
    EXPECT_FALSE(spawnTile->gameObject()->activeSelf()) << "pooled when the interior's loop stopped";
    for (const auto& line : capture.Texts(platform::LogType::Error))
        EXPECT_EQ(line.find("X_HOUSE"), std::string::npos) << line;

    // The door's start, when it comes, keeps that spawn.
    platform::Engine::Step(0.02);
    // One frame is enough for the door's start to run. If it made a spawn of its own, the pointer
    // would change or a second component would appear on the "out" object; the next two checks
    // rule out both.
    EXPECT_TRUE(d2->HasStarted());
    EXPECT_EQ(d2->spawn, back);
    EXPECT_EQ(back->gameObject()->GetComponents<Morvane3D::Spawn>().size(), 1u);
    // No trip has arrived at this door, so its spawn can only come from the start that has just
    // run.
    ASSERT_TRUE(d1->spawn) << "the other door's own start";

    // In again: the pooled spawn tile is reused, placed from its record and lifted once more.
    const auto poolLoads = VellProTileLoader::counters.poolLoads;
    const auto again = city->GoToInteriorMap(into);
    // Compared with the value taken just before, because the counter is static and already holds
    // earlier loads.
    EXPECT_GT(VellProTileLoader::counters.poolLoads, poolLoads);
    EXPECT_EQ(interiorBuilder->playModeProTileParameters->TileIfExists(40), spawnTile) << "the same tile, from the pool";
    EXPECT_EQ(again, first);
    // The tile went into the pool at y 1. Lifting it from there would give 2, so getting 1 again
    // shows that the position was first set back to the record's 0.
    EXPECT_EQ(spawnTile->transform()->position(), (Vector3 { 10, 1, 10 })) << "1.0 up both times";
    EXPECT_EQ(ActiveChildren(city->interiorsTransform), 1);
    // After the full round trip the loops have changed places again, and still only one of them
    // runs.
    EXPECT_TRUE(interiorLoop->IsRunning());
    EXPECT_FALSE(exteriorLoop->IsRunning());
}

} // namespace
} // namespace cities_tests
