// The entries of the streaming front Morvane3D.PartitionSystem, called by index through the
// fake native core: window sizes as given, the frustum option, the followed object, the
// nearest tile of the current level.
#include "tests/world3d/World3DFixture.h"

#include "platform/app/Application.h"
#include "world/streaming/CurrentLevelLink.h"
#include "world/streaming/Morvane3DPartitionSystem.h"
#include "world/streaming/PartitionLoop.h"
#include "world/tiles/Tile.h"

#include <filesystem>
#include <unistd.h>

namespace world3d_tests {
namespace {

namespace fs = std::filesystem;
using lang::Ref;
using Morvane3D::PartitionLoop;
using platform::GameObject;

// Runs the streaming entries by index and checks what they leave in the static fields of
// PartitionLoop. The fixture clears those fields and the current-level link before and after each
// test, and points the data path at a temporary folder of this process. The first test is a table
// whose rows run in order on shared state, so some rows start from what an earlier one stored. The
// second puts a single tile into a local grid, links that grid as the current level and looks the
// tile up by position.
class PartitionSystemEntriesTest : public World3DEntriesTest {
protected:
    void SetUp() override
    {
        World3DEntriesTest::SetUp();
        PartitionLoop::ResetForTests();
        world::CurrentLevelLink::ResetForTests();
        // The grid reads its tile-bounds table from the app's data folder: an empty one of ours.
        m_data = fs::temp_directory_path() / ("world3d-" + std::to_string(::getpid()));
        // The process id in the name keeps test processes running side by side apart. Tests of one
        // process reuse the same path, which TearDown removes after each of them.
        fs::create_directories(m_data);
        platform::Application::SetDataPath(lang::text::DecodeUtf8Lossy(m_data.string()));
    }
    void TearDown() override
    {
        // The nearest-tile test links a lambda that refers to a grid on its own stack. That grid
        // is gone by the time TearDown runs, so the link has to be cleared before anything calls
        // it again.
        world::CurrentLevelLink::ResetForTests();
        PartitionLoop::ResetForTests();
        World3DEntriesTest::TearDown();
        // With an error code, remove_all does not throw on a file system error, so a folder that
        // can't be deleted doesn't fail the test.
        std::error_code ignored;
        fs::remove_all(m_data, ignored);
    }
    fs::path m_data;
};

TEST_F(PartitionSystemEntriesTest, EdgeCasesOfTheStreamingFront)
{
    // Both objects are made once for the whole table, because later rows compare against the same
    // followed object.
    auto follow = GameObject::Create(u"Followed");
    auto camera = GameObject::Create(u"Camera")->AddComponent<platform::Camera>();
    // One case: a label for the failure trace, the steps to run, and the exact list of reports
    // those steps must leave.
    struct Row {
        const char* what;
        std::function<void()> run;
        Lines reports;
    };
    // The order of the rows matters. The 1878 row needs the changed flag still unset, and the
    // failed cast of 1881 expects the object followed by the row before it.
    Row rows[] = {
        { "1877 gives a new handle each call",
            [&] {
                const int32_t a = ENTRY(Morvane3DPartitionSystemConstructor)();
                const int32_t b = ENTRY(Morvane3DPartitionSystemConstructor)();
                EXPECT_NE(a, 0);
                EXPECT_NE(a, b);
                EXPECT_NE(Object<Morvane3D::PartitionSystem>(a), nullptr);
            },
            {} },
        { "1878 stores the five sizes as given and marks them changed",
            [&] {
                EXPECT_FALSE(PartitionLoop::PartitionLoopNumberOfChunksChanged);
                // The five values all differ, so two swapped arguments would show. The negative
                // and extreme ones show that the entry neither clamps nor rejects a size.
                ENTRY(
                    Morvane3DPartitionSystemMethodSetPartitionLoopNumberOfChunks_numberOfChunksToLoadAroundPositionForGraphicsLeft_numberOfChunksToLoadAroundPositionForGraphicsRight_numberOfChunksToLoadAroundPositionForGraphicsUp_numberOfChunksToLoadAroundPositionForGraphicsDown_numberOfChunksToLoadAroundPositionForOthersThanSimpleTilesSystemSystem_Int32_SystemSystem_Int32_SystemSystem_Int32_SystemSystem_Int32_SystemSystem_Int32)(
                    1, -2, INT32_MAX, 0, INT32_MIN);
                EXPECT_EQ(PartitionLoop::NumberOfChunksToLoadAroundPositionForGraphicsLeft, 1);
                EXPECT_EQ(PartitionLoop::NumberOfChunksToLoadAroundPositionForGraphicsRight, -2);
                EXPECT_EQ(PartitionLoop::NumberOfChunksToLoadAroundPositionForGraphicsUp, INT32_MAX);
                EXPECT_EQ(PartitionLoop::NumberOfChunksToLoadAroundPositionForGraphicsDown, 0);
                EXPECT_EQ(PartitionLoop::NumberOfChunksToLoadAroundPositionForOthersThanSimpleTiles, INT32_MIN);
                EXPECT_TRUE(PartitionLoop::PartitionLoopNumberOfChunksChanged);
            },
            {} },
        { "1880 stores the camera and the flag (2 is true), 0 stores none",
            [&] {
                ENTRY(Morvane3DPartitionSystemMethodSetPartitionLoopNumberOfChunksAutomaticFromCameraFrustrum_cam_dosetEngineEngine_Camera_SystemSystem_Boolean)(
                    Hold(camera), 2);
                EXPECT_EQ(PartitionLoop::frustrumCam, camera);
                EXPECT_TRUE(PartitionLoop::useFrustrumCam);
                // Clearing both fields also prepares the next row, which needs the flag to be
                // false beforehand.
                ENTRY(Morvane3DPartitionSystemMethodSetPartitionLoopNumberOfChunksAutomaticFromCameraFrustrum_cam_dosetEngineEngine_Camera_SystemSystem_Boolean)(0, 0);
                EXPECT_EQ(PartitionLoop::frustrumCam, nullptr);
                EXPECT_FALSE(PartitionLoop::useFrustrumCam);
            },
            {} },
        { "1880 with a scene object where a camera is expected is an invalid cast",
            [&] {
                ENTRY(Morvane3DPartitionSystemMethodSetPartitionLoopNumberOfChunksAutomaticFromCameraFrustrum_cam_dosetEngineEngine_Camera_SystemSystem_Boolean)(
                    Hold(follow), 1);
                // The flag was false before the call and the call passed 1, so a flag stored ahead
                // of the failing cast would show up here.
                EXPECT_FALSE(PartitionLoop::useFrustrumCam);
            },
            { kInvalidCast } },
        { "1881 follows a scene object",
            [&] {
                ENTRY(Morvane3DPartitionSystemMethodSetPartitionLoopObjectToFollow_objectToFollowEngineEngine_GameObject)(Hold(follow));
                EXPECT_EQ(PartitionLoop::objectToFollow, follow);
            },
            {} },
        { "1881 with a camera is an invalid cast; the followed object stays",
            [&] {
                // The camera sits on a scene object, but the entry doesn't go from the component
                // to its object: it reports the cast and stores nothing.
                ENTRY(Morvane3DPartitionSystemMethodSetPartitionLoopObjectToFollow_objectToFollowEngineEngine_GameObject)(Hold(camera));
                EXPECT_EQ(PartitionLoop::objectToFollow, follow);
            },
            { kInvalidCast } },
        { "1882 follows the local player again",
            [&] {
                ENTRY(Morvane3DPartitionSystemMethodUnsetPartitionLoopObjectToFollow)();
                EXPECT_EQ(PartitionLoop::objectToFollow, nullptr);
            },
            {} },
        { "1879 without a current level gives 0 and reports nothing",
            [&] {
                const MorvaneVector3 p { 1, 0, 1 };
                // SetUp cleared the link, so there is no grid to ask. That counts as an ordinary
                // empty answer, unlike the null address in the next row.
                EXPECT_EQ(ENTRY(Morvane3DPartitionSystemMethodGetNearestTile_positionEngineEngine_Vector3)(&p), 0);
            },
            {} },
        { "1879 with a null address is a null reference",
            [&] { EXPECT_EQ(ENTRY(Morvane3DPartitionSystemMethodGetNearestTile_positionEngineEngine_Vector3)(nullptr), 0); }, { kNullReference } },
    };
    for (auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Reports gather across calls, so they are dropped before each row. Otherwise the invalid
        // cast of one row would still be listed for the next, which expects none.
        Forget();
        row.run();
        // The whole list is compared, so an extra report fails the row just as a missing one does.
        EXPECT_EQ(Reports(), row.reports);
    }
}

TEST_F(PartitionSystemEntriesTest, NearestTileOfTheCurrentLevelHasOneHandle)
{
    // The link below hands out the address of this local, so it has to outlive the lookups in this
    // test.
    world::PartitionSystem grid;
    auto tile = GameObject::Create(u"Tile")->AddComponent<Morvane3D::Tiles::Tile>();
    auto record = std::make_shared<world::PartitionRecord>();
    record->tileNumber = 1;
    record->tileType = worldfiles::TileType::TILE;
    record->path = u"Tiles/A";
    record->position = { 1, 0, 1 };
    record->scale = platform::Vector3::One();
    // The record already carries its tile component, and this is the object the entry must give a
    // handle for.
    record->tile = tile;
    grid.AddBounds(world::VellBounds({ 0.5f, 0, 0.5f }, { 1, 0, 1 }), record);
    world::CurrentLevelLink::grid = [&grid] { return &grid; };

    // Half a unit off the record's position on x and z, so the lookup doesn't depend on an exact
    // match.
    const MorvaneVector3 at { 1.5f, 0, 1.5f };
    const int32_t first = ENTRY(Morvane3DPartitionSystemMethodGetNearestTile_positionEngineEngine_Vector3)(&at);
    EXPECT_NE(first, 0);
    EXPECT_EQ(Object<Morvane3D::Tiles::Tile>(first), tile);
    // The handle belongs to the tile and not to the call: asking again gives the same number,
    // where the constructor entry gives a new one.
    EXPECT_EQ(ENTRY(Morvane3DPartitionSystemMethodGetNearestTile_positionEngineEngine_Vector3)(&at), first);
    const MorvaneVector3 empty { 30, 0, 30 }; // a chunk with no tile
    EXPECT_EQ(ENTRY(Morvane3DPartitionSystemMethodGetNearestTile_positionEngineEngine_Vector3)(&empty), 0);
    EXPECT_TRUE(Reports().empty());
}

} // namespace
} // namespace world3d_tests
