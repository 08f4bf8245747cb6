#include "tests/worldfiles/WorldFilesTestSupport.h"
#include "worldfiles/PartitionFileChunk.h"
#include "worldfiles/Vell3DEditorCategoriesManager.h"
#include "worldfiles/files/Vell3DEditorParameters.h"

#include <unistd.h>

using namespace worldfiles_tests;
using worldfiles::Vell3DEditorCategoriesManager;
using worldfiles::VellTileCategoryInfos;
using Manager = Vell3DEditorCategoriesManager;

namespace {

class CategoryTableTest : public WorldFilesTest {
protected:
    void SetUp() override
    {
        WorldFilesTest::SetUp();
        Manager::ResetForTests();
    }
    void TearDown() override
    {
        Manager::ResetForTests();
        WorldFilesTest::TearDown();
    }
    // Where relative reads and writes of the categories file go.
    fs::path CategoriesFile() const { return Data() / "Levels/ResourcesAssetBundle/Export/VellTileEditorInternal/uteCategoriesInfos.json.txt"; }
    static std::vector<std::string> NamesOf(const worldfiles::CategoryNameList& list)
    {
        std::vector<std::string> names;
        if (list)
            for (const auto& n : *list)
                names.push_back(n ? N(*n) : "<none>");
        return names;
    }
};

// The default table as the Part's two tables give it, transcribed on its own, with the accept
// lists computed by an independent model; compared member by member with the written file.
const char* const kDefaultTableCheck = R"PY(
import json, sys
rows = [
 # name, tags, accept, restriction, int, ext, flags, force, cast, phys, async, resAsync, graph, queue, kind, noColl
 ("Patterns", None, 1, None, 1, 1, "first pattern", None, 1, 0, 0, 0, 0, 0, 0, 0),
 ("Scene", ["SCENE_"], 1, None, 1, 1, "hidden scene", None, 0, 0, 0, 0, 0, 0, 0, 0),
 ("Spawns", ["SPAWN_"], 0, None, 1, 1, "first", None, 0, 0, 0, 0, 0, 0, 0, 0),
 ("Effects", ["EFFECTS_"], 0, None, 1, 1, "first", None, 0, 0, 1, 1, 0, 0, 0, 0),
 ("Houses", ["House_", "Parc_"], 0, None, 0, 1, "", None, 1, 0, 1, 1, 0, -1, 5, 0),
 ("Walls", ["WALL_"], 0, ("under", "Grounds"), 1, 0, "", None, 1, 1, 1, 0, 1, 1, 0, 0),
 ("Grounds", ["SOL_"], 1, ("underNot", "Grounds"), 1, 1, "", None, 0, 1, 1, 0, 1, 1, 0, 0),
 ("Doors", ["DOOR_"], 0, ("under", "Grounds"), 1, 0, "", None, 1, 0, 1, 0, 0, -1, 2, 0),
 ("Wall Decoration", ["DECOWALL_"], 0, None, 1, 0, "", None, 1, 1, 1, 0, 0, 0, 0, 0),
 ("Furnitures", ["FURNITURE_"], 1, ("topNot", "Grounds"), 1, 0, "", None, 1, 1, 1, 0, 0, 0, 0, 0),
 ("Stairs", ["STAIRS_"], 1, None, 1, 0, "", None, 1, 1, 1, 1, 1, 0, 0, 0),
 ("Carpets", ["TAPIS_"], 1, None, 1, 0, "", None, 0, 1, 1, 1, 1, 1, 0, 0),
 ("Bushes", ["BUSH_"], 0, None, 0, 1, "", "Vegetation", 1, 0, 1, 1, 0, 0, 0, 0),
 ("Flowers", ["FLOWER_"], 0, None, 0, 1, "", "Vegetation", 1, 0, 1, 1, 0, 0, 12, 0),
 ("Trees", ["TREES_"], 0, None, 0, 1, "", "Vegetation", 1, 0, 1, 1, 0, 0, 13, 0),
 ("Grounds", ["BEACH_", "CONCRET_", "GRAVEL_"], 1, None, 0, 1, "", None, 0, 1, 1, 1, 0, 1, 0, 0),
 ("Roads", ["ROAD_", "SIDEWALK_"], 1, None, 0, 1, "", None, 0, 1, 1, 1, 0, 1, 0, 0),
 ("Water", ["WATER_"], 1, None, 0, 1, "", None, 0, 1, 1, 1, 0, 0, 0, 0),
 ("Statues", ["STATUE_"], 1, None, 0, 1, "", None, 1, 1, 1, 1, 0, 1, 0, 0),
 ("Fountains", ["FOUNTAIN_"], 1, None, 0, 1, "", None, 1, 1, 1, 1, 0, 1, 0, 0),
 ("City Objects", ["CityObjects_"], 1, None, 0, 1, "", None, 1, 1, 1, 1, 0, 1, 0, 0),
 ("Fence", ["FENCE_"], 1, None, 0, 1, "", None, 1, 1, 1, 1, 0, 1, 0, 0),
 ("Pontoon", ["PONTOON_"], 1, None, 0, 1, "", None, 1, 1, 1, 1, 0, 1, 0, 0),
 ("Grounds Ext", ["GROUND_"], 1, ("underNot", "Grounds Ext"), 1, 1, "", None, 0, 1, 1, 0, 0, 1, 0, 0),
 ("Decals", ["DECALS_"], 0, None, 1, 1, "", None, 0, 1, 1, 0, 0, 1, 0, 1),
 ("Rigidbody", ["RIGIDBODY_"], 0, None, 1, 1, "", None, 1, 0, 1, 0, 0, 0, 15, 0),
]
names = [r[0] for r in rows]
expected = []
for (name, tags, accept, restriction, inte, ext, flags, force, cast, phys, asyn, res, graph, queue, kind, nocoll) in rows:
    kind_of = restriction[0] if restriction else None
    one = [restriction[1]] if restriction else None
    row = {
        "name": name, "forceCategory": force, "meshTags": tags, "acceptOtherTilesOnIt": bool(accept),
        "onlyAcceptifCategoryOnTopIsDifferentFrom": one if kind_of == "topNot" else None,
        "onlyAcceptifCategoryOnTopIs": None,
        "onlyAcceptIfCategoryUnderIs": one if kind_of == "under" else None,
        "onlyAcceptIfCategoryUnderIsDifferentFrom": one if kind_of == "underNot" else None,
        "forInteriors": bool(inte), "forExteriors": bool(ext),
        "hiddenFromTileBrowser": "hidden" in flags, "firstInTileBrowser": "first" in flags,
        "sceneCategory": "scene" in flags, "patternCategory": "pattern" in flags,
        "castShadows": bool(cast), "canBeBatchedPhysic": bool(phys), "loadASync": bool(asyn),
        "loadRessourcesASync": bool(res), "renderQueue": queue, "forceTileType": kind,
        "canBeBatchedGraphics": bool(graph), "editorNoCollision": nocoll,
    }
    top = []
    if row["acceptOtherTilesOnIt"]:
        top = list(row["onlyAcceptifCategoryOnTopIs"] or names)
        for n in row["onlyAcceptifCategoryOnTopIsDifferentFrom"] or []:
            if n in top: top.remove(n)
    under = list(row["onlyAcceptIfCategoryUnderIs"] or names)
    for n in row["onlyAcceptIfCategoryUnderIsDifferentFrom"] or []:
        if n in under: under.remove(n)
    row["finalAcceptedCategoriesOnTop"] = top
    row["finalAcceptedCategoriesUnder"] = under
    expected.append(row)
got = json.load(open(sys.argv[1], encoding="utf-8"))
assert len(got) == 26, len(got)
for i, (g, e) in enumerate(zip(got, expected)):
    assert g == e, (i + 1, {k: (g.get(k), e.get(k)) for k in set(g) | set(e) if g.get(k) != e.get(k)})
print("ok")
)PY";

} // namespace

