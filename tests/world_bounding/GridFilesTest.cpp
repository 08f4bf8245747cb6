// The grid's files: "_Partition.json" loaded into the grid (python-written, with bad chunks),
// saved and read back, and the tile-bounds table with its edits.
#include "BoundingTestSupport.h"

#include "lang/Exception.h"
#include "platform/Log.h"
#include "worldfiles/VellEditorMapName.h"
#include "worldfiles/json/JsonReadException.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace bounding_tests {
namespace {

using world::JSONTileBoundDefinition;
using world::VellBoundsContainer;
using worldfiles::VellEditorMapName;

const VellEditorMapName kTown(u"town", u"");

class GridFilesTest : public BoundingTest {
protected:
    fs::path PartitionFile() const { return User() / "town_Partition.json.txt"; }
    fs::path BoundsFile() const { return Data() / "Levels/ResourcesAssetBundle/Export/TilesSystem/tileBounds.json.txt"; }
};

// Python makers of a partition file's objects and chunks (a chunk's corners all at `corner`).
const std::string kPartitionMakers = R"PY(
import json, sys
def obj(n, t=None):
    o = {"layer": "Default", "num": str(n), "trans": "pos:x!%d.5|scale:1|rot:0" % n}
    if t is not None: o["t"] = t
    return o
def chunk(x, z, simple, other):
    return {"x": x, "z": z, "downLeft": {"x": corner, "y": 0, "z": corner}, "upRight": {"x": corner, "y": 0, "z": corner},
            "containsForSimpleTilesByType": simple, "containsForOtherTilesByType": other}
)PY";

std::vector<int32_t> Numbers(const std::vector<PartitionRecordRef>& list)
{
    std::vector<int32_t> out;
    for (const auto& r : list)
        out.push_back(r->tileNumber);
    return out;
}

