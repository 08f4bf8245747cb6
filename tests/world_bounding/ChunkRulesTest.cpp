// The chunk rules of the grid in one table: index by truncation, window ends, the ranges that
// AddBounds enters and the box query answers, grouping by path, non-finite positions and
// windows as large as the native core can ask for.
#include "BoundingTestSupport.h"

#include "lang/Exception.h"
#include "platform/Log.h"
#include "world/bounding/VellBoundsContainer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace bounding_tests {
namespace {

using Cell = std::pair<int32_t, int32_t>;
using CellList = std::vector<Cell>;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// One chunk per column 0..10 in row 0 and 1 (each a 1 x 1 box in its chunk's middle).
void FillColumns(PartitionSystem& grid, int32_t columns)
{
    for (int32_t i = 0; i < columns; ++i)
        for (int32_t j = 0; j < 2; ++j)
            grid.AddBounds(Box(4.0f * i + 1.0f, 4.0f * j + 1.0f, 4.0f * i + 2.0f, 4.0f * j + 2.0f), Record(100 * i + j));
}

CellList Expected(int32_t i0, int32_t i1, int32_t j0, int32_t j1)
{
    CellList cells;
    for (int32_t i = i0; i <= i1; ++i)
        for (int32_t j = j0; j <= j1; ++j)
            cells.emplace_back(i, j);
    return cells;
}

TEST_F(BoundingTest, ChunkRules)
{
    PartitionSystem grid;
    EXPECT_EQ(grid.numberOfXChunks, 999);
    EXPECT_EQ(grid.numberOfZChunks, 999);
    FillColumns(grid, 11);

    struct Case {
        const char* what;
        Vector3 position;
        int32_t left, right, up, down;
        CellList expected; // the window, or for `At` (left < 0 marks it) the one chunk
    };
    const int At = -1000;
    const std::vector<Case> cases = {
        { "x = 3.99 is column 0", { 3.99f, 0, 1 }, At, 0, 0, 0, { { 0, 0 } } },
        { "x = 4.0 is column 1", { 4.0f, 0, 1 }, At, 0, 0, 0, { { 1, 0 } } },
        { "x = -1.0 truncates into column 0", { -1.0f, 0, 1 }, At, 0, 0, 0, { { 0, 0 } } },
        { "x = -4.0 lies outside", { -4.0f, 0, 1 }, At, 0, 0, 0, {} },
        { "z = -3.9 truncates into row 0", { 1.0f, 0, -3.9f }, At, 0, 0, 0, { { 0, 0 } } },
        { "beyond the last column there is no chunk", { 44.5f, 0, 1 }, At, 0, 0, 0, {} },
        { "NaN is outside", { kNaN, 0, 1 }, At, 0, 0, 0, {} },
        { "infinity is outside", { kInf, 0, 1 }, At, 0, 0, 0, {} },
        { "beyond 32 bits is outside", { 1.0e12f, 0, 1 }, At, 0, 0, 0, {} },
        // cx 5.0, right 2: 5 + 2 > i up to 6; cz 0.5, up 0: only row 0.
        { "window end at cx 5.0", { 20.0f, 0, 2.0f }, 1, 2, 0, 0, Expected(4, 6, 0, 0) },
        { "window end at cx 5.3", { 21.2f, 0, 2.0f }, 1, 2, 0, 0, Expected(4, 7, 0, 0) },
        { "row end at cz 1.0 with up 0 is row 0", { 21.2f, 0, 4.0f }, 0, 0, 0, 1, Expected(5, 5, 0, 0) },
        { "row end at cz 1.0 with up 1 is row 1", { 21.2f, 0, 4.0f }, 0, 0, 1, 1, Expected(5, 5, 0, 1) },
        { "indices left of the grid are skipped", { 2.0f, 0, 2.0f }, 5, 1, 1, 5, Expected(0, 1, 0, 1) },
        { "NaN window is empty", { kNaN, 0, 2.0f }, 2, 2, 2, 2, {} },
        { "the largest window is the whole grid", { 20.0f, 0, 2.0f }, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, Expected(0, 10, 0, 1) },
        { "the smallest counts give nothing", { 20.0f, 0, 2.0f }, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, {} },
        { "a huge left reaches column 0", { 20.0f, 0, 2.0f }, INT32_MAX, 0, 0, 0, Expected(0, 4, 0, 0) },
    };
    for (const auto& c : cases) {
        if (c.left == At) {
            const auto chunk = grid.GetVellBoundsContainersAt(c.position);
            CellList got;
            if (chunk)
                got.emplace_back(chunk->x, chunk->z);
            EXPECT_EQ(got, c.expected) << c.what;
        } else {
            EXPECT_EQ(Cells(grid.GetVellBoundsContainersNear(c.position, c.left, c.right, c.up, c.down, false)), c.expected) << c.what;
        }
    }

    // The short forms: (n, n, n, n) and (nx, nx, nz, nz).
    EXPECT_EQ(Cells(grid.GetVellBoundsContainersNear({ 21.2f, 0, 2.0f }, 1)), Cells(grid.GetVellBoundsContainersNear({ 21.2f, 0, 2.0f }, 1, 1, 1, 1, false)));
    EXPECT_EQ(Cells(grid.GetVellBoundsContainersNear({ 21.2f, 0, 2.0f }, 2, 0)), Expected(3, 7, 0, 0));
}

// AddBounds enters [trunc(a), trunc(b)) with b the upper corner's location + 1; the box query
// runs X inclusive and Z exclusive against the float location, so it also answers the next
// column where it exists and the next row when b.z is not whole.
TEST_F(BoundingTest, BoxRangesOfAddBoundsAndTheBoxQuery)
{
    struct Case {
        const char* what;
        VellBounds box;
        CellList entered;   // what AddBounds enters
        CellList answered;  // what the query answers once every chunk of 0..4 x 0..1 exists
    };
    const std::vector<Case> cases = {
        { "x 1 to 8", Box(1, 1, 8, 2), Expected(0, 2, 0, 0), Expected(0, 3, 0, 1) },
        { "x 1 to 5", Box(1, 1, 5, 2), Expected(0, 1, 0, 0), Expected(0, 2, 0, 1) },
        { "z 1 to 5 (b.z 2.25 not whole)", Box(1, 1, 2, 5), Expected(0, 0, 0, 1), Expected(0, 1, 0, 2) },
        { "z 1 to 4 (b.z 2.0 whole)", Box(1, 1, 2, 4), Expected(0, 0, 0, 1), Expected(0, 1, 0, 1) },
    };
    for (const auto& c : cases) {
        PartitionSystem grid;
        grid.AddBounds(c.box, Record(7));
        CellList entered;
        grid.ForEachChunk([&](const VellBoundsContainerRef& chunk) { entered.emplace_back(chunk->x, chunk->z); });
        EXPECT_EQ(entered, c.entered) << c.what;
        // Every chunk it entered is answered by the query.
        auto answered = Cells(grid.GetVellBoundsContainingABound(c.box, false));
        EXPECT_EQ(answered, c.entered) << c.what;
        for (int32_t i = 0; i < 5; ++i)
            for (int32_t j = 0; j < 3; ++j)
                grid.AddBounds(Box(4.0f * i + 1, 4.0f * j + 1, 4.0f * i + 2, 4.0f * j + 2), Record(1000 + 10 * i + j));
        EXPECT_EQ(Cells(grid.GetVellBoundsContainingABound(c.box, false)), c.answered) << c.what;
    }
}

TEST_F(BoundingTest, KindsSharingAndRemoval)
{
    PartitionSystem grid;
    const auto wall = Record(1, TileType::TILE);
    const auto light = Record(2, TileType::TILELIGHT, u"Tiles/L");
    grid.AddBounds(Box(1, 1, 6, 2), wall); // columns 0 and 1
    grid.AddBounds(Box(5, 1, 6, 2), light); // column 1
    const auto c0 = grid.GetVellBoundsContainersAt({ 1, 0, 1 });
    const auto c1 = grid.GetVellBoundsContainersAt({ 5, 0, 1 });
    ASSERT_TRUE(c0 && c1);
    // One record shared, not copied, by the chunks it covers.
    EXPECT_EQ(c0->containsForSimpleTiles, (std::vector<PartitionRecordRef> { wall }));
    EXPECT_EQ(c1->containsForSimpleTiles, (std::vector<PartitionRecordRef> { wall }));
    EXPECT_EQ(c1->containsForOtherTiles, (std::vector<PartitionRecordRef> { light }));
    // The chunk box: 4.0 wide from the origin, Y 0.
    EXPECT_EQ(static_cast<const VellBounds&>(*c1), Box(4, 0, 8, 4));

    grid.RemoveBounds(Box(1, 1, 6, 2), 1);
    EXPECT_EQ(grid.GetVellBoundsContainersAt({ 1, 0, 1 }), nullptr) << "the emptied chunk is gone";
    EXPECT_EQ(grid.GetVellBoundsContainersAt({ 5, 0, 1 }), c1) << "the light keeps its chunk";
    EXPECT_TRUE(c1->containsForSimpleTiles.empty());
    grid.RemoveBounds(Box(-100, -100, 5000, 5000), 2); // a range beyond the grid is clipped
    EXPECT_EQ(grid.bounds.ChunkCount(), 0U);
}

// A range reaching outside is refused as a whole: the line names the path and both corners,
// the failure reaches the caller and no chunk is entered.
TEST_F(BoundingTest, AddBoundsOutsideEntersNothing)
{
    struct Case {
        const char* what;
        VellBounds box;
        const char* line;
    };
    const std::vector<Case> cases = {
        { "left of the grid", Box(-8, 1, 6, 2),
          "AddBounds problem=Tiles/A min=(-2.0, 0.0, 0.2) max=(2.5, 0.0, 1.5) exception=Index was outside the bounds of the array." },
        { "beyond the last column", Box(3990, 1, 4000, 2),
          "AddBounds problem=Tiles/A min=(997.5, 0.0, 0.2) max=(1001.0, 0.0, 1.5) exception=Index was outside the bounds of the array." },
        { "not finite", Box(kNaN, 1, 6, 2),
          "AddBounds problem=Tiles/A min=(nan, 0.0, 0.2) max=(2.5, 0.0, 1.5) exception=Index was outside the bounds of the array." },
    };
    for (const auto& c : cases) {
        PartitionSystem grid;
        platform::LogCapture capture;
        EXPECT_THROW(grid.AddBounds(c.box, Record(3)), lang::ThrownException) << c.what;
        EXPECT_EQ(grid.bounds.ChunkCount(), 0U) << c.what;
        const auto errors = capture.Texts(platform::LogType::Error);
        ASSERT_EQ(errors.size(), 1U) << c.what;
        EXPECT_EQ(errors[0].substr(0, 40), std::string(c.line).substr(0, 40)) << c.what;
        if (std::string(c.what) != "not finite") {
            EXPECT_EQ(errors[0], c.line) << c.what;
        }
    }
}

TEST_F(BoundingTest, CreateByTypeGroupsByFirstAppearance)
{
    auto chunk = std::make_shared<world::VellBoundsContainer>();
    chunk->containsForSimpleTiles = std::vector<PartitionRecordRef> { Record(1, TileType::TILE, u"A"), Record(2, TileType::TILE, u"B"),
        Record(3, TileType::TILE, u"A") };
    chunk->containsForOtherTiles = std::vector<PartitionRecordRef> { Record(4, TileType::TILELIGHT, u"L") };
    world::VellBoundsContainer::CreateByType({ chunk });
    ASSERT_EQ(chunk->containsForSimpleTilesByType.size(), 2U);
    EXPECT_EQ(chunk->containsForSimpleTilesByType[0].path, u"A");
    ASSERT_EQ(chunk->containsForSimpleTilesByType[0].objects.size(), 2U);
    EXPECT_EQ(chunk->containsForSimpleTilesByType[0].objects[1]->tileNumber, 3);
    EXPECT_EQ(chunk->containsForSimpleTilesByType[1].path, u"B");
    ASSERT_EQ(chunk->containsForOtherTilesByType.size(), 1U);
    EXPECT_EQ(chunk->containsForOtherTilesByType[0].objects[0]->tileNumber, 4);
}

TEST_F(BoundingTest, WindowsInChunkUnitsAndDebugLines)
{
    PartitionSystem grid;
    const auto window = grid.GetMinAndMaxBoundsForPosition({ 21.2f, 0, -3.0f }, 2);
    EXPECT_EQ(window->first, (Vector3 { 3, 0, -2 }));
    EXPECT_EQ(window->second, (Vector3 { 7, 0, 2 }));
    auto chunk = grid.GetNewVellBoundsContainer(1, 0); // world box 4..8, 0..4
    EXPECT_TRUE(PartitionSystem::IsInsideMinAndMaxBoundsForPosition(PartitionSystem::Window({ 4, 0, 0 }, { 8, 0, 4 }), *chunk));
    EXPECT_FALSE(PartitionSystem::IsInsideMinAndMaxBoundsForPosition(PartitionSystem::Window({ 4.5f, 0, 0 }, { 8, 0, 4 }), *chunk));
    EXPECT_FALSE(PartitionSystem::IsInsideMinAndMaxBoundsForPosition(PartitionSystem::Window({ 4, 0, 0 }, { 8, 0, 3.9f }), *chunk));

    grid.AddBounds(Box(1, 1, 2, 2), Record(1));
    platform::LogCapture capture;
    grid.GetVellBoundsContainersNear({ 2, 0, 2 }, 1, 2, 3, 4, true);
    grid.GetVellBoundsContainingABound(Box(1, -1, 5, 0), true);
    EXPECT_EQ(capture.Texts(), (std::vector<std::string> {
        "position=(2.0, 0.0, 2.0) location =(0.5, 0.0, 0.5) numberOfChunksLeft=1 numberOfChunksRight=numberOfChunksUp=3 numberOfChunksDown=4",
        "getDownLeftMinMax=(0.2, 0.0, -0.2) getUpRightMinMax=(2.2, 0.0, 1.0)",
        "ADDE TO bound x=0 z=0",
        "bound x=1 z=0 doesnt exists",
        "bound x=2 z=0 doesnt exists",
    }));
}

TEST_F(BoundingTest, BoxOperations)
{
    const VellBounds box = Box(0, 0, 4, 2);
    EXPECT_EQ(box.Move({ 1, 2, 3 }), VellBounds({ 1, 2, 3 }, { 5, 2, 5 }));
    EXPECT_EQ(box.Scale({ 2, 1, 0.5f }), VellBounds({ -2, 0, 0.5f }, { 6, 0, 1.5f }));
    EXPECT_EQ(box, Box(0, 0, 4, 2)) << "the receiver is not changed";
    EXPECT_EQ(box.GetCenter(), (Vector3 { 2, 0, 1 }));
    EXPECT_EQ(VellBounds::GetMiddle({ 0, 2, 0 }, { 2, 4, 6 }), (Vector3 { 1, 3, 3 }));
    EXPECT_EQ(box.downLeft2(), (platform::Vector2 { 0, 0 }));
    EXPECT_EQ(box.upRight2(), (platform::Vector2 { 4, 2 }));
    EXPECT_EQ(lang::text::EncodeUtf8(VellBounds({ 1, 2.25f, -3 }, { 4, 5, 6 }).ToString()), "BOUND: downLeft=(1.0, 2.2, -3.0) upright=(4.0, 5.0, 6.0)");

    struct PointCase {
        platform::Vector2 point;
        bool inside, withEpsilon;
    };
    const std::vector<PointCase> points = {
        { { 2, 1 }, true, true },
        { { 0, 1 }, false, true },          // on the edge: strictly not, with the tolerance yes
        { { -0.0009f, 1 }, false, true },
        { { -0.002f, 1 }, false, false },
        { { 4.0009f, 2.0009f }, false, true },
        { { 2, 2.01f }, false, false },
    };
    for (const auto& p : points) {
        EXPECT_EQ(VellBounds::PointIsInside(p.point, box.upRight2(), box.downLeft2()), p.inside) << p.point.x << "," << p.point.y;
        EXPECT_EQ(box.PointIsInsideWithEpsilon(p.point), p.withEpsilon) << p.point.x << "," << p.point.y;
    }

    // CollideWith: the other box's lower corner strictly inside on X and Z. A corner inside on
    // X whose height (not depth) lies in the Z range does not count.
    EXPECT_TRUE(box.CollideWith(Box(1, 1, 9, 9)));
    EXPECT_FALSE(box.CollideWith(Box(0, 1, 9, 9)));
    EXPECT_FALSE(box.CollideWith(Box(1, 2, 9, 9)));
    EXPECT_FALSE(box.CollideWith(VellBounds({ 1, 1, 5 }, { 9, 1, 9 })));
}

} // namespace
} // namespace bounding_tests