// An empty table: the first lookup builds the 26 default rows, writes them where relative
// reads look (the app's data folder) and reads them back the same.
TEST_F(CategoryTableTest, TheDefaultTableIsWrittenAndReadsAsTheTableGivesIt)
{
    if (!HasTool("python3"))
        GTEST_SKIP() << "python3 missing";
    WriteText(CategoriesFile(), "[]");
    const auto grounds = Manager::GetCategoryByCategoryName(u"Grounds");
    ASSERT_TRUE(grounds);
    EXPECT_EQ(NamesOf(grounds->meshTags), (std::vector<std::string> { "SOL_" }));
    ASSERT_EQ(Manager::categories.size(), 26U);
    EXPECT_EQ(RunPython(Root(), kDefaultTableCheck, Quoted(CategoriesFile())), "ok\n");

    // The file reads back as the same rows.
    const auto back = VellTileCategoryInfos::LoadVellTileCategoriesInfos();
    ASSERT_EQ(back.size(), 26U);
    EXPECT_EQ(VellFileUtilities::SerializeObject(back), VellFileUtilities::SerializeObject(Manager::GetDefaultCategories()));
    // Row 7's under list is every name but the first "Grounds": the second one stays.
    const auto under = NamesOf(grounds->finalAcceptedCategoriesUnder);
    EXPECT_EQ(under.size(), 25U);
    EXPECT_EQ(std::count(under.begin(), under.end(), "Grounds"), 1);
    EXPECT_EQ(under[5], "Walls"); // "Grounds" of row 7 is gone from between Walls and Doors
    EXPECT_EQ(under[6], "Doors");
}

