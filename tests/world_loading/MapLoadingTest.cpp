// The map loader's other paths: two maps sharing one pool, the archive made current again by
// SetActive, damaged files, a load that writes no file, the full load, the file-mode bundle,
// and the batching of a chunk's graphics and physics.
#include "LoadingTestSupport.h"

#include "host/Dbg.h"
#include "lang/Exception.h"
#include "platform/loop/Engine.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "worldfiles/PhysicOptimisationsParameters.h"
#include "worldfiles/VellEditorMapName.h"

namespace loading_tests {
namespace {

using worldfiles::CompressLevels;

// Drives SimpleLoadMap and VellProTileLoader through whole loads and checks what they leave in the
// scene, the tile pools and the static tables. In the map tests MakeMap comes first, because the
// loader takes its bytes from the fixture's archive. Streaming then follows
// SimpleLoadMap::playerPosition: a test moves it, steps the engine and reads the count of shown
// objects or the pools. Position, pools, counters, loaded archive entries and the batching and
// debug flags are all static, so the order of loads and moves within a test decides what it sees.
class MapPathsTest : public MapLoadingTest {
protected:
    // The position must be set before Load, since the loader streams around it. The log capture
    // ends on return, so a caller that wants later steps quiet needs its own.
    lang::Ref<SimpleLoadMap> Loaded(const std::string& name, Vector3 start)
    {
        SimpleLoadMap::playerPosition = start;
        auto loader = NewLoader(name);
        platform::LogCapture quiet;
        loader->Load();
        return loader;
    }
    // Reads the table shared by all maps, keyed by file name alone, so the answer depends on which
    // archive is current. A missing entry gives a marker text that differs from real file
    // contents, so a comparison fails readably.
    static std::string Entry(const std::u16string& name)
    {
        const auto* e = CompressLevels::loadedFromZip.Find(name);
        return e ? std::string(e->begin(), e->end()) : "<none>";
    }
};

TEST_F(MapPathsTest, TwoMapsShareOnePoolAndSetActiveMakesItsFilesCurrentAgain)
{
    if (!MakeMap("house1"))
        GTEST_SKIP() << "python3 missing";
    auto first = Loaded("house1", { 3, 0, 3 });
    // Copied out now, because the second load replaces the entry of the same name.
    const std::string ownMain = Entry(u"house1_main.json.txt");
    // The second map's archive holds same-named files (its python map of 20 objects more).
    const auto firstArchive = archive;
    ASSERT_TRUE(MakeMap("house1", 20, 12));
    auto second = Loaded("house1", { 3, 0, 3 });
    EXPECT_NE(Entry(u"house1_main.json.txt"), ownMain);
    first->SetActive(true);
    EXPECT_EQ(Entry(u"house1_main.json.txt"), ownMain);

    // Both maps show walls of one template: what the first map hides, the second shows.
    platform::LogCapture quiet;
    second->SetActive(false);
    // Far from the walls of both maps, so each gives its tiles back and the shared pool holds them
    // all.
    SimpleLoadMap::playerPosition = { 300, 0, 300 };
    platform::Engine::Step(0.02);
    platform::Engine::Step(0.02); // the cached map steps every second frame
    EXPECT_EQ(first->CityMapObject()->numberOfObjectsInScene, 0);
    EXPECT_EQ(second->CityMapObject()->numberOfObjectsInScene, 0);
    // The pool must hold walls here, or the second map would have nothing to re-use below.
    const size_t pooled = VellProTileLoader::PoolSize(u"Tiles/X_WALL_01");
    EXPECT_GT(pooled, 0U);
    // Taken once both maps are empty; any template instantiated from here on raises the counter
    // and fails the comparison.
    const auto newLoads = VellProTileLoader::counters.newLoads;
    first->SetActive(false);
    second->SetActive(true);
    SimpleLoadMap::playerPosition = { 3, 0, 3 };
    // Fills the window at once, with no engine step between the move and the count.
    second->buildTilesToMap->partitionLoop->ActivatePartitionLoop();
    EXPECT_GT(second->CityMapObject()->numberOfObjectsInScene, 0);
    EXPECT_EQ(VellProTileLoader::counters.newLoads, newLoads) << "the pool of the first map's walls served the second";
    CheckedLive(*second);
}

TEST_F(MapPathsTest, ALoadWritesNoFileAndDamagedFilesFailNamingMapAndFile)
{
    if (!MakeMap("house1"))
        GTEST_SKIP() << "python3 missing";
    // Listed after MakeMap, which writes files of its own, so that only the load can make a
    // difference.
    const auto before = AllFiles();
    auto loader = Loaded("house1", { 3, 0, 3 });
    EXPECT_GT(loader->CityMapObject()->numberOfObjectsInScene, 0);
    EXPECT_EQ(AllFiles(), before) << "the map carries its tables: nothing is written";

    // Each round starts from the intact house1.zip and cuts one entry short, as in '[{"cut": ',
    // copying the others unchanged. The damage does not add up, and the error can only come from
    // the named file.
    for (const char* file : { "house1_main.json.txt", "house1_Partition.json.txt", "house1_VellInfos.json.txt" }) {
        ASSERT_TRUE(RunPython(Root(), R"PY(
import sys, zipfile
src, dst, bad = sys.argv[1:4]
with zipfile.ZipFile(src) as a, zipfile.ZipFile(dst, "w") as b:
    for n in a.namelist():
        b.writestr(n, '[{"cut": ' if n == bad else a.read(n))
)PY", Quoted(Root() / "house1.zip") + " " + Quoted(Root() / "bad.zip") + " " + file));
        // Replaced before NewLoader, so that the loader gets the damaged bytes.
        archive = ReadBytes(Root() / "bad.zip");
        auto bad = NewLoader("house1");
        platform::LogCapture quiet;
        // Caught by hand rather than with EXPECT_THROW, because the message is checked for the
        // file name too.
        try {
            bad->Load();
            ADD_FAILURE() << file << " loads";
        } catch (const lang::ThrownException& e) {
            EXPECT_NE(N(e.Object()->Message()).find(file), std::string::npos) << N(e.Object()->Message());
        }
    }
}

TEST_F(MapPathsTest, TheFullLoadPlacesEveryGroupUnderStaticOrDynamic)
{
    if (!MakeMap("house1"))
        GTEST_SKIP() << "python3 missing";
    CompressLevels::LOADMAPTOZIPHACKFORALLMAPFILES = true; // as once a map loader has woken
    CompressLevels::ReadMap(u"house1", archive);
    auto go = platform::GameObject::Create(u"builder");
    auto registry = go->AddComponent<world::ProTilePropertiesManager>();
    auto tileLoader = go->AddComponent<VellProTileLoader>();
    const worldfiles::VellEditorMapInteriorName map(u"house1", u"");
    platform::LogCapture quiet;
    // Every group's template is fetched and every object made: the missing one fails it.
    EXPECT_THROW(tileLoader->LoadMap(map, registry, false, true, false, false), lang::ThrownException);

    // Without the groups whose template is missing, every object is placed under "STATIC".
    ASSERT_TRUE(RunPython(Root(), R"PY(
import json, sys, zipfile
src, dst = sys.argv[1:3]
with zipfile.ZipFile(src) as a, zipfile.ZipFile(dst, "w") as b:
    for n in a.namelist():
        data = a.read(n)
        if n.endswith("_main.json.txt"):
            data = json.dumps([g for g in json.loads(data) if "X_WALL_03" not in g["path"] and "X_WALL_02" not in g["path"]])
        b.writestr(n, data)
)PY", Quoted(Root() / "house1.zip") + " " + Quoted(Root() / "full.zip")));
    CompressLevels::ReadMap(u"house1", ReadBytes(Root() / "full.zip"));
    // Drops whatever the failed load registered, so that the tile count below covers the second
    // load alone.
    registry->Reset();
    const auto root = tileLoader->LoadMap(map, registry, false, true, false, false);
    EXPECT_EQ(root->GetName(), u"house1");
    ASSERT_EQ(root->transform()->childCount(), 2);
    const auto staticRoot = root->transform()->GetChild(0);
    EXPECT_EQ(staticRoot->gameObject()->GetName(), u"STATIC");
    EXPECT_EQ(root->transform()->GetChild(1)->gameObject()->GetName(), u"DYNAMIC");
    // objectCount still counts the whole map; the two groups left out held two objects between
    // them. All the rest are under the first child, so DYNAMIC exists but stays empty.
    EXPECT_EQ(staticRoot->childCount(), objectCount - 2);
    EXPECT_EQ(registry->GetTilesList().size(), static_cast<size_t>(objectCount - 2));
    EXPECT_THROW(tileLoader->LoadMap(map, registry, true, true, true, false), lang::ThrownException) << "loading over time is not offered";
}

TEST_F(MapPathsTest, TheMapsBundleFromBytesOrFromTheDesktopFolder)
{
    auto go = platform::GameObject::Create(u"MapLoader");
    auto loader = go->AddComponent<SimpleLoadMap>();
    loader->mapName = u"house1";
    loader->loadFromBytes = true;
    loader->bytes2 = platform::BundleFormat::Encode({ { "a.txt", "TextAsset", -1, { 'a' } } });
    // A static flag, on only around this one call, since the line checked below is written for
    // debugging.
    host::Dbg::DEBUGLEVELLOAD = true;
    {
        platform::LogCapture capture;
        loader->LoadLevelAssetBundle();
        EXPECT_EQ(capture.Texts(platform::LogType::Log).at(0), "LoadLevelAssetBundle mapName=house1bytes2.length=" + std::to_string(loader->bytes2.size()));
    }
    host::Dbg::DEBUGLEVELLOAD = false;
    EXPECT_TRUE(baselib::ResourcesSystem::HasLevelAssetBundle(u"house1"));

    // The same loader now turns to the folder; bytes2 is still filled but must not be used.
    loader->mapName = u"cave";
    loader->loadFromBytes = false;
    EXPECT_THROW(loader->LoadLevelAssetBundle(), lang::ThrownException) << "no bundle file";
    // The failed call must leave no bundle registered under the map's name.
    EXPECT_FALSE(baselib::ResourcesSystem::HasLevelAssetBundle(u"cave"));
    WriteBytes(Streaming() / "MapBundles/StandaloneLinux64/cave-android-.assetbundle.txt",
        platform::BundleFormat::Encode({ { "b.txt", "TextAsset", -1, { 'b' } } }));
    // The call that threw above now succeeds with only the file added, so an earlier miss is not
    // remembered.
    loader->LoadLevelAssetBundle();
    EXPECT_TRUE(baselib::ResourcesSystem::HasLevelAssetBundle(u"cave"));
}

TEST_F(MapPathsTest, GraphicsAndPhysicsOfAChunkAreBatched)
{
    if (!MakeMap("house1", 200, 6))
        GTEST_SKIP() << "python3 missing";
    // Set before the load, during which the shown chunks are queued in boundsToBatch.
    worldfiles::PhysicOptimisationsParameters::allowGraphicBatch = true;
    auto loader = Loaded("house1", { 10, 0, 10 });
    auto& loop = *loader->buildTilesToMap->partitionLoop;
    EXPECT_FALSE(loop.boundsToBatch.empty()) << "chunks wait for batching";
    // Give every shown wall's visual part a mesh, then let an unchanged step batch them.
    auto quad = lang::MakeRef<platform::Mesh>();
    // One triangle of 3 vertices per wall, so a merged mesh of two walls already has 6. The check
    // for more than 3 below therefore proves that several walls were joined.
    quad->SetVertices(std::vector<Vector3> { { 0, 0, 0 }, { 1, 0, 0 }, { 0, 0, 1 } });
    quad->SetTriangles(std::vector<int32_t> { 0, 1, 2 }, 0);
    for (const auto& tile : loader->buildTilesToMap->playModeProTileParameters->GetTilesList())
        if (tile->visualTile)
            tile->visualTile->GetComponent<platform::MeshFilter>()->SetSharedMesh(quad);
    loop.batch = true;
    platform::Engine::Step(0.02);
    // Static, so it is switched off again for later steps and tests.
    worldfiles::PhysicOptimisationsParameters::allowGraphicBatch = false;
    EXPECT_TRUE(loop.boundsToBatch.empty());
    // Stops the test here if nothing was batched, as the lines below reach into this object.
    ASSERT_TRUE(platform::IsAlive(loop.batchedGraphicsGO));
    EXPECT_EQ(loop.batchedGraphicsGO->GetName(), u"graphic Batch bounds");
    ASSERT_GT(loop.batchedGraphicsGO->transform()->childCount(), 0);
    const auto batched = loop.batchedGraphicsGO->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(batched->GetName(), u"graphic Batch bound");
    EXPECT_GT(batched->GetComponent<platform::MeshFilter>()->sharedMesh()->vertexCount(), 3);
    int hidden = 0;
    // A batched tile hides its own visual part, because the merged mesh already draws it; shown as
    // well, it would be drawn twice.
    for (const auto& tile : loader->buildTilesToMap->playModeProTileParameters->GetTilesList())
        if (tile->isBatchedForGraphics) {
            EXPECT_FALSE(tile->visualTile->activeSelf());
            ++hidden;
        }
    EXPECT_GT(hidden, 1);

    // Leaving hides the batched objects; the tiles go back to their pools shown again.
    platform::LogCapture quiet;
    SimpleLoadMap::playerPosition = { 500, 0, 500 };
    platform::Engine::Step(0.02);
    EXPECT_FALSE(batched->activeSelf());
    for (const auto& [key, queue] : VellProTileLoader::queuesTemplates)
        for (const auto& tile : queue) {
            EXPECT_FALSE(tile->isBatchedForGraphics);
            if (tile->visualTile) {
                EXPECT_TRUE(tile->visualTile->activeSelf());
            }
        }

    // Physics: the chunk's live simple tiles with a physics part, in one static object on layer 8.
    SimpleLoadMap::playerPosition = { 10, 0, 10 };
    // Coming back shows the chunk's tiles again, so its records hold live tiles for the physics
    // batch.
    platform::Engine::Step(0.02);
    auto chunk = loader->buildTilesToMap->partitionSystem->GetVellBoundsContainersAt({ 10, 0, 10 });
    ASSERT_TRUE(chunk);
    // Records without a shown tile fail the cast and are skipped. The visual part stands in as the
    // physics part, giving each tile something to batch.
    for (const auto& r : chunk->containsForSimpleTiles)
        if (auto tile = std::dynamic_pointer_cast<Tile>(r->tile))
            tile->physicTile = tile->visualTile;
    // Called directly for one chunk, which is why exactly one child is expected below.
    loop.BatchPhysicForBound(*chunk, *loader->CityMapObject());
    const auto physics = loader->CityMapObject()->batchedPhysicTransform;
    ASSERT_EQ(physics->childCount(), 1);
    EXPECT_EQ(physics->GetChild(0)->gameObject()->GetName(), u"batchPhysic--house1-1-");
    EXPECT_EQ(physics->GetChild(0)->gameObject()->layer(), 8);
    EXPECT_TRUE(physics->GetChild(0)->gameObject()->isStatic());
}

} // namespace
} // namespace loading_tests
