// Damaged copies of a small valid level archive (damaged_archive_copies.py: python's zipfile and
// json), switched to through entry 9838 with the fake core serving them: an archive that lost
// one of the map's own files, or that does not open, fails the load (no OnLevel3DLoaded, the
// failure reported to the core, its reason naming the archive and the entry); an entry lost
// that is no map file, and records placed at no finite transform, cost error lines while the
// rest of the map loads. Nothing is written outside the persistent data folder but the
// category table.
#include "tests/world_bridge/BridgeFixture.h"

#include "platform/loop/Engine.h"

namespace bridge_tests {
namespace {

using namespace loading_tests;

struct DamageCase {
    const char* name;
    bool fails;
    // Failing: words of the reason the summary and the core get. Loading: words of error lines.
    std::vector<std::string> words;
    std::set<int32_t> live; // loading: the objects shown after the load
    bool spawnPlaced = true;
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

const std::vector<DamageCase>& Cases()
{
    static const std::vector<DamageCase> cases = {
        { "valid", false, {}, { 1, 2, 3, 5 } },
        { "partition-declares-1GiB", true,
            { "IOException: ", "\"town-nw.levelbundle.txt\"", "damaged", "\"town-nw_Partition.json.txt\"", "declares 1073741824 bytes" }, {} },
        { "records-checksum-wrong", true, { "IOException: ", "\"town-nw.levelbundle.txt\"", "damaged", "\"town-nw_VellInfos.json.txt\"" }, {} },
        { "cut-to-half", true, { "IOException: ", "\"town-nw.levelbundle.txt\"", "damaged or cut short" }, {} },
        { "last-100-bytes-cut", true, { "IOException: ", "\"town-nw.levelbundle.txt\"", "damaged or cut short" }, {} },
        // The doors file is no map file: losing it is the archive's error line only.
        { "doors-declares-1GiB", false, { "error reading map levelbundle for map=town-nw" }, { 1, 2, 3, 5 } },
        { "position-nan", false, { "town-nw_Partition.json.txt", "places tile 2 " }, { 1, 3, 5 } },
        { "scale-beyond-float", false, { "town-nw_Partition.json.txt", "places tile 3 " }, { 1, 2, 5 } },
        { "rotation-infinite", false, { "town-nw_main.json.txt", "places tile 4 " }, { 1, 2, 3, 5 }, false },
    };
    return cases;
}

class DamagedArchiveFixture : public BridgeTest {
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        if (!files_tests::HasTool("python3"))
            GTEST_SKIP() << "python3 is missing";
        platform::Time::SetMaximumDeltaTime(500.0f);
        Enter3D();
    }
    // The case's archive and the level's asset bundle served as level "town-nw"; the bundle
    // holds the map's templates (the sun's as given).
    void ServeCase(const std::string& name, const std::string& sunTemplate = TileTemplate("X_SUN_01"))
    {
        const fs::path folder = Root() / "copies";
        const std::string script = std::string(std::getenv("MORVANE_TEST_DATA")) + "/world/damaged_archive_copies.py";
        ASSERT_TRUE(RunTool("python3 '" + script + "' " + Quoted(folder) + " town-nw"));
        auto prefab = [&](const std::string& file, const std::string& json) {
            return platform::BundleEntry { "assets/levels/resourcesassetbundle/tiles/" + file + ".prefab", "GameObject", -1,
                std::vector<uint8_t>(json.begin(), json.end()) };
        };
        const auto bundle = platform::BundleFormat::Encode({
            prefab("x_wall_01", TileTemplate("X_WALL_01")),
            prefab("x_wall_04", TileTemplate("X_WALL_04")),
            prefab("x_spawn_01", TileTemplate("X_SPAWN_01", "TileSpawn", R"(, {"type": "Morvane3D.Spawn"})")),
            prefab("x_sun_01", sunTemplate),
        });
        m_core->AddFile("town-nw.levelbundle.txt", ReadBytes(folder / (name + ".zip")));
        m_core->AddFile("town-nw-android-.assetbundle.txt", bundle);
    }
    Lines LoadNotices() const
    {
        Lines notices;
        for (const auto& l : Natives())
            if (l.find("OnLevel3D") != std::string::npos)
                notices.push_back(l);
        return notices;
    }
};

class DamagedArchiveTest : public DamagedArchiveFixture, public testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedArchiveTest, FailsOnlyWhenTheMapLosesItsFilesAndSaysWhy)
{
    const DamageCase& c = GetParam();
    ServeCase(c.name);
    const auto before = AllFiles();
    const auto& counters = world::MapLoadingManager::counters;
    const auto manager = world::MapLoadingManager::Instance();
    platform::LogCapture log;
    Forget();
    Switch("town.nw", true);