TEST_F(CategoryTableTest, TagsAndDisplayedNames)
{
    const std::vector<std::tuple<std::u16string, std::u16string, bool>> tags = {
        // name, tag, warns
        { u"A/B/X_WALL_01", u"WALL_", false },
        { u"X_WALL_01.prefab", u"WALL_", false },
        { u"Tiles/X_.prefab", u"_", false },
        { u"X_SOL", u"SOL_", false },
        { u"Statue", u"Statue", true },
        { u"A_B/Statue.prefab", u"Statue", true },
    };
    for (const auto& [name, tag, warns] : tags) {
        platform::LogCapture capture;
        EXPECT_EQ(Manager::GetCategoryFromName(name), tag) << N(name);
        EXPECT_EQ(capture.Texts(platform::LogType::Warning).size(), warns ? 1U : 0U) << N(name);
    }
    platform::LogCapture capture;
    Manager::GetCategoryFromName(u"Statue");
    EXPECT_EQ(capture.Texts(), (std::vector<std::string> { "GetCategoryFromName object name =Statue is incorrect, forcing to =Statue" }));

    const std::vector<std::tuple<std::u16string, std::u16string, bool>> shown = {
        { u"X_WALL_Brick_01", u"Brick_01", false },
        { u"X_WALL_BrickDummy_Dummy01", u"Brick_01", false },
        { u"Plain", u"Plain", true },
        { u"Tiles/X_WALL.prefab", u"X_WALL", true },
    };
    for (const auto& [name, text, warns] : shown) {
        platform::LogCapture lines;
        EXPECT_EQ(Manager::GetDisplayedNameFromName(name), text) << N(name);
        EXPECT_EQ(lines.Texts(platform::LogType::Warning).size(), warns ? 1U : 0U) << N(name);
    }
}

// A tag no table knows makes a row once; the table file is rewritten in the app's data folder
// and never in the process's current folder.
TEST_F(CategoryTableTest, AnUnknownTagAddsOneRowWrittenToTheDataFolder)
{
    const fs::path elsewhere = Root() / "cwd";
    fs::create_directories(elsewhere);
    const fs::path before = fs::current_path();
    fs::current_path(elsewhere);
    std::shared_ptr<VellTileCategoryInfos> row;
    {
        platform::LogCapture capture;
        row = Manager::GetCategoryByNameAndCreateIfNotExists(u"Tiles/X_MARBLE_01.prefab");
        EXPECT_EQ(capture.Texts(platform::LogType::Warning),
                  (std::vector<std::string> { "CATEGORY :MARBLE_ from object name=Tiles/X_MARBLE_01.prefab doesnt exists !! creating" }));
    }
    fs::current_path(before);
    ASSERT_TRUE(row);
    EXPECT_EQ(N(*row->name), "MARBLE");
    EXPECT_EQ(NamesOf(row->meshTags), (std::vector<std::string> { "MARBLE_" }));
    EXPECT_TRUE(row->acceptOtherTilesOnIt && row->forInteriors && row->forExteriors && row->castShadows && row->loadASync && row->loadRessourcesASync);
    EXPECT_FALSE(row->canBeBatchedPhysic || row->canBeBatchedGraphics || row->sceneCategory);
    EXPECT_EQ(Manager::categories.size(), 27U);
    EXPECT_TRUE(fs::is_empty(elsewhere));
    // The written file holds the new row last, with every row's lists computed again.
    const auto written = VellTileCategoryInfos::LoadVellTileCategoriesInfos();
    ASSERT_EQ(written.size(), 27U);
    EXPECT_EQ(N(*written.back()->name), "MARBLE");
    EXPECT_EQ(NamesOf(written[10]->finalAcceptedCategoriesOnTop).back(), "MARBLE"); // Stairs accepts every row

    // The next ask finds the row (the same one) without a warning; a tag of the default
    // table missing from a file is taken from the default table.
    platform::LogCapture capture;
    EXPECT_EQ(Manager::GetCategoryByNameAndCreateIfNotExists(u"X_MARBLE_02"), row);
    EXPECT_TRUE(capture.Texts(platform::LogType::Warning).empty());
    EXPECT_EQ(Manager::GetCategoryByCategoryTilePath(u"a/X_MARBLE_9.prefab"), row);
    // A path whose tag no row holds gives none and creates nothing.
    EXPECT_FALSE(Manager::GetCategoryByCategoryTilePath(u"a/X_GLASS_9.prefab"));
    EXPECT_EQ(Manager::categories.size(), 27U);
}

