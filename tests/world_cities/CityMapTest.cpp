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

} // namespace
} // namespace cities_tests