TEST_F(GridFilesTest, ASavedGridLoadsIntoTheGrid)
{
    if (!HasTool("python3"))
        GTEST_SKIP() << "python3 missing";
    ASSERT_TRUE(RunPython(Root(), kPartitionMakers + R"PY(
corner = 99
part = [chunk(0, 0, [{"path": "P", "objects": [obj(1), obj(2), obj(3)]}], None),
        chunk(-1, 0, [{"path": "P", "objects": [obj(4)]}], []),
        chunk(2, 1, [], [{"path": "D", "objects": [obj(5, 2)]}, {"path": "W", "objects": [obj(6, 0)]}]),
        chunk(2, 1, [{"path": "Q", "objects": [obj(7)]}], [])]
json.dump(part, open(sys.argv[1], "w"))
)PY", Quoted(PartitionFile())));

    PartitionSystem grid;
    platform::LogCapture capture;
    grid.Load(kTown);
    EXPECT_EQ(grid.numberOfXChunks, 3);
    EXPECT_EQ(grid.numberOfZChunks, 2);
    EXPECT_EQ(capture.Texts(platform::LogType::Error),
        (std::vector<std::string> { "GetPartitionFromMap map=town skips the chunk x=-1 z=0: chunk index outside the grid",
            "The tile-bounds table Assets/Levels/ResourcesAssetBundle/Export/TilesSystem/tileBounds.json.txt read for the map town is missing: "
            "the map's objects are shown by the chunks that list them" }));

    const auto c00 = grid.GetVellBoundsContainersAt({ 1, 0, 1 });
    ASSERT_TRUE(c00);
    EXPECT_EQ(Numbers(c00->containsForSimpleTiles), (std::vector<int32_t> { 1, 2, 3 }));
    for (const auto& r : c00->containsForSimpleTiles)
        EXPECT_EQ(r->path, u"P");
    EXPECT_EQ(c00->containsForSimpleTiles[1]->position, (Vector3 { 2.5f, 0, 0 }));
    // The chunk box is the grid's own, not the saved one.
    EXPECT_EQ(static_cast<const VellBounds&>(*c00), Box(0, 0, 4, 4));

    // The later chunk of the same indices replaced the earlier one's lists.
    const auto c21 = grid.GetVellBoundsContainersAt({ 9, 0, 5 });
    ASSERT_TRUE(c21);
    EXPECT_EQ(Numbers(c21->containsForSimpleTiles), (std::vector<int32_t> { 7 }));
    EXPECT_TRUE(c21->containsForOtherTiles.empty());
    EXPECT_EQ(grid.GetVellBoundsContainersAt({ 13, 0, 1 }), nullptr) << "beyond the loaded size";

    // The kind of list decides: a TILE record in the other list stays there.
    const auto list = VellBoundsContainer::LoadVellBoundsContainers(kTown);
    ASSERT_EQ(list.size(), 4U);
    EXPECT_EQ(Numbers(list[2]->containsForOtherTiles), (std::vector<int32_t> { 5, 6 }));
    EXPECT_EQ(list[2]->containsForOtherTiles[1]->path, u"W");
    EXPECT_EQ(list[2]->containsForOtherTiles[0]->tileType, TileType::TILEDOOR);
}

// The index of listing chunks, with how many records of the number each lists and the place of
// the first (the streaming loop goes straight to a chunk's one record of a number), against the
// lists themselves: after
// a load of a file that lists a number twice in one chunk, entries that span chunks, the same
// record entered twice, records replaced in place by copies, removals and a re-entry.
TEST_F(GridFilesTest, TheListingIndexFollowsTheLists)
{
    if (!HasTool("python3"))
        GTEST_SKIP() << "python3 missing";
    ASSERT_TRUE(RunPython(Root(), kPartitionMakers + R"PY(
corner = 0
part = [chunk(0, 0, [{"path": "P", "objects": [obj(1), obj(2), obj(1)]}], [{"path": "D", "objects": [obj(1, 2)]}]),
        chunk(1, 0, [{"path": "P", "objects": [obj(2), obj(3)]}], []),
        chunk(2, 2, [{"path": "P", "objects": [obj(4)]}], [{"path": "D", "objects": [obj(5, 2), obj(5, 2)]}]),
        chunk(4, 4, [{"path": "P", "objects": [obj(7)]}], [])]
json.dump(part, open(sys.argv[1], "w"))
)PY", Quoted(PartitionFile())));
    PartitionSystem grid;
    {
        platform::LogCapture quiet;
        grid.Load(kTown);
    }
    // Per number, per listing chunk: how many records and the place of the first.
    using Listings = std::map<int32_t, std::map<const world::VellBoundsContainer*, std::pair<uint32_t, uint32_t>>>;
    const auto agrees = [&](const std::string& when) {
        SCOPED_TRACE(when);
        for (const bool simple : { true, false }) {
            Listings expected;
            grid.ForEachChunk([&](const VellBoundsContainerRef& c) {
                const auto& list = simple ? c->containsForSimpleTiles : c->containsForOtherTiles;
                for (size_t i = list.size(); i-- > 0;) {
                    auto& [records, first] = expected[list[i]->tileNumber][c.get()];
                    ++records;
                    first = static_cast<uint32_t>(i);
                }
            });
            for (int32_t n = 0; n <= 9; ++n) {
                std::map<const world::VellBoundsContainer*, std::pair<uint32_t, uint32_t>> listed;
                for (const auto& l : grid.ChunksListing(n, simple))
                    EXPECT_TRUE(listed.emplace(l.chunk.get(), std::pair { l.records, l.first }).second) << n << " each chunk once";
                EXPECT_EQ(listed, expected[n]) << n << (simple ? " simple" : " other");
            }
        }
    };
    const auto records = [&](int32_t n, bool simple) {
        uint32_t count = 0;
        for (const auto& l : grid.ChunksListing(n, simple))
            count += l.records;
        return count;
    };
    agrees("loaded");
    EXPECT_EQ(records(1, true), 2U) << "listed twice by one chunk";
    EXPECT_EQ(records(3, true), 1U);

    const auto wide = Record(6, TileType::TILE, u"P", { 1, 0, 1 });
    grid.AddBounds(Box(1, 1, 6, 2), wide); // columns 0, 1
    agrees("entered over two chunks");
    grid.AddBounds(Box(1, 1, 2, 2), wide); // column 0 again
    agrees("entered twice");
    EXPECT_EQ(records(6, true), 3U);
    grid.AddBounds(Box(5, 1, 6, 2), Record(3, TileType::TILE, u"P", { 5, 0, 1 }));
    agrees("a second record of a number in its chunk");

    // As a map's grid is made from its file: each chunk its own copy of every record.
    grid.ForEachChunk([](const VellBoundsContainerRef& c) {
        for (auto* list : { &c->containsForSimpleTiles, &c->containsForOtherTiles })
            for (auto& r : *list)
                r = std::make_shared<PartitionRecord>(*r);
    });
    agrees("records replaced by copies");

    grid.RemoveBounds(Box(1, 1, 2, 2), 1);
    agrees("removed from the chunk that listed it twice");
    grid.RemoveBounds(Box(5, 1, 6, 2), 6);
    agrees("removed from one of its chunks");
    grid.RemoveBounds(Box(0, 0, 12, 12), 2);
    agrees("removed everywhere");
    grid.ModifyTileExtendInPartitionSystemForDynamicBoundTiles(5, { 10, 0, 10 }, 1, Box(-3, -3, 3, 3));
    agrees("re-entered with a new box");
    EXPECT_EQ(records(5, false), 9U) << "one record in each of 3 x 3 chunks";
}

TEST_F(GridFilesTest, MissingAndDamagedFiles)
{
    PartitionSystem grid;
    grid.Load(kTown);
    EXPECT_EQ(grid.numberOfXChunks, 0);
    EXPECT_EQ(grid.numberOfZChunks, 0);
    EXPECT_EQ(grid.GetVellBoundsContainersAt({ 0, 0, 0 }), nullptr);
    EXPECT_TRUE(grid.GetVellBoundsContainersNear({ 0, 0, 0 }, 5).empty());
    EXPECT_THROW(grid.AddBounds(Box(1, 1, 2, 2), Record(1)), lang::ThrownException) << "a 0 by 0 grid takes nothing";

    WriteText(PartitionFile(), "[{\"x\": 0, \"z\": ");
    try {
        grid.Load(kTown);
        FAIL() << "a damaged file loads";
    } catch (const lang::ThrownException& e) {
        EXPECT_NE(N(e.Object()->Message()).find("town_Partition.json.txt"), std::string::npos) << N(e.Object()->Message());
    }
}

// Save writes the non-empty chunks column by column with the records grouped by path; python
// reads the file, and the grid loads it back with the same chunks and records.
TEST_F(GridFilesTest, SaveWritesChunksByColumnAndLoadsBack)
{
    if (!HasTool("python3"))
        GTEST_SKIP() << "python3 missing";
    PartitionSystem grid;
    grid.AddBounds(Box(5, 9, 6, 10), Record(1, TileType::TILE, u"A", { 5, 0, 9 }));
    grid.AddBounds(Box(1, 1, 2, 2), Record(2, TileType::TILE, u"B", { 1, 0, 1 }));
    grid.AddBounds(Box(1, 1, 6, 2), Record(3, TileType::TILE, u"A", { 1, 0, 1 })); // columns 0, 1
    grid.AddBounds(Box(1, 1, 2, 2), Record(4, TileType::TILE, u"B", { 1, 0, 1 }));
    grid.AddBounds(Box(1, 1, 2, 2), Record(5, TileType::TILEDOOR, u"D", { 1, 0, 1 }));
    grid.Save(kTown);

    const auto out = RunPython(Root(), R"PY(
import json, sys
for c in json.load(open(sys.argv[1])):
    groups = lambda key: ";".join(g["path"] + ":" + ",".join(o["num"] for o in g["objects"]) for g in c[key])
    print(c["x"], c["z"], c["downLeft"]["x"], c["upRight"]["z"], groups("containsForSimpleTilesByType"), groups("containsForOtherTilesByType"))
)PY", Quoted(PartitionFile()));
    ASSERT_TRUE(out);
    EXPECT_EQ(*out, "0 0 0.0 4.0 B:2,4;A:3 D:5\n"
                    "1 0 4.0 4.0 A:3 \n"
                    "1 2 4.0 12.0 A:1 \n");

    PartitionSystem back;
    back.Load(kTown);
    EXPECT_EQ(back.numberOfXChunks, 2);
    EXPECT_EQ(back.numberOfZChunks, 3);
    std::vector<std::string> cells;
    back.ForEachChunk([&](const VellBoundsContainerRef& c) {
        std::string text = std::to_string(c->x) + "," + std::to_string(c->z) + ":";
        for (const auto& r : c->containsForSimpleTiles)
            text += std::to_string(r->tileNumber) + N(r->path.value_or(u"")) + " ";
        for (const auto& r : c->containsForOtherTiles)
            text += "o" + std::to_string(r->tileNumber) + N(r->path.value_or(u"")) + " ";
        cells.push_back(text);
    });
    EXPECT_EQ(cells, (std::vector<std::string> { "0,0:2B 4B 3A o5D ", "1,0:3A ", "1,2:1A " }));
}

TEST_F(GridFilesTest, TheTileBoundsTableAndItsEdits)
{
    EXPECT_EQ(JSONTileBoundDefinition(2.5f).bounds, VellBounds({ -2.5f, 0, -2.5f }, { 2.5f, 0, 2.5f }));
    JSONTileBoundDefinition::InsertOrOverrideTileBound({ u"a", u"Tiles/A", Box(0, 0, 1, 1) });
    JSONTileBoundDefinition::InsertOrOverrideTileBound({ u"b", u"Tiles/B", Box(0, 0, 2, 2) });
    JSONTileBoundDefinition::InsertOrOverrideTileBound({ u"a2", u"Tiles/A", Box(0, 0, 3, 3) });
    ASSERT_TRUE(fs::exists(BoundsFile()));
    auto table = JSONTileBoundDefinition::LoadTileBoundsDefinitions();
    ASSERT_EQ(table.size(), 2U);
    EXPECT_EQ(table[0].path, u"Tiles/B");
    EXPECT_EQ(table[1].name, u"a2") << "the override moves to the end";
    JSONTileBoundDefinition::RemoveTileBound(u"Tiles/Z"); // nothing removed, still written
    JSONTileBoundDefinition::RemoveTileBound(u"Tiles/B");
    table = JSONTileBoundDefinition::LoadTileBoundsDefinitions();
    ASSERT_EQ(table.size(), 1U);
    EXPECT_EQ(ReadBytes(BoundsFile()), Bytes(R"([{"path":"Tiles/A","name":"a2","bounds":{"downLeft":{"x":0.0,"y":0.0,"z":0.0},"upRight":{"x":3.0,"y":0.0,"z":3.0}}}])"));

    // A later row of the same path wins in the dictionary; the grid reads the table when made.
    JSONTileBoundDefinition::SaveTileBoundsDefinitions({ { u"x", u"Tiles/X", Box(0, 0, 1, 1) }, { u"y", u"Tiles/X", Box(0, 0, 5, 5) } });
    PartitionSystem grid;
    EXPECT_EQ(grid.tilesBounds.size(), 2U);
    EXPECT_EQ(grid.GetBoundForObjectWithPath(u"Tiles/X").name, u"y");
    EXPECT_THROW(grid.GetBoundForObjectWithPath(u"Tiles/None"), lang::ThrownException);
}

TEST_F(GridFilesTest, DynamicBoundsReEntryAndTheChunkLog)
{
    PartitionSystem grid;
    const auto sound = Record(9, TileType::TILEAMBIENTSOUND, u"S", { 10, 0, 10 });
    grid.AddBounds(Box(9, 9, 11, 11), sound); // chunks (2, 2)
    {
        platform::LogCapture capture;
        grid.ModifyTileExtendInPartitionSystemForDynamicBoundTiles(8, { 10, 0, 10 }, 1, Box(-6, -6, 6, 6));
        EXPECT_EQ(capture.Texts(), (std::vector<std::string> { "fullObject not found, aborting ModifyTileExtendInPartitionSystemForDynamicBoundTiles" }));
        EXPECT_EQ(grid.bounds.ChunkCount(), 1U);
    }
    // Removed around the position by the old extent, entered with the new box moved there.
    grid.ModifyTileExtendInPartitionSystemForDynamicBoundTiles(9, { 10, 0, 10 }, 1, Box(-6, -6, 6, 6));
    std::vector<std::pair<int32_t, int32_t>> cells;
    grid.ForEachChunk([&](const VellBoundsContainerRef& c) {
        EXPECT_EQ(c->containsForOtherTiles, (std::vector<PartitionRecordRef> { sound }));
        cells.emplace_back(c->x, c->z);
    });
    EXPECT_EQ(cells.size(), 16U); // 4..16 on both axes: locations 1 to 5, i from 1 while i < 5
    EXPECT_EQ(cells.front(), (std::pair<int32_t, int32_t> { 1, 1 }));
    EXPECT_EQ(cells.back(), (std::pair<int32_t, int32_t> { 4, 4 }));

    platform::LogCapture capture;
    grid.GetVellBoundsContainersAt({ 10, 0, 10 })->Log();
    const auto lines = capture.Texts();
    ASSERT_EQ(lines.size(), 5U);
    EXPECT_EQ(lines[0], "----------------------VellBoundsContainer at= 2-2");
    EXPECT_EQ(lines[1], "--containsForSimpleTiles");
    EXPECT_EQ(lines[2], "--containsForOtherTiles");
    EXPECT_EQ(lines[3].substr(0, 2), "9-");
    EXPECT_EQ(lines[4], "----------------------");
}

} // namespace
} // namespace bounding_tests
