// The grid in the editor: placed objects entered with their template's box, dynamic bounds
// re-entered from the published registry, and the record order the registry saves in.
#include "BoundingTestSupport.h"

#include "platform/Log.h"
#include "platform/scene/GameObject.h"
#include "world/combine/uteTagObject.h"
#include "world/registry/ProTilePropertiesManager.h"
#include "world/tiles/Tile.h"
#include "worldfiles/VellEditorMapName.h"

#include <gtest/gtest.h>

namespace bounding_tests {
namespace {

using Morvane3D::Tiles::Tile;
using world::JSONTileBoundDefinition;
using world::ProTilePropertiesManager;

using CellList = std::vector<std::pair<int32_t, int32_t>>;

// Lists the chunks that hold a record of this number, looking through both record lists of each
// chunk. A chunk is listed once per matching record, so a record entered twice in the same chunk
// would show up as a repeated cell.
CellList CellsOf(const PartitionSystem& grid, int32_t number)
{
    CellList cells;
    grid.ForEachChunk([&](const VellBoundsContainerRef& c) {
        for (const auto* list : { &c->containsForSimpleTiles, &c->containsForOtherTiles })
            for (const auto& r : *list)
                if (r->tileNumber == number)
                    cells.emplace_back(c->x, c->z);
    });
    return cells;
}

class EditorGridTest : public BoundingTest {
protected:
    void TearDown() override
    {
        // The registry pointer is static and would outlive the test, so it is cleared before the
        // base class destroys the scene objects, the registry's holder among them.
        ProTilePropertiesManager::Instance = nullptr;
        BoundingTest::TearDown();
    }
    // A placed object: the root at the position and scale, its first child the template
    // instance named by the path with its tile.
    static lang::Ref<platform::GameObject> Placed(const std::u16string& path, int32_t number, Vector3 position, Vector3 scale,
        TileType kind = TileType::TILE)
    {
        auto root = platform::GameObject::Create(u"placed");
        root->transform()->SetPosition(position);
        root->transform()->SetLocalScale(scale);
        auto child = platform::GameObject::Create(path);
        child->transform()->SetParent(root->transform(), false);
        auto tile = child->AddComponent<Tile>();
        tile->uniqueID = number;
        tile->tileType = kind;
        return root;
    }
};

// Follows an object from its scene transform and template box to the record and the chunks that
// hold it, then tries the cases where no template box applies.
TEST_F(EditorGridTest, PlacedObjectsAreEnteredWithTheirTemplatesBox)
{
    WriteText(Data() / "Levels/ResourcesAssetBundle/Export/VellTileEditorInternal/uteCategoriesInfos.json.txt", "[]"); // the default table
    JSONTileBoundDefinition::SaveTileBoundsDefinitions({ { u"a", u"Tiles/X_WALL_01", Box(-1, -1, 1, 1) } });
    PartitionSystem grid;

    auto placed = Placed(u"Tiles/X_WALL_01", 7, { 5, 0, 5 }, { 2, 1, 1 });
    placed->AddComponent<world::uteTagObject>()->layerName = u"L1";
    // The turn shows up in the record but not in the chunks: a box of 3..7 by 4..6 turned by 90
    // degrees would cover column 1 and rows 0 and 1 instead.
    placed->transform()->SetEulerAngles({ 0, 90, 0 });
    // With no layer given, the name comes from the tag component on the root. Chunks are 4 wide
    // and the upper end gets 1 added, so X 3..7 becomes 0.75 to 2.75, columns 0 and 1, and Z 4..6
    // becomes 1.0 to 2.5, row 1.
    const auto record = grid.AddObject(*placed, std::nullopt);
    // Moved to (4..6, 4..6), then scaled about its centre to (3..7, 4..6): columns 0 and 1, row 1.
    EXPECT_EQ(CellsOf(grid, 7), (CellList { { 0, 1 }, { 1, 1 } }));
    EXPECT_EQ(record->position, (Vector3 { 5, 0, 5 }));
    EXPECT_EQ(record->scale, (Vector3 { 2, 1, 1 }));
    EXPECT_NEAR(record->rotationEuler.y, 90.0f, 1e-3f);
    EXPECT_EQ(record->layerName, u"L1");
    EXPECT_EQ(record->path, u"Tiles/X_WALL_01");
    EXPECT_EQ(record->tileType, TileType::TILE);
    EXPECT_EQ(record->tile, placed->transform()->GetChild(0)->gameObject()->GetComponent<Tile>());
    ASSERT_TRUE(record->category);
    EXPECT_EQ(record->category->name, u"Walls");
    // One record shared by both chunks.
    EXPECT_EQ(grid.GetVellBoundsContainersAt({ 1, 0, 5 })->containsForSimpleTiles[0], record);
    EXPECT_EQ(grid.GetVellBoundsContainersAt({ 5, 0, 5 })->containsForSimpleTiles[0], record);

    // Forced layer; a template without a row of the table and a tile with dynamic bounds
    // are entered by the chunk of their position.
    auto unknown = Placed(u"Tiles/None", 8, { 9, 0, 1 }, { 5, 5, 5 }, TileType::TILELIGHT);
    EXPECT_EQ(grid.AddObject(*unknown, u"forced")->layerName, u"forced");
    // X 9 divided by 4 is 2.25, so column 2; the scale of 5 does not widen the entry beyond that
    // one chunk.
    EXPECT_EQ(CellsOf(grid, 8), (CellList { { 2, 0 } }));
    auto dynamic = Placed(u"Tiles/X_WALL_01", 9, { 13, 0, 1 }, { 1, 1, 1 });
    auto tile = dynamic->transform()->GetChild(0)->gameObject()->GetComponent<Tile>();
    tile->tileParameters = lang::MakeRef<world::TileParameters>();
    tile->tileParameters->hasDynamicBounds = true;
    grid.AddObject(*dynamic, std::nullopt);
    EXPECT_EQ(CellsOf(grid, 9), (CellList { { 3, 0 } }));

    auto bare = platform::GameObject::Create(u"bare");
    EXPECT_THROW(grid.AddObject(*bare, std::nullopt), lang::ThrownException) << "an object without a tile";
}

// Two records start in one chunk each, and both tiles are given dynamic bounds. Only the tile that
// still carries its record's number may move its record.
TEST_F(EditorGridTest, DynamicBoundsAreReEnteredForTilesLiveUnderTheirNumber)
{
    // Has to be on disk before PreLoadMap reads the map "town" below.
    WriteText(User() / "town_VellInfos.json.txt", R"({"Array": [
        {"9": {"type": "TILE", "properties": {"TileParameters": {}}, "positionX": 10, "positionY": 0, "positionZ": 10}},
        {"12": {"type": "TILE", "properties": {"TileParameters": {}}, "positionX": 2, "positionY": 0, "positionZ": 2}}]})");
    auto holder = platform::GameObject::Create(u"registry");
    auto registry = holder->AddComponent<ProTilePropertiesManager>();
    registry->PreLoadMap(worldfiles::VellEditorMapName(u"town", u""));
    registry->SetInstance();

