// The streaming loop's edge cases on the fixture map (walls one per chunk along row 0, X_WALL_04
// over columns 3 and 4 of row 1, trees, spawns and a prop that are not streamed), in one
// table of scenarios: each moves the followed position and changes the windows, and checks
// what was loaded and unloaded.
#include "LoadingTestSupport.h"

#include "platform/loop/Engine.h"
#include "platform/render/MeshFilter.h"

#include <functional>

namespace loading_tests {
namespace {

using Counters = world::TileLoaderCounters;

// The followed position, the chunk windows and the counters are statics that outlive one loader,
// so the tests set position and window themselves and compare counters with a value taken just
// before the action, not with a fixed total.
class StreamingScenariosTest : public MapLoadingTest {
protected:
    // The position is stored before Load because the first streaming step already runs inside it
    // and picks chunks around that position. The log capture ends with the function, so the
    // caller's own captures start after loading.
    lang::Ref<SimpleLoadMap> Loaded(const std::string& name, Vector3 start)
    {
        SimpleLoadMap::playerPosition = start;
        auto loader = NewLoader(name);
        platform::LogCapture quiet;
        loader->Load();
        return loader;
    }
    static PartitionLoop& Loop(const SimpleLoadMap& loader) { return *loader.buildTilesToMap->partitionLoop; }
    // Finds the live tile that shows one record by looking through both lists of each chunk. A
    // record lying over two chunks matches twice and the last match is returned; a record whose
    // tile is unset or destroyed gives null.
    static lang::Ref<platform::Component> TileOf(const SimpleLoadMap& loader, int32_t number)
    {
        lang::Ref<platform::Component> found;
        loader.buildTilesToMap->partitionSystem->ForEachChunk([&](const world::VellBoundsContainerRef& c) {
            for (const auto* list : { &c->containsForSimpleTiles, &c->containsForOtherTiles })
                for (const auto& r : *list)
                    if (r->tileNumber == number && r->tile && platform::IsAlive(r->tile))
                        found = r->tile;
        });
        return found;
    }
    // The registered tiles whose object's name holds the text.
    static std::vector<lang::Ref<Tile>> Named(const SimpleLoadMap& loader, std::u16string_view text)
    {
        // Searches the registry of tiles instead of the chunk records, so it also finds objects
        // that the loop does not stream, such as the prop.
        std::vector<lang::Ref<Tile>> found;
        for (const auto& tile : loader.buildTilesToMap->playModeProTileParameters->GetTilesList())
            if (tile && tile->gameObject() && tile->gameObject()->GetName().find(text) != std::u16string::npos)
                found.push_back(tile);
        return found;
    }
    // Sets the position once and then runs the frames, so with more than one frame the later ones
    // see no movement. At least one frame is needed for the loop to notice the new position.
    static void MoveTo(float x, float z, int frames = 1)
    {
        SimpleLoadMap::playerPosition = { x, 0, z };
        for (int i = 0; i < frames; ++i)
            platform::Engine::Step(0.02);
    }
};

// Window 0 on every side: only the chunk under a position that is not on a chunk edge.
TEST_F(StreamingScenariosTest, EdgeCasesOfTheStreamingLoop)
{
    if (!MakeMap("house1"))
        GTEST_SKIP() << "python3 missing";
    // The lambdas capture nothing, so the fixture is passed in for its CheckedLive and the loader
    // for the map under test.
    struct Scenario {
        const char* what;
        std::function<void(StreamingScenariosTest&, SimpleLoadMap&)> run;
    };
    // The scenarios share one loader and run in this order, each starting from the position,
    // window and live tiles the previous one left. Chunks are 4 units wide and the wall in column
    // c of row 0 has number c + 1: x = 41.5 gives 41.5 / 4 = 10.375, column 10, wall 11. Moving or
    // removing an entry can change what the next one counts.
    const std::vector<Scenario> scenarios = {
        { "moving inside one chunk loads nothing and makes no full step",
          [](StreamingScenariosTest& t, SimpleLoadMap& loader) {
              const auto before = VellProTileLoader::counters;
              const auto steps = PartitionLoop::counters.fullSteps;
              MoveTo(1.5f, 1.5f, 3);
              // Pool and new loads are added together so that a load from either source fails the
              // check.
              EXPECT_EQ(VellProTileLoader::counters.poolLoads + VellProTileLoader::counters.newLoads, before.poolLoads + before.newLoads);
              EXPECT_EQ(PartitionLoop::counters.fullSteps, steps);
              EXPECT_EQ(t.CheckedLive(loader), (std::set<int32_t> { 1 }));
          } },
        { "crossing into the next chunk loads the entering one and unloads the leaving one in one step",
          [](StreamingScenariosTest& t, SimpleLoadMap& loader) {
              const auto before = VellProTileLoader::counters;
              // 5.5 / 4 = 1.375 is column 1, so wall 2 enters. With window 0 nothing of column 0
              // remains, and the single frame must do both the unload and the load.
              MoveTo(5.5f, 1.5f);
              EXPECT_EQ(t.CheckedLive(loader), (std::set<int32_t> { 2 }));
              EXPECT_EQ(VellProTileLoader::counters.unloads, before.unloads + 1);
              EXPECT_EQ(VellProTileLoader::counters.poolLoads, before.poolLoads + 1) << "wall 1's tile, pooled, shows wall 2";
          } },
        { "an object over an entering and a leaving chunk keeps its tile",
          [](StreamingScenariosTest& t, SimpleLoadMap& loader) {
              MoveTo(13.5f, 5.5f); // chunk (3, 1)
              EXPECT_EQ(t.CheckedLive(loader), (std::set<int32_t> { 31 })) << "the spawn there is not streamed";
              const auto tile = TileOf(loader, 31);
              // Taken after the first move, because that move unloads wall 2 from the scenario
              // before and would otherwise be counted here.
              const auto unloads = VellProTileLoader::counters.unloads;
              MoveTo(17.5f, 5.5f); // chunk (4, 1)
              // Comparing the tile itself matters: unloading record 31 and loading it again would
              // still leave the live set at { 31 }.
              EXPECT_EQ(TileOf(loader, 31), tile);
              EXPECT_EQ(t.CheckedLive(loader), (std::set<int32_t> { 31 }));
              EXPECT_EQ(VellProTileLoader::counters.unloads, unloads) << "the spawn is not streamed; the wall stays";
          } },
        { "an object whose chunks both leave is unloaded once",
          [](StreamingScenariosTest& t, SimpleLoadMap& loader) {
              // The position stays at x = 17.5 from the scenario before; only the window grows.
              // Record 31 now lies in two loaded chunks, columns 3 and 4, which is the state the
              // next move needs.
              PartitionLoop::SetPartitionLoopNumberOfChunks(1, 1, 0, 0, 0);
              MoveTo(17.5f, 5.5f); // columns 3..5 of row 1: the resize alone makes a full step
              EXPECT_EQ(t.CheckedLive(loader), (std::set<int32_t> { 31 }));
              const auto unloads = VellProTileLoader::counters.unloads;
              // Column 10 with one chunk on either side covers 9 to 11, so columns 3 and 4 leave
              // in the same step. Record 31 is met in both, yet the counter may rise by one only.
              MoveTo(41.5f, 5.5f);
              EXPECT_EQ(VellProTileLoader::counters.unloads, unloads + 1);
              EXPECT_TRUE(TileOf(loader, 31) == nullptr);
          } },
        { "the five-value setter forces a full step, the one-value setter waits for a chunk change",
          [](StreamingScenariosTest& t, SimpleLoadMap& loader) {
              // The window of one chunk to either side is still in force here, so this move also
              // settles row 0 before the steps are counted.
              MoveTo(41.5f, 1.5f);
              auto steps = PartitionLoop::counters.fullSteps;
              PartitionLoop::SetPartitionLoopNumberOfChunks(0);
              // 41.6 is still in column 10, so two frames pass without a full step although the
              // window value was changed.
              MoveTo(41.6f, 1.5f, 2);
              EXPECT_EQ(PartitionLoop::counters.fullSteps, steps);
              PartitionLoop::SetPartitionLoopNumberOfChunks(0, 0, 0, 0, 0);
              // 41.7 is in column 10 too, so the one extra full step can only come from the
              // setter. It is also the step that narrows the live set to wall 11.
              MoveTo(41.7f, 1.5f);
              EXPECT_EQ(PartitionLoop::counters.fullSteps, steps + 1);
              EXPECT_EQ(t.CheckedLive(loader), (std::set<int32_t> { 11 }));
          } },
        { "a forced step runs at once, without a frame",
          [](StreamingScenariosTest& t, SimpleLoadMap& loader) {
              // The position is written directly because MoveTo would run a frame, and the step
              // would then no longer be due to the call alone. 45.5 / 4 = 11.375 is column 11,
              // wall 12.
              SimpleLoadMap::playerPosition = { 45.5f, 0, 1.5f };
              const auto steps = PartitionLoop::counters.fullSteps;
              Loop(loader).ActivatePartitionLoop();
              EXPECT_EQ(PartitionLoop::counters.fullSteps, steps + 1);
              EXPECT_EQ(t.CheckedLive(loader), (std::set<int32_t> { 12 }));
          } },
        { "records of a category that does not stream are never loaded or unloaded by the loop",
          [](StreamingScenariosTest& t, SimpleLoadMap& loader) {
              MoveTo(5.5f, 5.5f); // the prop's chunk (1, 1) and a spawn's
              EXPECT_EQ(t.CheckedLive(loader), std::set<int32_t> {});
              // CheckedLive is empty in this chunk although the prop stands there, so the prop is
              // looked up in the registry. It must be active and still under the parent it has for
              // simple tiles.
              const auto props = Named(loader, u"X_PROP_01");
              ASSERT_EQ(props.size(), 1U) << "the prop, placed at build";
              EXPECT_TRUE(props[0]->gameObject()->activeSelf());
              EXPECT_EQ(props[0]->gameObject()->transform()->parent(), loader.CityMapObject()->simpleTilesTransform);
          } },
        { "a cached map steps every second frame",
          [](StreamingScenariosTest& t, SimpleLoadMap& loader) {
              loader.SetActive(false);
              EXPECT_FALSE(loader.CityMapObject()->gameObject()->activeSelf());
              auto steps = PartitionLoop::counters.fullSteps;
              float x = 1.5f;
              // Each frame moves a whole chunk, from x = 5.5 to 25.5, so an active map would make
              // six full steps. Three show that every other crossing was passed over.
              for (int frame = 0; frame < 6; ++frame) {
                  x += 4.0f;
                  MoveTo(x, 1.5f);
              }
              EXPECT_EQ(PartitionLoop::counters.fullSteps, steps + 3);
              loader.SetActive(true);
              // The forced step makes the live set independent of whether the last cached frame
              // was a skipped one. The final x = 25.5 is column 6, wall 7.
              Loop(loader).ActivatePartitionLoop();
              EXPECT_EQ(t.CheckedLive(loader), (std::set<int32_t> { 7 }));
          } },
    };
    auto loader = Loaded("house1", { 1.5f, 0, 1.5f });
    // Load chooses a window by the kind of map, so window 0 can only be set afterwards. The forced
    // step then drops what the wider window had loaded, and the first scenario starts with wall 1
    // alone.
    PartitionLoop::SetPartitionLoopNumberOfChunks(0, 0, 0, 0, 0);
    Loop(*loader).ActivatePartitionLoop();
    // The trace names the scenario in each failure. A failed ASSERT inside a lambda leaves only
    // that lambda, so the following scenarios still run, from whatever state it left.
    for (const auto& s : scenarios) {
        SCOPED_TRACE(s.what);
        platform::LogCapture quiet;
        s.run(*this, *loader);
    }
}

TEST_F(StreamingScenariosTest, WindowByMapKindRotationsAndSpawns)
{
    if (!MakeMap("house1"))
        GTEST_SKIP() << "python3 missing";
    auto loader = Loaded("house1", { 30, 0, 3 });
    EXPECT_EQ(PartitionLoop::NumberOfChunksToLoadAroundPositionForGraphicsLeft, 10);
    EXPECT_FALSE(PartitionLoop::PartitionLoopNumberOfChunksChanged);
    EXPECT_EQ(loader->gameObject()->GetName(), u"MapLoader-house1");
    EXPECT_EQ(loader->CityMapObject()->gameObject()->GetName(), u"house1");
    EXPECT_TRUE(loader->CityMapObject()->gameObject()->isStatic());
    EXPECT_TRUE(loader->CityMapObject()->activated);

    // A new instance and a pooled one end at the record's rotation; the leaves are on layer 22.
    auto tree = std::dynamic_pointer_cast<Morvane3D::Tiles::TileTree>(TileOf(*loader, 33));
    ASSERT_TRUE(tree);
    EXPECT_NEAR(tree->gameObject()->transform()->eulerAngles().y, 45.0f, 1e-3f);
    EXPECT_EQ(tree->gameObject()->GetName(), u"Tiles/X_TREE_01");
    // The prop placed at build keeps the record's plus the template's rotation.
    const auto props = Named(*loader, u"X_PROP_01");
    ASSERT_EQ(props.size(), 1U);
    EXPECT_NEAR(props[0]->gameObject()->transform()->eulerAngles().y, 120.0f, 1e-3f);
    // Spawns are lifted by 1.0 and given the map root.
    const auto spawns = loader->buildTilesToMap->playModeProTileParameters->GetTiles(TileType::TILESPAWN);
    ASSERT_EQ(spawns.size(), 2U);
    // The second spawn shows the lift as y = 1. Its x and z put it in chunk (3, 1), since 12 / 4 =
    // 3 and 6 / 4 = 1.5.
    EXPECT_EQ(spawns[1]->gameObject()->transform()->position(), (Vector3 { 12, 1, 6 }));
    EXPECT_EQ(spawns[1]->gameObject()->GetComponent<Morvane3D::Spawn>()->mapObject, loader->CityMapObject());

    // Walk away and back: the tree comes back from the pool, placed with the record's rotation.
    platform::LogCapture quiet;
    // 200 / 4 = 50, so the position is in chunk (50, 50), far from the tree near column 7, and its
    // tile has to go.
    SimpleLoadMap::playerPosition = { 200, 0, 200 };
    platform::Engine::Step(0.02);
    EXPECT_FALSE(TileOf(*loader, 33));
    // Read after the tree has left, so that only the loads of the way back are compared.
    const auto newLoads = VellProTileLoader::counters.newLoads;
    SimpleLoadMap::playerPosition = { 30, 0, 3 };
    platform::Engine::Step(0.02);
    auto again = TileOf(*loader, 33);
    ASSERT_TRUE(again);
    EXPECT_NEAR(again->gameObject()->transform()->eulerAngles().y, 45.0f, 1e-3f);
    EXPECT_EQ(VellProTileLoader::counters.newLoads, newLoads) << "no new instance on the second pass";

    // An exterior map: window 5 through the five-value setter.
    MakeMap("omap1");
    // The first loader still exists, but the window is static and holds the value of the map
    // loaded last.
    auto exterior = Loaded("omap1", { 3, 0, 3 });
    EXPECT_EQ(PartitionLoop::NumberOfChunksToLoadAroundPositionForOthersThanSimpleTiles, 5);
}

TEST_F(StreamingScenariosTest, StandAloneModeEndsAtTheLastSpawnAndFollows)
{
    if (!MakeMap("house1"))
        GTEST_SKIP() << "python3 missing";
    auto player = platform::GameObject::Create(u"player");
    auto loader = NewLoader("house1");
    loader->loadAtStartAndUsePlayerPositionObject = true;
    // Both fields must be set before Load, which is what moves the player to the spawn.
    loader->player = player;
    platform::LogCapture quiet;
    loader->Load();
    EXPECT_EQ(player->transform()->position(), (Vector3 { 12, 1, 6 })) << "the last spawn tile in registration order";
    platform::Engine::Step(0.02);
    // After one frame the static position has been taken from the player's transform, height
    // included. The test never writes it.
    EXPECT_EQ(SimpleLoadMap::playerPosition, (Vector3 { 12, 1, 6 }));
    auto followed = platform::GameObject::Create(u"followed");
    followed->transform()->SetPosition({ 50, 0, 50 });
    // From here the position comes from this object instead of the player, which stays at the
    // spawn.
    PartitionLoop::SetObjectToFollow(followed);
    platform::Engine::Step(0.02);
    EXPECT_EQ(SimpleLoadMap::playerPosition, (Vector3 { 50, 0, 50 }));
}

TEST_F(StreamingScenariosTest, MissingTemplatesAndTilelessInstancesLeaveNothing)
{
    if (!MakeMap("house1"))
        GTEST_SKIP() << "python3 missing";
    SimpleLoadMap::playerPosition = { 52, 0, 3 };
    auto loader = NewLoader("house1");
    // Opened before Load so that errors of the first step, which runs inside it, are captured
    // along with those of the later one.
    platform::LogCapture capture;
    loader->Load();
    PartitionLoop::SetPartitionLoopNumberOfChunks(1, 1, 0, 0, 0);
    platform::Engine::Step(0.02);
    const auto errors = capture.Texts(platform::LogType::Error);
    // Looks for presence, not for a count, because the same message may be logged by several full
    // steps.
    EXPECT_NE(std::find(errors.begin(), errors.end(), "tile at=Tiles/X_WALL_03 does not exists :("), errors.end());
    EXPECT_NE(std::find(errors.begin(), errors.end(), "tile at=Tiles/X_WALL_02 has no Tile component; its instance is destroyed"), errors.end());
    // Tried again on every full step, and nothing is left behind.
    EXPECT_EQ(platform::GameObject::Find(u"Tiles/X_WALL_02"), nullptr);
    // 52 / 4 = 13, so the window covers columns 12 to 14; walls 13 and 14 are the two live records
    // there.
    EXPECT_EQ(CheckedLive(*loader), (std::set<int32_t> { 13, 14 }));
}

} // namespace
} // namespace loading_tests

