// The sample level's archive, as the build step wrote it, read the way a played map is: the
// archive into the in-memory file table, then every map file through the world file readers.
// An independent python3 check lists the archive's entries and compares them, byte for byte,
// with the files the build step wrote beside it.
#include "tests/worldfiles/WorldFilesTestSupport.h"
#include "worldfiles/PartitionFileChunk.h"
#include "worldfiles/Vell3DEditorCategoriesManager.h"
#include "worldfiles/VellEditorLayer.h"
#include "worldfiles/VellEditorMapName.h"
#include "worldfiles/VellEditorMapSettings.h"
#include "worldfiles/VellEditorObjectGroup.h"
#include "worldfiles/VellTileCategoryInfos.h"
#include "worldfiles/files/DirUtils.h"
#include "worldfiles/files/Vell3DMapFileUtils.h"
#include "platform/io/FileBytes.h"

#include <map>

using namespace worldfiles_tests;
using worldfiles::TileType;
using worldfiles::Vell3DMapFileUtils;

namespace {

// The macros fix both paths when the tests are built, so the build step has to run first. The
// archive is what the fixture reads; the folder holds the loose files that the python check
// compares it with.
const fs::path kArchive = MORVANE_SAMPLE_LEVEL_ARCHIVE;
const fs::path kFiles = MORVANE_SAMPLE_LEVEL_FILES;

// Entry names in archive order, and every entry equal to the build's copy of that file.
const char* const kEntryCheck = R"(
import os, sys, zipfile
archive, files = sys.argv[1], sys.argv[2]
expected = ["sampletown-omap_main.json.txt", "sampletown-omap_info.json.txt", "sampletown-omap_layers.json.txt",
            "sampletown-omap_VellInfos.json.txt", "sampletown-omap_Partition.json.txt", "tileBounds.json.txt",
            "uteCategoriesInfos.json.txt"]
with zipfile.ZipFile(archive) as z:
    assert z.testzip() is None, "a damaged entry"
    names = z.namelist()
    assert names == expected, names
    for info in z.infolist():
        assert info.compress_type == zipfile.ZIP_DEFLATED, info.filename
        with open(os.path.join(files, info.filename), "rb") as f:
            assert z.read(info) == f.read(), info.filename
assert sorted(os.listdir(files)) == sorted(expected), os.listdir(files)
print("ok")
)";

// Each test starts with the archive read afresh. The readers find it through static state, which
// is why the test bodies pass only a map name or a file name and never the archive itself.
class SampleLevelTest : public WorldFilesTest {
protected:
    void SetUp() override
    {
        WorldFilesTest::SetUp();
        // The manager is used through static calls, so a category table from an earlier test in
        // the same process could still be there. It is dropped both before and after each test.
        worldfiles::Vell3DEditorCategoriesManager::UnLoad();
        auto bytes = platform::TryReadFileBytes(kArchive);
        // A fatal failure in SetUp makes the test framework skip the test body, so no reader runs
        // without the archive. It also guards the dereference of the optional below.
        ASSERT_TRUE(bytes) << kArchive;
        // The bytes are moved out here, so the buffer must not be used again in this method.
        CompressLevels::ReadMap(u"sampletown-omap", std::move(*bytes));
        CompressLevels::LOADMAPTOZIPHACKFORALLMAPFILES = true;
        baselib::ResourcesSystem::USELEVELCONTENT = false;
    }
    void TearDown() override
    {
        // The reverse of the set-up order: the category table goes while the base fixture is still
        // in place.
        worldfiles::Vell3DEditorCategoriesManager::UnLoad();
        WorldFilesTest::TearDown();
    }
    // The name has to match the one given to ReadMap and the prefix of the archive's entry names.
    // The second argument, the path, stays null.
    static worldfiles::VellEditorMapExteriorName Map() { return worldfiles::VellEditorMapExteriorName(u"sampletown-omap", std::nullopt); }
};

} // namespace

