// The level switch through entry 9838 with maps made by python's zipfile and served by the
// fake core: normalised names, the case-sensitive repeat test, the cache, the 180-second expiry
// with game time stepped by hand, and a failed first load that a retry recovers from.
#include "tests/world_bridge/BridgeFixture.h"

#include "lang/TextCodec.h"
#include "platform/loop/Engine.h"
#include "platform/scene/FindObjects.h"

namespace bridge_tests {
namespace {

class LevelSwitchTest : public BridgeTest {
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        if (!files_tests::HasTool("python3"))
            GTEST_SKIP() << "python3 is missing";
        platform::Time::SetMaximumDeltaTime(500.0f);
        platform::Time::SetFixedDeltaTime(50.0f);
        Enter3D();
    }
    // The switch's native calls, without the per-frame ones.
    Lines SwitchTo(const char* name, bool active = true)
    {
        Forget();
        Switch(name, active);
        Lines out;
        for (const auto& l : Natives())
            if (l != "Update3D()")
                out.push_back(l);
        return out;
    }
    static std::string Entered(const std::string& name) { return "OnLevel3DEnter(\"" + name + "\"," + std::to_string(name.size()) + ")"; }
    static std::string Loaded(const std::string& name) { return "OnLevel3DLoaded(\"" + name + "\"," + std::to_string(name.size()) + ")"; }
    static bool IsLoad(const Lines& lines, const std::string& name)
    {
        return lines.size() >= 2 && lines[lines.size() - 2] == Loaded(name) && lines.back() == Entered(name);
    }

    // The level notices among the recorded native calls since the last Forget().
    Lines Notices() const
    {
        Lines out;
        for (const auto& l : Natives())
            if (l.rfind("OnLevel3D", 0) == 0)
                out.push_back(l);
        return out;
    }
    // The core's own switch, asked once from inside the first native call whose record
    // contains `trigger`, before that call returns.
    void SwitchFromInside(std::string trigger, std::string name, bool active)
    {
        m_nested = { std::move(trigger), std::move(name), active, false };
        m_core->SetCallHook(&LevelSwitchTest::OnCoreCall, this);
    }
    static void OnCoreCall(const char* /*entry*/, void* user)
    {
        auto& self = *static_cast<LevelSwitchTest*>(user);
        auto& nested = self.m_nested;
        if (nested.fired || self.m_core->CallText(self.m_core->CallCount() - 1).find(nested.trigger) == std::string::npos)
            return;
        nested.fired = true;
        self.Switch(nested.name.c_str(), nested.active);
    }
    // Exactly the active level is shown with its loop in the foreground and time -1; every
    // other cached level is hidden, in the background and time-stamped.
    static void ExpectOnlyActiveShown(const std::u16string& active)
    {
        const auto manager = world::MapLoadingManager::Instance();
        if (!active.empty()) {
            ASSERT_NE(manager->currentLevel, nullptr);
            EXPECT_EQ(manager->currentLevel->mapName, active);
        }
        for (const auto& [key, map] : world::MapLoadingManager::levelBridge) {
            SCOPED_TRACE(lang::text::EncodeUtf8(key));
            const bool isActive = key == active;
            EXPECT_EQ(map->CityMapObject()->gameObject()->activeSelf(), isActive);
            EXPECT_EQ(map->buildTilesToMap->partitionLoop->isInBackGround, !isActive);
            EXPECT_EQ(world::MapLoadingManager::levelLastTimeBridge.at(key) == -1.0f, isActive);
        }
    }

