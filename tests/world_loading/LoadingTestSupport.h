// The map-loading tests' fixture: a level archive made by python's zipfile (stream_map.py),
// the tile-bounds and category tables beside it, tile templates in the levels-content bundle,
// a map loader that loads from bytes, and the checks that must hold after every streaming
// step (one live tile per shown object, none pooled and live, pools bounded).
#pragma once

#include "tests/world_bounding/BoundingTestSupport.h"

#include "baselib/bundles/ResourcesSystem.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/bundles/BundleFormat.h"
#include "platform/scene/GameObject.h"
#include "world/cities/CityObjects.h"
#include "world/loading/BuildTilesToMap.h"
#include "world/loading/SimpleLoadMap.h"
#include "world/loading/VellProTileLoader.h"
#include "world/registry/ProTilePropertiesManager.h"
#include "world/streaming/PartitionLoop.h"
#include "world/tiles/TileKinds.h"
#include "worldfiles/Vell3DEditorCategoriesManager.h"
#include "worldfiles/archive/CompressLevels.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

namespace loading_tests {

using namespace bounding_tests;
using Morvane3D::CityMapObjectAbstract;
using Morvane3D::PartitionLoop;
using Morvane3D::SimpleLoadMap;
using Morvane3D::Tiles::Tile;
using world::VellProTileLoader;

constexpr const char* kRotation90 = "[0, 0.70710677, 0, 0.70710677]";

inline std::string TileTemplate(const std::string& name, const std::string& kind = "Tile", const std::string& extra = "")
{
    return R"({"name": ")" + name + R"(", "components": [{"type": "Morvane3D.Tiles.)" + kind
        + R"(", "fields": {"visualTile": {"object": "Visual"}}})" + extra + R"(],
      "children": [{"name": "Visual", "components": [{"type": "Engine.MeshFilter"}, {"type": "Engine.MeshRenderer"}]}]})";
}

// One step's expectation: the followed position and the objects live after it.
struct WalkStep {
    float x = 0, z = 0;
    std::set<int32_t> live;
};

class MapLoadingTest : public BoundingTest {
protected:
    void SetUp() override
    {
        BoundingTest::SetUp();
        Morvane3D::Tiles::RegisterTileClasses();
        ResetStatics();
        baselib::ResourcesSystem::CRYPTEDLEVELBUNDLES = false;
    }
    // The levels-content bundle: the tile templates, and the two tables as text assets (once
    // a map loader has woken, world files come from the archive and the bundles only).
    void MakeContent()
    {
        const std::string p = "assets/levels/resourcesassetbundle/tiles/";
        auto text = [](const std::string& name, const fs::path& file) {
            return platform::BundleEntry { "assets/levels/resourcesassetbundle/export/" + name, "TextAsset", -1, ReadBytes(file) };
        };
        auto entry = [&](const std::string& name, const std::string& json) {
            return platform::BundleEntry { p + name + ".prefab", "GameObject", -1, std::vector<uint8_t>(json.begin(), json.end()) };
        };
        const std::string tree = R"({"name": "X_TREE_01", "rotation": )" + std::string(kRotation90) + R"(,
            "components": [{"type": "Morvane3D.Tiles.TileTree", "fields": {"leaves": {"object": "Leaves"}}}],
            "children": [{"name": "Leaves", "components": [{"type": "Engine.MeshFilter"}]}]})";
        const std::string prop = R"({"name": "X_PROP_01", "rotation": )" + std::string(kRotation90)
            + R"(, "components": [{"type": "Morvane3D.Tiles.Tile"}]})";
        content = platform::AssetBundle::LoadFromMemory(platform::BundleFormat::Encode({
            entry("x_wall_01", TileTemplate("X_WALL_01")),
            entry("x_wall_04", TileTemplate("X_WALL_04")),
            entry("x_wall_05", TileTemplate("X_WALL_05")),
            entry("x_tree_01", tree),
            entry("x_spawn_01", TileTemplate("X_SPAWN_01", "TileSpawn", R"(, {"type": "Morvane3D.Spawn"})")),
            entry("x_prop_01", prop),
            entry("x_wall_02", R"({"name": "X_WALL_02"})"),
            // City mode's streamed tiles (stream_map.py's extras): a house whose two doors
            // have their arrival point "out", and a spawn of another category.
            entry("x_house_01", R"({"name": "X_HOUSE_01", "components": [
                {"type": "Morvane3D.Tiles.TileHouse", "fields": {"visualTile": {"object": "Visual"}, "house": {"object": "", "component": "Morvane3D.House"}}},
                {"type": "Morvane3D.House", "fields": {"doors": [{"object": "Door1", "component": "Morvane3D.Door"}, {"object": "Door2", "component": "Morvane3D.Door"}]}}],
              "children": [{"name": "Visual", "components": [{"type": "Engine.MeshFilter"}, {"type": "Engine.MeshRenderer"}]},
                {"name": "Door1", "position": [1, 0, 0], "components": [{"type": "Morvane3D.Door"}], "children": [{"name": "out", "position": [0, 0, 1]}]},
                {"name": "Door2", "position": [-1, 0, 0], "components": [{"type": "Morvane3D.Door"}], "children": [{"name": "out", "position": [0, 0, -1]}]}]})"),
            entry("x_roomspawn_01", TileTemplate("X_ROOMSPAWN_01", "TileSpawn", R"(, {"type": "Morvane3D.Spawn"})")),
            text("tilessystem/tilebounds.json.txt", BoundsFile()),
            text("velltileeditorinternal/utecategoriesinfos.json.txt", CategoriesFile()),
        }));
        ASSERT_TRUE(content);
        baselib::ResourcesSystem::SetLevelscontentAssetBundle(content);
    }
    void TearDown() override
    {
        DestroyAllObjects();
        ResetStatics();
        BoundingTest::TearDown();
    }
    static void ResetStatics()
    {
        VellProTileLoader::ResetForTests();
        PartitionLoop::ResetForTests();
        SimpleLoadMap::ResetForTests();
        world::ProTilePropertiesManager::Instance = nullptr;
        worldfiles::Vell3DEditorCategoriesManager::ResetForTests();
        worldfiles::CompressLevels::ResetForTests();
        baselib::ResourcesSystem::ResetForTests();
    }

    fs::path BoundsFile() const { return Root() / "tables/tileBounds.json.txt"; }
    fs::path CategoriesFile() const { return Root() / "tables/uteCategoriesInfos.json.txt"; }

    // The map's archive bytes, its walk and its object count, from python; false without python.
    // `extras` names city mode's streamed tiles to add (stream_map.py's EXTRAS).
    bool MakeMap(const std::string& name, int count = 0, int size = 40, const std::string& extras = "")
    {
        if (!HasTool("python3"))
            return false;
        fs::create_directories(BoundsFile().parent_path());
        fs::create_directories(CategoriesFile().parent_path());
        const fs::path zip = Root() / (name + ".zip");
        const std::string script = std::string(std::getenv("MORVANE_TEST_DATA")) + "/world/stream_map.py";
        const auto out = RunTool("python3 '" + script + "' " + Quoted(zip) + " " + Quoted(BoundsFile()) + " " + Quoted(CategoriesFile()) + " " + name
            + " " + std::to_string(count) + " " + std::to_string(size) + (extras.empty() ? "" : " 3 " + extras));
        if (!out)
            return false;
        archive = ReadBytes(zip);
        MakeContent();
        walk.clear();
        std::istringstream lines(*out);
        std::string line;
        while (std::getline(lines, line)) {
            std::istringstream in(line.substr(2));
            if (line[0] == 'N') {
                in >> objectCount;
                continue;
            }
            WalkStep step;
            std::string bar;
            in >> step.x >> step.z >> bar;
            int32_t n = 0;
            while (in >> n)
                step.live.insert(n);
            walk.push_back(step);
        }
        return true;
    }

    lang::Ref<SimpleLoadMap> NewLoader(const std::string& name)
    {
        auto go = platform::GameObject::Create(u"MapLoader");
        auto loader = go->AddComponent<SimpleLoadMap>();
        loader->mapName = U(name);
        loader->bytes = archive;
        loader->bytes2 = platform::BundleFormat::Encode({});
        loader->loadFromBytes = true;
        return loader;
    }

