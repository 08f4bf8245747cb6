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

} // namespace
} // namespace loading_tests