    struct NestedSwitch {
        std::string trigger, name;
        bool active = true;
        bool fired = false;
    } m_nested;
};

TEST_F(LevelSwitchTest, NamesRepeatsCacheAndExpiry)
{
    for (const char* level : { "lobby", "town", "cave", "deep", "sea-omap" })
        ASSERT_TRUE(Serve(std::string(level) + "-nw"));
    const auto manager = world::MapLoadingManager::Instance();
    ASSERT_NE(manager, nullptr);

    // lobby.nw loads as lobby-nw, files asked archive first; the loading screen hidden.
    const Lines first = SwitchTo("lobby.nw");
    EXPECT_TRUE(Reports().empty());
    ASSERT_TRUE(IsLoad(first, "lobby-nw")) << testing::PrintToString(first);
    EXPECT_NE(first.front().find("lobby-nw.levelbundle.txt"), std::string::npos) << first.front();
    EXPECT_FALSE(LoadingShown());
    EXPECT_EQ(manager->loadedScene, u"lobby-nw");
    // lobby-nw is the same level: nothing reaches the core.
    EXPECT_EQ(SwitchTo("lobby-nw"), Lines {});
    // Lobby.nw is no repeat (case-sensitive) but the same cached map.
    EXPECT_EQ(SwitchTo("Lobby.nw"), Lines { Entered("Lobby-nw") });
    EXPECT_EQ(manager->levelBridge.size(), 1u);

    // town -> cave -> town within 180 s: only the entry notice the second time.
    EXPECT_TRUE(IsLoad(SwitchTo("town.nw"), "town-nw"));
    platform::Engine::Step(10);
    EXPECT_TRUE(IsLoad(SwitchTo("cave.nw"), "cave-nw"));
    platform::Engine::Step(100);
    EXPECT_EQ(SwitchTo("town.nw"), Lines { Entered("town-nw") });
    // An exterior map is loaded, then left.
    EXPECT_TRUE(IsLoad(SwitchTo("sea.omap.nw"), "sea-omap-nw"));
    EXPECT_TRUE(IsLoad(SwitchTo("cave.nw"), "cave-nw") || SwitchTo("cave.nw").empty());
    // More than 180 s in the cave, then a third level: town and lobby go, cave stays; the
    // exterior map never goes.
    platform::Engine::Step(200);
    platform::LogCapture log;
    EXPECT_TRUE(IsLoad(SwitchTo("deep.nw"), "deep-nw"));
    const Lines logged = log.Texts();
    EXPECT_NE(std::find(logged.begin(), logged.end(), " destroying unused level=town-nw"), logged.end());
    EXPECT_NE(std::find(logged.begin(), logged.end(), " destroying unused level=lobby-nw"), logged.end());
    for (const auto& line : logged)
        EXPECT_EQ(line.find("-omap"), std::string::npos) << line;
    EXPECT_TRUE(manager->levelBridge.contains(u"cave-nw"));
    EXPECT_TRUE(manager->levelBridge.contains(u"sea-omap-nw"));
    EXPECT_FALSE(manager->levelBridge.contains(u"town-nw"));
    // A destroyed level loads anew.
    EXPECT_TRUE(IsLoad(SwitchTo("town.nw"), "town-nw"));

    // Deactivation: another name does nothing; the active one leaves no level active.
    EXPECT_EQ(SwitchTo("cave.nw", false), Lines {});
    EXPECT_EQ(SwitchTo("town.nw", false), Lines {});
    EXPECT_EQ(manager->loadedScene, u"");
    EXPECT_EQ(SwitchTo("town.nw"), Lines { Entered("town-nw") });
}

TEST_F(LevelSwitchTest, AFailedFirstLoadIsReportedAndARetryLoads)
{
    const auto manager = world::MapLoadingManager::Instance();
    Forget();
    Switch("missing.nw", true);
    EXPECT_EQ(Reports(), Lines { "_SetManagedException:System.IO.FileNotFoundException" });
    for (const auto& l : Natives())
        EXPECT_EQ(l.find("OnLevel3D"), std::string::npos) << l;
    EXPECT_EQ(manager->loadedScene, u"");
    EXPECT_FALSE(LoadingShown());
    EXPECT_TRUE(manager->levelBridge.empty());
    EXPECT_EQ(platform::GameObject::Find(u"MapLoader(Clone)"), nullptr) << "the loader went with the failure";
    ASSERT_TRUE(Serve("missing-nw"));
    EXPECT_TRUE(IsLoad(SwitchTo("missing.nw"), "missing-nw"));
    EXPECT_TRUE(Reports().empty());
}

TEST_F(LevelSwitchTest, TheCountersOfTheRunSummaryFollowLoadsEntriesAndTheFirstFailure)
{
    const auto& counters = world::MapLoadingManager::counters;
    ASSERT_TRUE(Serve("town-nw"));
    const int objects = objectCount;
    ASSERT_TRUE(Serve("cave-nw"));
    const auto manager = world::MapLoadingManager::Instance();

    Switch("town.nw", true);
    EXPECT_EQ(counters.loaded, 1);
    EXPECT_EQ(counters.entered, 1);
    EXPECT_EQ(counters.level, u"town-nw");
    // The records the summary counts: the placed objects of the level's groups.
    int64_t placed = 0;
    for (const auto& group : manager->currentLevel->buildTilesToMap->vellProTileLoader->ObjectGroups())
        placed += static_cast<int64_t>(group.objects.size());
    EXPECT_EQ(placed, objects);

    Switch("cave.nw", true);
    Switch("town.nw", true); // cached: entered, not loaded
    Switch("town.nw", true); // the active level: neither
    EXPECT_EQ(counters.loaded, 2);
    EXPECT_EQ(counters.entered, 3);
    EXPECT_EQ(counters.level, u"town-nw");
    EXPECT_TRUE(counters.failedLevel.empty());

    // The first failure is the one named; a later one does not replace it.
    Switch("missing.nw", true);
    Switch("gone.omap", true);
    EXPECT_EQ(counters.failedLevel, u"missing-nw");
    EXPECT_EQ(counters.failure, u"FileNotFoundException: The native core has no file \"missing-nw.levelbundle.txt\".");
    EXPECT_EQ(counters.loaded, 2);
    EXPECT_EQ(counters.entered, 3);
    world::MapLoadingManager::ResetForTests();
    EXPECT_TRUE(counters.failedLevel.empty());
    EXPECT_EQ(counters.loaded, 0);
}

// The core switches again from inside a notice (or a file read) of a switch under way. After a
// switch to another level, or a deactivation, the outer switch stops: the last notice names
// the level that is active and the counters count what happened. A switch to the same name
// is a repeat: nothing, and the outer switch goes on.
TEST_F(LevelSwitchTest, ASwitchFromInsideANoticeStopsTheOuterOne)
{
    const struct {
        const char* name;
        bool townCached;     // town loaded and left before: the outer switch re-activates it
        std::string trigger; // the native call inside which the core switches
        const char* nested;
        bool nestedActive;
        Lines notices;
        std::u16string active;
        int64_t loaded, entered;
        Lines reports;
    } cases[] = {
        { "other level from Loaded", false, Loaded("town-nw"), "cave.nw", true, { Loaded("town-nw"), Loaded("cave-nw"), Entered("cave-nw") },
            u"cave-nw", 2, 1, {} },
        { "other level from Enter", false, Entered("town-nw"), "cave.nw", true,
            { Loaded("town-nw"), Entered("town-nw"), Loaded("cave-nw"), Entered("cave-nw") }, u"cave-nw", 2, 2, {} },
        { "other level from a cached Enter", true, Entered("town-nw"), "cave.nw", true, { Entered("town-nw"), Entered("cave-nw") }, u"cave-nw",
            0, 2, {} },
        { "deactivation from Loaded", false, Loaded("town-nw"), "town.nw", false, { Loaded("town-nw") }, u"", 1, 0, {} },
        { "other level from the archive read", false, "AskFileExists(\"town-nw.levelbundle.txt\"", "cave.nw", true,
            { Loaded("cave-nw"), Entered("cave-nw") }, u"cave-nw", 1, 1, {} },
        { "missing level from Loaded", false, Loaded("town-nw"), "missing.nw", true, { Loaded("town-nw") }, u"", 1, 0,
            { "_SetManagedException:System.IO.FileNotFoundException" } },
        { "same level from Loaded", false, Loaded("town-nw"), "town.nw", true, { Loaded("town-nw"), Entered("town-nw") }, u"town-nw", 1, 1,
            {} },
        { "same level from Enter", false, Entered("town-nw"), "town-nw", true, { Loaded("town-nw"), Entered("town-nw") }, u"town-nw", 1, 1,
            {} },
        { "same level from a cached Enter", true, Entered("town-nw"), "town.nw", true, { Entered("town-nw") }, u"town-nw", 0, 1, {} },
    };
    const auto manager = world::MapLoadingManager::Instance();
    const auto& counters = world::MapLoadingManager::counters;
    for (const char* level : { "town-nw", "cave-nw" })
        ASSERT_TRUE(Serve(level));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts with no level active and none cached.
        if (!manager->loadedScene.empty())
            Switch(lang::text::EncodeUtf8(manager->loadedScene).c_str(), false);
        std::vector<std::u16string> cached;
        for (const auto& [key, map] : world::MapLoadingManager::levelBridge)
            cached.push_back(key);
        for (const auto& key : cached)
            manager->DestroyLevel(key);
        if (c.townCached) {
            Switch("town.nw", true);
            Switch("cave.nw", true);
            Switch("cave.nw", false);
        }
        const int64_t loaded = counters.loaded, entered = counters.entered;
        Forget();
        SwitchFromInside(c.trigger, c.nested, c.nestedActive);
        Switch("town.nw", true);
        m_core->SetCallHook(nullptr, nullptr);
        EXPECT_TRUE(m_nested.fired);
        EXPECT_EQ(Notices(), c.notices);
        EXPECT_EQ(Reports(), c.reports);
        EXPECT_EQ(manager->loadedScene, c.active);
        EXPECT_EQ(counters.loaded - loaded, c.loaded);
        EXPECT_EQ(counters.entered - entered, c.entered);
        ExpectOnlyActiveShown(c.active);
        EXPECT_EQ(platform::FindObjectsOfType<Morvane3D::SimpleLoadMap>(true).size(), world::MapLoadingManager::levelBridge.size())
            << "a stopped load leaves no map behind";
        EXPECT_FALSE(LoadingShown());
    }
}