TEST_F(CategoryTableTest, ATableFromTheFileTakesDefaultRowsOnlyWhenAsked)
{
    WriteText(CategoriesFile(), R"([{"name":"Walls","meshTags":["WALL_"],"acceptOtherTilesOnIt":false,
        "onlyAcceptifCategoryOnTopIs":["Walls"],"loadASync":false,"extra":1}, null])");
    auto walls = Manager::GetCategoryByCategoryTilePath(u"X_WALL_1");
    ASSERT_TRUE(walls);
    EXPECT_FALSE(walls->loadASync);
    // Accepting nothing on it keeps an empty on-top list, even with a list to take.
    EXPECT_EQ(NamesOf(walls->finalAcceptedCategoriesOnTop), std::vector<std::string> {});
    EXPECT_EQ(NamesOf(walls->finalAcceptedCategoriesUnder), (std::vector<std::string> { "Walls" }));
    EXPECT_EQ(Manager::categories.size(), 1U); // the null entry is no row

    // A placed object holds the table's row itself.
    worldfiles::VellEditorFullObjectForPartition placed;
    placed.category = walls;
    // A default tag the file lacks comes from the default table, with its own values.
    platform::LogCapture capture;
    const auto doors = Manager::GetCategoryByCategoryName(u"Doors");
    EXPECT_EQ(capture.Texts(), (std::vector<std::string> { "category with name =Doors not found, creating one",
                                                            "GetCategoryFromName object name =Doors is incorrect, forcing to =Doors",
                                                            "CATEGORY :Doors from object name=Doors doesnt exists !! creating" }));
    ASSERT_TRUE(doors);
    EXPECT_EQ(Manager::GetCategoryByNameAndCreateIfNotExists(u"X_DOOR_01")->forceTileType, worldfiles::TileType::TILEDOOR);
    EXPECT_EQ(Manager::categories.size(), 3U);
    // The placed object sees the lists computed again for the grown table.
    EXPECT_EQ(placed.category, Manager::categories[0]);
    EXPECT_EQ(NamesOf(placed.category->finalAcceptedCategoriesUnder), (std::vector<std::string> { "Walls", "Doors", "Doors" }));

    // UnLoad reads the file again.
    WriteText(CategoriesFile(), R"([{"name":"Other","meshTags":["WALL_"]}])");
    Manager::UnLoad();
    EXPECT_EQ(N(*Manager::GetCategoryByCategoryTilePath(u"X_WALL_1")->name), "Other");
}

TEST_F(CategoryTableTest, ACategoriesFileThatIsNotJsonFailsEveryLookupUntilReplaced)
{
    WriteText(CategoriesFile(), "[{\"name\":");
    for (int i = 0; i < 2; ++i) {
        try {
            Manager::GetCategoryByCategoryTilePath(u"X_WALL_1");
            ADD_FAILURE() << "no failure";
        } catch (const lang::ThrownException& e) {
            EXPECT_EQ(N(e.Object()->Message()).rfind(N(worldfiles::Vell3DEditorParameters::uteCategoriesInfosJSON()) + ".txt: ", 0), 0U)
                << N(e.Object()->Message());
        }
        EXPECT_FALSE(Manager::loaded);
    }
    EXPECT_EQ(ReadBytes(CategoriesFile()), Bytes("[{\"name\":")); // nothing was written over it
    WriteText(CategoriesFile(), "");
    EXPECT_TRUE(Manager::GetCategoryByCategoryTilePath(u"X_WALL_1"));
    EXPECT_EQ(Manager::categories.size(), 26U);

    // DefaultInit writes the default table whatever the file held.
    WriteText(CategoriesFile(), R"([{"name":"Only"}])");
    Manager::DefaultInit();
    EXPECT_EQ(VellTileCategoryInfos::LoadVellTileCategoriesInfos().size(), 26U);
}

