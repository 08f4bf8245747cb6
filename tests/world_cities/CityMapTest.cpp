// City mode over a real exterior (the streaming tests' python-made archive): the exterior
// built under "City", its spawn tiles lifted once, one streaming loop from LaunchMap, and the
// deactivation that stops it.
#include "tests/world_loading/LoadingTestSupport.h"

#include "world/cities/City.h"

namespace cities_tests {
namespace {

using namespace loading_tests;
using loading_tests::MapLoadingTest;
using Morvane3D::City;

class CityMapTest : public MapLoadingTest {
protected:
    void TearDown() override
    {
        City::Instance = nullptr;
        MapLoadingTest::TearDown();
    }
};

TEST_F(CityMapTest, BuildsTheExteriorAndRunsOneLoopFromLaunchMap)
{
    if (!MakeMap("cityomap"))
        GTEST_SKIP() << "python3 is needed";
    Morvane3D::RegisterCityObjectClasses();
    worldfiles::CompressLevels::LOADMAPTOZIPHACKFORALLMAPFILES = true;
    worldfiles::CompressLevels::ReadMap(u"cityomap", archive);

    auto go = platform::GameObject::Create(u"CityRoot");
    auto city = go->AddComponent<City>();
    city->LoadFromMap(worldfiles::VellEditorMapExteriorName(u"cityomap", u""));
    ASSERT_TRUE(city->cityMap);
    EXPECT_EQ(City::Instance, city);
    EXPECT_EQ(city->cityMap->transform()->parent(), city->cityTransform);
    EXPECT_FALSE(city->cityMap->fromEditorAutoPlay);
    EXPECT_TRUE(city->cityMap->gameObject()->isStatic());
    EXPECT_TRUE(city->doorDefinitions.empty()) << "no door file: no interiors";
    EXPECT_TRUE(city->interiors.empty());

    // The two spawn tiles (8, 2) and (12, 6) were registered with the map root once: 1.0 up.
    const auto spawns = city->cityProTilePropertiesManager->GetTiles(TileType::TILESPAWN);
    ASSERT_EQ(spawns.size(), 2u);
    EXPECT_EQ(spawns[0]->transform()->position(), (Vector3 { 8, 1, 2 }));
    EXPECT_EQ(spawns[1]->transform()->position(), (Vector3 { 12, 1, 6 }));

    city->LaunchMap();
    EXPECT_TRUE(city->cityMap->activated);
    EXPECT_TRUE(city->cityBuildTilesToMap->partitionLoop->IsRunning());
    EXPECT_GT(city->cityMap->numberOfObjectsInScene, 0) << "the first step ran inside LaunchMap";

    city->OnDeactivation(false);
    EXPECT_FALSE(city->cityBuildTilesToMap->partitionLoop->IsRunning());
    EXPECT_FALSE(city->cityMap->activated);
}

// The archive flag off: the maps, the tables, the interior list and the door file lie in the
// folders (the templates still come from the bundle).
TEST_F(CityMapTest, GoesIntoAnInteriorAndRefusesAnExitThatIsNoHouse)
{
    if (!MakeMap("inside") || !HasTool("unzip"))
        GTEST_SKIP() << "python3 and unzip are needed";
    ASSERT_TRUE(RunTool("unzip -q -o " + Quoted(Root() / "inside.zip") + " -d " + Quoted(User())));
    ASSERT_TRUE(MakeMap("cityomap"));
    ASSERT_TRUE(RunTool("unzip -q -o " + Quoted(Root() / "cityomap.zip") + " -d " + Quoted(User())));
    const fs::path tables = Data() / "Levels/ResourcesAssetBundle/Export";
    fs::create_directories(tables / "TilesSystem");
    fs::create_directories(tables / "VellTileEditorInternal");
    fs::copy_file(BoundsFile(), tables / "TilesSystem/tileBounds.json.txt", fs::copy_options::overwrite_existing);
    fs::copy_file(CategoriesFile(), tables / "VellTileEditorInternal/uteCategoriesInfos.json.txt", fs::copy_options::overwrite_existing);
    worldfiles::VellEditorMapInteriorName::SaveVellEditorMapInteriorName({ worldfiles::VellEditorMapInteriorName(u"inside", u"") });
    // Two ways into the interior, to spawn 35 at (8, 0, 2).
    WriteText(User() / "cityomap-Doors.json.txt",
        R"([{"FromType": 0, "ToType": 1, "From": "H", "doorFrom": "d1", "To": "inside", "doorTo": "s", "outPosition": {"x": 8, "y": 0, "z": 2}, "outTileNumber": 35},
            {"FromType": 0, "ToType": 1, "From": "H", "doorFrom": "d2", "To": "inside", "doorTo": "s", "outPosition": {"x": 8, "y": 0, "z": 2}, "outTileNumber": 35}])");
    Morvane3D::RegisterCityObjectClasses();

    auto go = platform::GameObject::Create(u"CityRoot");
    auto city = go->AddComponent<City>();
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
    EXPECT_NE(std::find_if(texts.begin(), texts.end(), [](const std::string& t) { return t.starts_with("Timefor loading interior inside :"); }), texts.end());

    city->LaunchMap();
    const auto exteriorLoop = city->cityBuildTilesToMap->partitionLoop;
    const auto interiorLoop = city->interiorsBuildTilesToMapDictionnary.at(u"inside")->partitionLoop;
    EXPECT_TRUE(exteriorLoop->IsRunning());
    EXPECT_FALSE(interiorLoop->IsRunning());

    capture.Clear();
    const auto spawn = city->GoToInteriorMap(*city->doorDefinitions[0]);
    ASSERT_TRUE(spawn);
    const auto spawnTile = std::dynamic_pointer_cast<Morvane3D::Tiles::TileSpawn>(
        city->interiorsBuildTilesToMapDictionnary.at(u"inside")->playModeProTileParameters->TileIfExists(35));
    ASSERT_TRUE(spawnTile);
    EXPECT_EQ(spawn, spawnTile->spawn);
    EXPECT_EQ(spawnTile->transform()->position(), (Vector3 { 8, 1, 2 })) << "lifted 1.0 once";
    int active = 0;
    for (const auto& child : city->interiorsTransform->Children())
        active += child->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(active, 1);
    EXPECT_TRUE(interior->gameObject()->activeSelf());
    EXPECT_FALSE(exteriorLoop->IsRunning());
    EXPECT_TRUE(interiorLoop->IsRunning());
    EXPECT_TRUE(interior->activated);
    EXPECT_FALSE(city->cityMap->activated);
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
    EXPECT_THROW(city->GoToExterior(out), lang::ThrownException);
    EXPECT_TRUE(interiorLoop->IsRunning());
    EXPECT_FALSE(exteriorLoop->IsRunning());
    EXPECT_FALSE(city->cityTransform->gameObject()->activeSelf());
    // A spawn number the interior does not have: refused before anything changes.
    Morvane3D::JSONDoorDefinition wrong = *city->doorDefinitions[0];
    wrong.outTileNumber = 1; // a wall
    EXPECT_THROW(city->GoToInteriorMap(wrong), lang::ThrownException);
    EXPECT_TRUE(interiorLoop->IsRunning());
}

} // namespace
} // namespace cities_tests