// A grid name whose base is empty names no level: switching to it fails before anything
// changes, through the entry's failure path, and the run summary names it; a deactivation
// by it is a deactivation of a level that is not active: nothing.
TEST_F(LevelSwitchTest, ANameThatReducesToNothingFailsTheSwitch)
{
    ASSERT_TRUE(Serve("town-nw"));
    const auto manager = world::MapLoadingManager::Instance();
    auto& counters = world::MapLoadingManager::counters;
    const struct {
        const char* name;
        bool active;
        bool townActive;
        const char* report; // "" for none
    } cases[] = {
        { "_3_4-nw", true, true, "_SetManagedException:System.ArgumentException" },
        { "_3_4-nw", true, false, "_SetManagedException:System.ArgumentException" },
        { "", true, true, "_SetManagedException:System.ArgumentException" },
        { "_3_4-nw", false, true, "" },
        { "_3_4-nw", false, false, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.active ? " true" : " false") + (c.townActive ? ", town active" : ", none active"));
        Switch("town.nw", c.townActive);
        counters.failedLevel.clear();
        counters.failure.clear();
        const int64_t loaded = counters.loaded, entered = counters.entered;
        Forget();
        Switch(c.name, c.active);
        EXPECT_EQ(Natives(), Lines {});
        EXPECT_EQ(Reports(), *c.report ? Lines { c.report } : Lines {});
        EXPECT_EQ(manager->loadedScene, c.townActive ? u"town-nw" : u"");
        ExpectOnlyActiveShown(c.townActive ? u"town-nw" : u"");
        EXPECT_EQ(counters.loaded, loaded);
        EXPECT_EQ(counters.entered, entered);
        if (*c.report) {
            const std::u16string given = lang::text::WidenAscii(c.name);
            EXPECT_EQ(counters.failedLevel, given);
            EXPECT_EQ(counters.failure, u"ArgumentException: The level name \"" + given + u"\" names no level: it reduces to an empty name.");
        } else {
            EXPECT_TRUE(counters.failedLevel.empty());
        }
    }
}