TEST_F(SampleLevelTest, ArchiveEntriesAreTheBuildOutputs)
{
    if (!HasTool("python3"))
        GTEST_SKIP() << "python3 missing";
    // The script prints "ok" after its last assertion, so a failed assertion leaves the output
    // without it. Both the archive and the folder are checked for extra names, not just for
    // missing ones.
    EXPECT_EQ(RunPython(Root(), kEntryCheck, Quoted(kArchive) + " " + Quoted(kFiles)), "ok\n");
}

// The groups, the chunk grid and the tile records tell one consistent map of 32 x 32 chunks.
TEST_F(SampleLevelTest, MapFilesLoadThroughTheReaders)
{
    // Created ahead of the first load, so that the two checks at the end of the test cover the
    // messages of every load in between.
    platform::LogCapture capture;
    const auto groups = worldfiles::VellEditorObjectGroup::LoadVellEditorObjectGroups(Vell3DMapFileUtils::GetMapMainJSON(Map()));
    ASSERT_EQ(groups.size(), 4U);
    // The map's main file is the reference here: tile number to kind. The chunks and the tile
    // records further down are checked against it.
    std::map<int32_t, TileType> kindOf;
    std::map<std::string, TileType> groupKind;
    for (const auto& g : groups) {
        ASSERT_TRUE(g.path);
        EXPECT_EQ(g.countInWholeScene, static_cast<int32_t>(g.objects.size()));
        groupKind[N(*g.path)] = g.tileType;
        for (const auto& o : g.objects) {
            // The insertion reports false for a number already present, so this fails when two
            // placed objects share a tile number, in one group or across groups.
            EXPECT_TRUE(kindOf.emplace(o.tileNumber, g.tileType).second) << o.tileNumber;
            EXPECT_GE(o.position.x, 0.0f);
            // 124 is where the last chunk column begins (31 * 4), so no object's origin lies in
            // that column.
            EXPECT_LT(o.position.x, 124.0f);
        }
    }
    EXPECT_GT(kindOf.size(), 1000U);
    EXPECT_LT(kindOf.size(), 1200U);
    const std::string tiles = "Assets/Levels/ResourcesAssetBundle/Export/TilesSystem/Tiles/";
    EXPECT_EQ(groupKind[tiles + "X_SOL_01.prefab"], TileType::TILE);
    EXPECT_EQ(groupKind[tiles + "X_SOL_02.prefab"], TileType::TILE);
    EXPECT_EQ(groupKind[tiles + "X_TREES_01.prefab"], TileType::TILETREE);
    EXPECT_EQ(groupKind[tiles + "X_SPAWN_01.prefab"], TileType::TILESPAWN);

    const auto settings = worldfiles::VellEditorMapSettings::LoadVellEditorMapSettings(Vell3DMapFileUtils::GetMapInfosJSON(Map()));
    EXPECT_FLOAT_EQ(settings.mapCenter.x, 6.0f);
    EXPECT_FLOAT_EQ(settings.mapCenter.z, 6.0f);
    EXPECT_FLOAT_EQ(settings.mostRight, 122.0f);
    EXPECT_EQ(worldfiles::VellEditorLayer::LoadVellEditorLayer(Vell3DMapFileUtils::GetMapLayersJSON(Map())).size(), 3U);

    const auto chunks = VellFileUtilities::LoadJSON<std::vector<worldfiles::PartitionFileChunk>>(
        Vell3DMapFileUtils::GetMapPartitionJSON(Map()), nullptr, true);
    ASSERT_TRUE(chunks);
    EXPECT_EQ(chunks->size(), 32U * 32U);
    // The count of 1024 would also fit a grid of 16 x 64. The largest x and z, both 31, settle the
    // shape.
    int32_t maxX = 0, maxZ = 0;
    std::map<int32_t, int> chunksOf;
    for (const auto& c : *chunks) {
        maxX = std::max(maxX, c.x);
        maxZ = std::max(maxZ, c.z);
        // Chunks are 4 units wide and their bounds follow from their indices: chunk 31 starts at x
        // = 124, and its upper z edge is at 4 * 32 = 128.
        EXPECT_FLOAT_EQ(c.downLeft.x, 4.0f * static_cast<float>(c.x));
        EXPECT_FLOAT_EQ(c.upRight.z, 4.0f * static_cast<float>(c.z + 1));
        // Both lists get the same checks. The address of the list tells below which one is being
        // read: plain TILE objects belong in the first, all other kinds in the second.
        for (const auto* list : { &c.containsForSimpleTilesByType, &c.containsForOtherTilesByType })
            for (const auto& g : *list)
                for (const auto& o : g.objects) {
                    // The lookup must come before the square brackets on the next line, which
                    // would insert an unknown number into kindOf and so spoil the size comparison
                    // after the loop.
                    ASSERT_TRUE(kindOf.count(o.tileNumber)) << o.tileNumber;
                    EXPECT_EQ(o.tileType, kindOf[o.tileNumber]);
                    EXPECT_EQ(list == &c.containsForSimpleTilesByType, o.tileType == TileType::TILE);
                    ++chunksOf[o.tileNumber];
                }
    }
    EXPECT_EQ(maxX, 31);
    EXPECT_EQ(maxZ, 31);
    // Each number counted was found in kindOf, so equal sizes mean that every placed object is
    // entered in at least one chunk.
    EXPECT_EQ(chunksOf.size(), kindOf.size());
    // An 8 x 8 ground at (4, 0, 4) spans 0..8: the grid's rule enters it into 3 x 3 chunks.
    EXPECT_EQ(chunksOf[1], 9);

    std::optional<worldfiles::JsonNode> records;
    bool loaded = false;
    VellFileUtilities::LoadJSON(Vell3DMapFileUtils::GetMapVellInfosJSON(Map()), records, loaded, true);
    ASSERT_TRUE(loaded && records);
    const auto array = records->Member("Array");
    ASSERT_TRUE(array && array->IsArray());
    ASSERT_EQ(array->Count(), 2U);
    for (size_t i = 0; i < array->Count(); ++i) {
        const auto entry = array->At(i);
        // An array element is an object with a single member, whose name is the tile number as
        // text and whose value is the record.
        ASSERT_EQ(entry.Keys().size(), 1U);
        // A name that is not a number makes std::stoi throw, which fails the test as well.
        EXPECT_EQ(kindOf[std::stoi(entry.Keys()[0])], TileType::TILESPAWN);
        const auto record = entry.Member(entry.Keys()[0]);
        EXPECT_EQ(N(*record->Member("type")->AsText()), "TILESPAWN");
        EXPECT_TRUE(record->Member("properties")->Member("TileNameParameters")->Member("Name"));
    }

    std::optional<worldfiles::JsonNode> bounds;
    VellFileUtilities::LoadJSON(worldfiles::DirUtils::TilesBounds(), bounds, loaded, false);
    // bounds starts out empty, so requiring it shows that this load delivered a value, whatever
    // the flag held from the load before.
    ASSERT_TRUE(loaded && bounds);
    EXPECT_EQ(bounds->Count(), 4U);
    EXPECT_TRUE(capture.Texts(platform::LogType::Error).empty());
    EXPECT_TRUE(capture.Texts(platform::LogType::Exception).empty());
}

// The archive's category table is the default table row for row, so no lookup of the map's
// tags creates a row (which would write a table into the working folder).
TEST_F(SampleLevelTest, CategoryTableIsTheDefaultTable)
{
    const auto rows = worldfiles::VellTileCategoryInfos::LoadVellTileCategoriesInfos();
    ASSERT_EQ(rows.size(), 26U);
    worldfiles::Vell3DEditorCategoriesManager::GenerateFinalAcceptedCategoriesOnTopAndUnder(rows);
    // Comparing the written texts covers each serialized member and the order of the rows in one
    // expectation.
    EXPECT_EQ(VellFileUtilities::SerializeObject(rows),
        VellFileUtilities::SerializeObject(worldfiles::Vell3DEditorCategoriesManager::GetDefaultCategories()));
    for (const char16_t* name : { u"X_SOL_01", u"X_SOL_02", u"X_TREES_01", u"X_SPAWN_01" })
        EXPECT_TRUE(worldfiles::Vell3DEditorCategoriesManager::GetCategoryByCategoryTilePath(name)) << N(name);
    // Has to stay after the lookups above, since a table written by one of them would show up here
    // as a file.
    EXPECT_EQ(AllFiles(), std::set<std::string> {});
}