    const Lines loadNotices = LoadNotices();
    const Lines errors = log.Texts(platform::LogType::Error);
    if (c.fails) {
        EXPECT_EQ(loadNotices, Lines {});
        EXPECT_EQ(Reports(), Lines { "_SetManagedException:System.IO.IOException" });
        EXPECT_EQ(counters.failedLevel, u"town-nw");
        const std::string reason = N(counters.failure);
        for (const auto& word : c.words)
            EXPECT_NE(reason.find(word), std::string::npos) << word << " in " << reason;
        EXPECT_TRUE(manager->levelBridge.empty());
        // The archive's own line stays.
        EXPECT_NE(std::find(errors.begin(), errors.end(), "error reading map levelbundle for map=town-nw"), errors.end())
            << testing::PrintToString(errors);
    } else {
        EXPECT_EQ(loadNotices, (Lines { "OnLevel3DLoaded(\"town-nw\",7)", "OnLevel3DEnter(\"town-nw\",7)" }));
        EXPECT_TRUE(Reports().empty());
        EXPECT_TRUE(counters.failedLevel.empty()) << N(counters.failure);
        ASSERT_NE(manager->currentLevel, nullptr);
        EXPECT_EQ(Numbers(CheckedLive(*manager->currentLevel)), Numbers(c.live));
        const auto& registry = *manager->currentLevel->buildTilesToMap->playModeProTileParameters;
        EXPECT_EQ(registry.TileIfExists(4) != nullptr, c.spawnPlaced);
        // One error line carries all the words, and only one names a refused record.
        size_t carrying = 0, refusals = 0;
        for (const auto& line : errors) {
            bool all = true;
            for (const auto& word : c.words)
                all = all && line.find(word) != std::string::npos;
            carrying += all && !c.words.empty();
            refusals += line.find("places tile") != std::string::npos;
        }
        EXPECT_EQ(carrying, c.words.empty() ? 0u : 1u) << testing::PrintToString(errors);
        EXPECT_EQ(refusals, c.words.empty() || c.words[0].find("error reading") == 0 ? 0u : 1u) << testing::PrintToString(errors);
        if (c.words.empty()) {
            EXPECT_EQ(errors, Lines {});
        }
    }

    // Nothing new outside the persistent data folder but the category table.
    for (const auto& file : AllFiles()) {
        if (!before.contains(file)) {
            EXPECT_TRUE(file.rfind("user/", 0) == 0 || file.ends_with("/uteCategoriesInfos.json.txt")) << file;
        }
    }
}

// A directional light whose template does not set its light: the load fails, naming the
// template and the field; with the light set the same map loads.
TEST_F(DamagedArchiveFixture, ATemplateWithoutAReferenceItsKindNeedsFailsTheLoadNamingIt)
{
    const auto& counters = world::MapLoadingManager::counters;
    ServeCase("sun", TileTemplate("X_SUN_01", "TileDirectionalLight"));
    Forget();
    Switch("town.nw", true);
    EXPECT_EQ(LoadNotices(), Lines {});
    EXPECT_EQ(Reports(), Lines { kNullReference });
    EXPECT_EQ(N(counters.failure),
        "NullReferenceException: The tile template \"Assets/Levels/ResourcesAssetBundle/Tiles/X_SUN_01.prefab\" has a "
        "Morvane3D.Tiles.TileDirectionalLight without its \"light\" field.");
    EXPECT_EQ(world::MapLoadingManager::Instance()->levelBridge.size(), 0u);
}

TEST_F(DamagedArchiveFixture, WithItsLightTheSameMapLoads)
{
    ServeCase("sun", R"({"name": "X_SUN_01", "components": [
        {"type": "Morvane3D.Tiles.TileDirectionalLight", "fields": {"light": {"object": "", "component": "Engine.Light"}}},
        {"type": "Engine.Light", "fields": {"type": "Directional"}}]})");
    Forget();
    Switch("town.nw", true);
    EXPECT_EQ(LoadNotices(), (Lines { "OnLevel3DLoaded(\"town-nw\",7)", "OnLevel3DEnter(\"town-nw\",7)" }));
    EXPECT_TRUE(Reports().empty());
    const auto manager = world::MapLoadingManager::Instance();
    ASSERT_NE(manager->currentLevel, nullptr);
    EXPECT_NE(manager->currentLevel->buildTilesToMap->playModeProTileParameters->TileIfExists(6), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Copies, DamagedArchiveTest, testing::ValuesIn(Cases()), [](const testing::TestParamInfo<DamageCase>& info) {
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

} // namespace
} // namespace bridge_tests