TEST_F(LevelSwitchTest, TheLoadTraceGoesOutWhileItsSwitchIsOn)
{
    ASSERT_TRUE(Serve("town-nw"));
    host::Dbg::DEBUGLEVELLOAD = true;
    platform::LogCapture log;
    Switch("town.nw", true);
    Lines trace;
    for (const auto& line : log.Texts())
        if (line.rfind("SetLevelActive", 0) == 0 || line.rfind("SetActiveScene", 0) == 0 || line.rfind("MapLoadingManager.", 0) == 0)
            trace.push_back(line);
    const std::string size = std::to_string(archive.size());
    const std::string bundle = std::to_string(platform::BundleFormat::Encode({}).size());
    EXPECT_EQ(trace, (Lines {
                         "SetLevelActive0=town.nw active=True path=p",
                         "SetLevelActive1=town.nw active=True path=p",
                         "SetActiveScene=town-nw activate=True path=p alreadyLoaded=False",
                         "MapLoadingManager.LoadLevel=town-nw path=p",
                         "MapLoadingManager.LoadLevel=town-nw path=p mapFullName=town-nw.levelbundle.txt levelBundleName=town-nw-android-.assetbundle.txt",
                         "MapLoadingManager.LoadLevel=town-nw bytes size=" + size + " bytes2.size=" + bundle,
                         "MapLoadingManager.LoadLevel mapFullName=town-nw.levelbundle.txt bytes.length=" + size,
                         "MapLoadingManager.LoadLevel before loader.Load()=town-nw path=p",
                         "MapLoadingManager.LoadLevel after loader.Load()=town-nw path=p",
                         "MapLoadingManager.LoadLevel=town-nw path=p -2",
                         "MapLoadingManager.LoadLevel=town-nw path=p END",
                     }));
}

} // namespace
} // namespace bridge_tests