namespace loading_tests {
namespace {

TEST_F(MapLoadingTest, TileHooksAndSceneTilesOfTheMapRoot)
{
    auto rootObject = platform::GameObject::Create(u"map");
    auto root = rootObject->AddComponent<CityMapObjectAbstract>();
    auto testSpawnObject = platform::GameObject::Create(u"test spawn");
    testSpawnObject->transform()->SetPosition({ 1, 2, 3 });
    auto testSpawn = testSpawnObject->AddComponent<Morvane3D::Tiles::TileTestSpawn>();
    testSpawn->Init(false);
    // The hook does three things to a test spawn: it creates the root's spawn entry tied to this
    // map and transform, raises the object by 1.0 (y from 2 to 3), and hides it.
    root->OnLoadATile(testSpawn);
    ASSERT_TRUE(root->testSpawn);
    EXPECT_EQ(root->testSpawn->mapObject, root);
    EXPECT_EQ(root->testSpawn->outTransform, testSpawnObject->transform());
    EXPECT_EQ(testSpawnObject->transform()->position(), (Vector3 { 1, 3, 3 }));
    EXPECT_FALSE(testSpawnObject->activeSelf());

    auto treeObject = platform::GameObject::Create(u"tree");
    auto leaves = platform::GameObject::Create(u"leaves");
    leaves->AddComponent<platform::MeshFilter>();
    auto tree = treeObject->AddComponent<Morvane3D::Tiles::TileTree>();
    tree->Init(false);
    // The leaves have to be assigned before the hook runs, since it changes the layer of that
    // object and not of the tree.
    tree->leaves = leaves;
    root->OnLoadATile(tree);
    EXPECT_EQ(leaves->layer(), 22);

    // A map without background, directional and ambient light tiles: one warning each.
    auto registry = rootObject->AddComponent<world::ProTilePropertiesManager>();
    platform::LogCapture capture;
    CityMapObjectAbstract::SetHiddenTilesProperties(*registry, true);
    // The whole list is compared, so both the order of the three warnings and the absence of a
    // fourth are fixed.
    EXPECT_EQ(capture.Texts(platform::LogType::Warning), (std::vector<std::string> { "SetHiddenTilesProperties: the map has no TILEBACKGROUND tile",
        "SetHiddenTilesProperties: the map has no TILEDIRECTIONALLIGHT tile", "SetHiddenTilesProperties: the map has no TILEAMBIENTLIGHT tile" }));
    root->OnActivation();
    EXPECT_TRUE(root->activated);
    root->OnDeactivation();
    EXPECT_FALSE(root->activated);
}

} // namespace
} // namespace loading_tests
