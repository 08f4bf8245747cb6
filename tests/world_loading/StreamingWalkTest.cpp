// A map loaded from archive bytes made by python streams along a walk as an independent
// model of the streaming rules says, the invariants holding after every step; stopped and
// started again it shows every object again.
#include "LoadingTestSupport.h"

#include "platform/loop/Engine.h"

namespace loading_tests {
namespace {

TEST_F(MapLoadingTest, AWalkShowsWhatTheModelSays)
{
    if (!MakeMap("house1"))
        GTEST_SKIP() << "python3 missing";
    SimpleLoadMap::playerPosition = { walk[0].x, 0, walk[0].z };
    auto loader = NewLoader("house1");
    platform::LogCapture quiet;
    loader->Load();
    ASSERT_TRUE(loader->CityMapObject());
    EXPECT_EQ(Numbers(CheckedLive(*loader)), Numbers(walk[0].live)) << "the first step runs inside the start";
    for (size_t s = 1; s < walk.size(); ++s) {
        SimpleLoadMap::playerPosition = { walk[s].x, 0, walk[s].z };
        platform::Engine::Step(0.02);
        EXPECT_EQ(Numbers(CheckedLive(*loader)), Numbers(walk[s].live)) << "step " << s << " at " << walk[s].x << "," << walk[s].z;
    }
    // Stopped, nothing is shown; started again at the last position, everything is again.
    auto& loop = *loader->buildTilesToMap->partitionLoop;
    loop.StopPartitionLoop();
    EXPECT_TRUE(CheckedLive(*loader).empty());
    EXPECT_FALSE(loop.IsRunning());
    loop.StartPartitionLoop(loader->buildTilesToMap, loader->CityMapObject(), SimpleLoadMap::playerPosition, true, true, false);
    EXPECT_EQ(Numbers(CheckedLive(*loader)), Numbers(walk.back().live));
}

// About 10,000 objects on 31 x 31 chunks of an exterior map (window 5), along the first steps of
// its walk (away from the map and back included); the invariants after every step.
TEST_F(MapLoadingTest, ATenThousandObjectMapStreamsAlongAWalk)
{
    if (!MakeMap("omap1", 10000 - 39, 31))
        GTEST_SKIP() << "python3 missing";
    ASSERT_EQ(objectCount, 10000);
    SimpleLoadMap::playerPosition = { walk[0].x, 0, walk[0].z };
    auto loader = NewLoader("omap1");
    platform::LogCapture quiet;
    loader->Load();
    EXPECT_EQ(Numbers(CheckedLive(*loader)), Numbers(walk[0].live));
    size_t largest = 0;
    for (size_t s = 1; s < std::min<size_t>(walk.size(), 14); ++s) {
        SimpleLoadMap::playerPosition = { walk[s].x, 0, walk[s].z };
        platform::Engine::Step(0.02);
        const auto live = CheckedLive(*loader);
        largest = std::max(largest, live.size());
        EXPECT_EQ(Numbers(live), Numbers(walk[s].live)) << "step " << s;
    }
    EXPECT_GT(largest, 300U);
}

} // namespace
} // namespace loading_tests