public:
    // The numbers with a live tile in the grid's records, checking on the way that all
    // records of one object share one tile, shown under the map root and numbered as the
    // record, that no pooled tile is live, that the pools hold no more than the objects and
    // that the root counts the live tiles.
    std::set<int32_t> CheckedLive(const SimpleLoadMap& loader)
    {
        const auto& builder = *loader.buildTilesToMap;
        std::map<int32_t, const Tile*> tileOf;
        std::set<const Tile*> liveTiles;
        builder.partitionSystem->ForEachChunk([&](const world::VellBoundsContainerRef& c) {
            for (const auto* list : { &c->containsForSimpleTiles, &c->containsForOtherTiles })
                for (const auto& r : *list) {
                    if (!r->tile || !platform::IsAlive(r->tile))
                        continue;
                    const auto* tile = dynamic_cast<const Tile*>(r->tile.get());
                    EXPECT_TRUE(tile);
                    auto [it, fresh] = tileOf.emplace(r->tileNumber, tile);
                    EXPECT_EQ(it->second, tile) << "two tiles for object " << r->tileNumber;
                    EXPECT_EQ(tile->uniqueID, r->tileNumber);
                    EXPECT_TRUE(tile->gameObject()->activeSelf() || tile->tileType == TileType::TILETESTSPAWN) << r->tileNumber;
                    liveTiles.insert(tile);
                }
        });
        EXPECT_EQ(liveTiles.size(), tileOf.size()) << "one tile shown for two objects";
        size_t pooled = 0;
        for (const auto& [key, queue] : VellProTileLoader::queuesTemplates)
            for (const auto& t : queue) {
                EXPECT_FALSE(liveTiles.contains(t.get())) << "a pooled tile is live";
                EXPECT_FALSE(t->gameObject()->activeSelf());
                ++pooled;
            }
        EXPECT_LE(pooled, static_cast<size_t>(objectCount));
        EXPECT_EQ(loader.CityMapObject()->numberOfObjectsInScene, static_cast<int32_t>(liveTiles.size()));
        std::set<int32_t> numbers;
        for (const auto& [n, t] : tileOf)
            numbers.insert(n);
        return numbers;
    }

protected:
    lang::Ref<platform::AssetBundle> content;
    std::vector<uint8_t> archive;
    std::vector<WalkStep> walk;
    int objectCount = 0;
};

inline std::string Numbers(const std::set<int32_t>& numbers)
{
    std::string text;
    for (int32_t n : numbers)
        text += std::to_string(n) + " ";
    return text;
}

} // namespace loading_tests