// While the level content is off, the categories file is a map file: the archive's copy is
// read, and a created row is still written to the data folder.
TEST_F(CategoryTableTest, TheArchivesCategoriesFileIsReadWhileTheLevelContentIsOff)
{
    CompressLevels::LOADMAPTOZIPHACKFORALLMAPFILES = true;
    baselib::ResourcesSystem::USELEVELCONTENT = false;
    CompressLevels::loadedFromZip.Set(u"uteCategoriesInfos.json.txt", Bytes(R"([{"name":"Zipped","meshTags":["WALL_"]}])"));
    EXPECT_EQ(N(*Manager::GetCategoryByCategoryTilePath(u"X_WALL_1")->name), "Zipped");
    EXPECT_FALSE(fs::exists(CategoriesFile()));
    Manager::GetCategoryByNameAndCreateIfNotExists(u"X_SOL_1");
    EXPECT_TRUE(fs::exists(CategoriesFile()));
}

// A file of more rows than the limit is refused with an error naming it: the default table
// serves instead, and the file is never written over, not even for a row the table lacks. A
// file of exactly the limit is read.
TEST_F(CategoryTableTest, AFileBeyondTheRowLimitIsRefusedForTheDefaultTable)
{
    const std::string file = N(worldfiles::Vell3DEditorParameters::uteCategoriesInfosJSON()) + ".txt";
    const std::string four = R"(// four rows
        [{"name":"A","meshTags":["WALL_"]},{"name":"B, [x]"},{"name":"C","meshTags":[]},{}])";
    WriteText(CategoriesFile(), four);
    Manager::maxRows = 3;
    {
        platform::LogCapture capture;
        const auto walls = Manager::GetCategoryByCategoryTilePath(u"X_WALL_1");
        ASSERT_TRUE(walls);
        EXPECT_EQ(N(*walls->name), "Walls");
        EXPECT_EQ(NamesOf(walls->finalAcceptedCategoriesUnder), (std::vector<std::string> { "Grounds" }));
        EXPECT_EQ(Manager::categories.size(), 26U);
        EXPECT_EQ(capture.Texts(platform::LogType::Error),
                  (std::vector<std::string> { "The categories file " + file + " holds 4 rows, more than 3: the default table is used instead." }));
    }
    // The default table is not limited; a full table makes the row for its lookup only.
    {
        platform::LogCapture capture;
        const auto marble = Manager::GetCategoryByNameAndCreateIfNotExists(u"X_MARBLE_1");
        ASSERT_TRUE(marble);
        EXPECT_EQ(N(*marble->name), "MARBLE");
        EXPECT_EQ(NamesOf(marble->finalAcceptedCategoriesUnder).size(), 27U);
        EXPECT_EQ(capture.Texts(platform::LogType::Error),
                  (std::vector<std::string> { "The category table of " + file + " is full (26 rows): the row of MARBLE_ is not added." }));
    }
    EXPECT_EQ(Manager::categories.size(), 26U);
    EXPECT_EQ(ReadBytes(CategoriesFile()), Bytes(four));

    Manager::maxRows = 4;
    Manager::UnLoad();
    EXPECT_EQ(N(*Manager::GetCategoryByCategoryTilePath(u"X_WALL_1")->name), "A");
    EXPECT_EQ(Manager::categories.size(), 4U);
}

// The table grows up to the limit; each row added computes every row's lists again and writes
// the table once.
TEST_F(CategoryTableTest, TheTableGrowsUpToTheRowLimit)
{
    WriteText(CategoriesFile(), "[]");
    Manager::maxRows = 27;
    platform::LogCapture quiet;
    const auto marble = Manager::GetCategoryByNameAndCreateIfNotExists(u"X_MARBLE_1");
    EXPECT_EQ(Manager::categories.size(), 27U);
    EXPECT_EQ(NamesOf(Manager::categories[10]->finalAcceptedCategoriesOnTop).back(), "MARBLE");
    platform::LogCapture capture;
    const auto glass = Manager::GetCategoryByNameAndCreateIfNotExists(u"X_GLASS_1");
    EXPECT_EQ(N(*glass->name), "GLASS");
    EXPECT_EQ(capture.Texts(platform::LogType::Error).size(), 1U);
    EXPECT_EQ(Manager::categories.size(), 27U);
    EXPECT_EQ(Manager::GetCategoryByNameAndCreateIfNotExists(u"X_MARBLE_2"), marble);
    EXPECT_EQ(VellTileCategoryInfos::LoadVellTileCategoriesInfos().size(), 27U);
}