    auto make = [&](int32_t number, const std::u16string& name) {
        auto go = platform::GameObject::Create(name);
        auto tile = go->AddComponent<Tile>();
        registry->LoadTileParameters(number, go, nullptr, false);
        // Loading may leave the tile without parameters, and the lines below write through the
        // pointer.
        if (!tile->tileParameters)
            tile->tileParameters = lang::MakeRef<world::TileParameters>();
        tile->tileParameters->hasDynamicBounds = true;
        tile->tileParameters->dynamicBoundsMaxExtent = 1;
        tile->tileParameters->dynamicBounds = Box(-6, -6, 6, 6);
        return tile;
    };
    make(9, u"sound");
    auto pooled = make(12, u"pooled");
    pooled->uniqueID = 13; // handed to another record since: its old entry does not count

    PartitionSystem grid;
    grid.AddBounds(Box(9, 9, 11, 11), Record(9, TileType::TILEAMBIENTSOUND, u"S"));
    grid.AddBounds(Box(1, 1, 3, 3), Record(12, TileType::TILEAMBIENTSOUND, u"S"));
    // Started after the two AddBounds calls, so the captured lines come from the recalculation
    // alone.
    platform::LogCapture capture;
    grid.RecalculateDynamicBoundsTilesBounds();
    EXPECT_EQ(capture.Texts(), (std::vector<std::string> { "tile=sound has dynamic bounds" }));
    // Record 9 began in the single chunk (2, 2). The box of -6..6 around (10, 10) spans 4..16,
    // which is 1.0 to 5.0 after the added 1, so columns and rows 1 to 4: 4 times 4 chunks.
    EXPECT_EQ(CellsOf(grid, 9).size(), 16U);
    // The skipped record is neither removed nor widened; it keeps the chunk it was first entered
    // in.
    EXPECT_EQ(CellsOf(grid, 12), (CellList { { 0, 0 } }));

    // Save runs it, then writes the grid.
    grid.Save(worldfiles::VellEditorMapName(u"town", u""));
    EXPECT_TRUE(fs::exists(User() / "town_Partition.json.txt"));
}

// Pins down the order of the saved records: chunks by column, then by row, and within a chunk the
// other tiles before the simple ones. Records of one list keep the order they were added in.
TEST_F(EditorGridTest, RecordsForSavingGoChunkByChunkOtherTilesFirst)
{
    PartitionSystem grid;
    grid.AddBounds(Box(5, 1, 6, 2), Record(1));
    grid.AddBounds(Box(1, 5, 2, 6), Record(2));
    grid.AddBounds(Box(1, 1, 6, 2), Record(3));
    // Added last on purpose of the check: it still has to come out first, ahead of record 3 in the
    // same chunk.
    grid.AddBounds(Box(1, 1, 2, 2), Record(4, TileType::TILEDOOR));
    std::vector<int32_t> order;
    // A record is visited once for each chunk that holds it, so four records give five visits
    // here, with number 3 seen in both (0, 0) and (1, 0).
    grid.ForEachRecordInChunkOrder([&](const PartitionRecord& r) { order.push_back(r.tileNumber); });
    // (0, 0): door, then 3; (0, 1): 2; (1, 0): 1, 3.
    EXPECT_EQ(order, (std::vector<int32_t> { 4, 3, 2, 1, 3 }));
}

} // namespace
} // namespace bounding_tests
