/*
 * Checks a pooled binary space tree that files integer ids under rectangles. The helpers compare
 * what a search visits with a plain scan over a map of the same rectangles, or look into the nodes
 * directly. The tests move from exact node shapes to removal, pooling, extreme rectangles, long
 * random runs and changes made during a search. The node pool and the search counter are static
 * and so shared by the tests, which is why they clear their roots when done and compare counters
 * only with values just read.
 */
#include "baselib/geometry/TBSPTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

using namespace baselib;

namespace {

using Tree = TBSPTree<int>;

// Takes the root from the pool and gives it no parent. With true as the last argument the width is
// divided first: a 64 by 64 root gets two halves 32 wide and 64 high.
lang::Ref<Tree> MakeRoot(int32_t x, int32_t y, int32_t w, int32_t h)
{
    auto root = Tree::GetOne();
    root->Set(nullptr, x, y, w, h, true);
    return root;
}

// Every object the query visits whose rectangle overlaps it (the callback never stops the search).
std::set<int> Overlapping(Tree& tree, const std::map<int, TRectangle>& rects, const TRectangle& query)
{
    // The tree may also offer ids that merely share a node with the query, so the overlap is
    // tested here. The result shows whether an overlapping object was missed, not whether extra
    // ones were visited; the set also absorbs an id offered more than once.
    std::set<int> found;
    tree.FindObjects([&](int id) {
        if (rects.at(id).Overlaps(query))
            found.insert(id);
        return false;
    }, query);
    return found;
}

// The reference answer. It uses the same Overlaps test as Overlapping, so a difference between the
// two sets comes from what the tree visited.
std::set<int> BruteForce(const std::map<int, TRectangle>& rects, const TRectangle& query)
{
    std::set<int> found;
    for (const auto& [id, rect] : rects)
        if (rect.Overlaps(query))
            found.insert(id);
    return found;
}

// Accepts the id without looking at its rectangle, so this tells whether the search reaches a node
// holding it, not whether it overlaps the query.
bool Visits(Tree& tree, int id, const TRectangle& query)
{
    return tree.FindObject([id](int candidate) { return candidate == id; }, query).has_value();
}

// The nodes of a tree that hold an object, as x, y, w, h.
void CollectHolders(const Tree& node, int id, std::vector<TRectangle>& out)
{
    // A node without objects may have no list at all, hence the null test. One object can be filed
    // in several nodes, and each of them adds a rectangle.
    if (const auto* objects = node.Objects(); objects && std::count(objects->begin(), objects->end(), id))
        out.emplace_back(node.X(), node.Y(), node.W(), node.H());
    if (node.Tree1())
        CollectHolders(*node.Tree1(), id, out);
    if (node.Tree2())
        CollectHolders(*node.Tree2(), id, out);
}

} // namespace

TEST(BspTree, SplitsFilesAndFinds)
{
    auto root = MakeRoot(0, 0, 64, 64);
    EXPECT_EQ(root->Mid(), 32);
    // Covers the root exactly, so it is filed in the root and no children are made.
    root->AddObject(1, TRectangle(0, 0, 64, 64));
    ASSERT_NE(root->Objects(), nullptr);
    EXPECT_EQ(root->Objects()->size(), 1u);
    EXPECT_EQ(root->Tree1(), nullptr);
    EXPECT_EQ(root->Tree2(), nullptr);

    // Crosses the middle at x = 32, so both halves are needed: one piece spans 0 to 32, the other
    // 32 to 40.
    root->AddObject(2, TRectangle(0, 0, 40, 8));
    ASSERT_NE(root->Tree1(), nullptr);
    ASSERT_NE(root->Tree2(), nullptr);
    const Tree& low = *root->Tree1();
    const Tree& high = *root->Tree2();
    EXPECT_EQ(TRectangle(low.X(), low.Y(), low.W(), low.H()), TRectangle(0, 0, 32, 64));
    EXPECT_EQ(TRectangle(high.X(), high.Y(), high.W(), high.H()), TRectangle(32, 0, 32, 64));
    EXPECT_FALSE(low.Horiz());
    // The direction alternates by level. This half starts at x = 32 but divides its height, so its
    // middle is 0 + 64 / 2 = 32; dividing its width would give 48.
    EXPECT_EQ(high.Mid(), 32);
    EXPECT_EQ(low.Parent(), root.get());
    std::vector<TRectangle> holders;
    CollectHolders(*root, 2, holders);
    // The right-hand piece, 32 to 40 by 0 to 8, fills this node exactly, so it is filed there and
    // not further down.
    EXPECT_NE(std::find(holders.begin(), holders.end(), TRectangle(32, 0, 8, 8)), holders.end());

    EXPECT_TRUE(Visits(*root, 2, TRectangle(34, 2, 4, 4)));
    EXPECT_FALSE(Visits(*root, 2, TRectangle(50, 0, 10, 8)));
    // The last filed object is tested first, and the search counter moves with FindObjects.
    EXPECT_EQ(root->FindObject([](int) { return true; }, TRectangle(0, 0, 64, 64)), 1);
    const uint32_t round = Tree::SearchRound();
    root->FindObjects([](int) { return false; }, TRectangle(0, 0, 1, 1));
    EXPECT_EQ(Tree::SearchRound(), round + 1);
    root->Clear();
}

TEST(BspTree, RemoveAndMoveRefileTheObject)
{
    auto root = MakeRoot(0, 0, 64, 64);
    root->AddObject(7, TRectangle(10, 10, 4, 4));
    ASSERT_NE(root->Tree1(), nullptr);
    root->RemoveObject(7, TRectangle(10, 10, 4, 4));
    EXPECT_EQ(root->Tree1(), nullptr) << "every emptied node went back to the pool";
    EXPECT_EQ(root->Tree2(), nullptr);

    root->AddObject(7, TRectangle(10, 10, 4, 4));
    root->MoveObject(7, TRectangle(10, 10, 4, 4), TRectangle(50, 50, 4, 4));
    EXPECT_FALSE(Visits(*root, 7, TRectangle(10, 10, 4, 4)));
    EXPECT_TRUE(Visits(*root, 7, TRectangle(50, 50, 4, 4)));
    std::vector<TRectangle> holders;
    CollectHolders(*root, 7, holders);
    // A holder outside the new rectangle would be a node left over from the old place.
    for (const TRectangle& node : holders)
        EXPECT_TRUE(TRectangle(50, 50, 4, 4).Contains(node));

    // Removing what is not filed there changes nothing.
    root->RemoveObject(7, TRectangle(10, 10, 4, 4));
    EXPECT_TRUE(Visits(*root, 7, TRectangle(50, 50, 4, 4)));
    root->Clear();
}

TEST(BspTree, ListRoomGrowsBySixteenAndClearedRootIsReusedFirst)
{
    auto root = MakeRoot(0, 0, 64, 64);
    for (int i = 0; i < 15; ++i)
        root->AddObject(i, TRectangle(0, 0, 64, 64));
    EXPECT_EQ(root->Room(), 16) << "fewer than 16 objects leave the room as it was";
    // The sixteenth object fills the room of 16, and the list grows at once rather than on the
    // seventeenth.
    root->AddObject(15, TRectangle(0, 0, 64, 64));
    EXPECT_EQ(root->Room(), 32);

    // A small object forces child nodes, so that Clear has more than the root to give back.
    root->AddObject(99, TRectangle(3, 3, 1, 1));
    // Drains the static pool, so the nodes counted after Clear are this tree's own.
    while (Tree::PoolSize() > 0)
        Tree::GetOne();
    const Tree* before = root.get();
    root->Clear();
    EXPECT_GT(Tree::PoolSize(), 1u);
    EXPECT_EQ(Tree::GetOne().get(), before);
}

TEST(BspTree, RectanglesTheSplitsCannotReachStillTerminate)
{
    // Outside the root, in the leftover column and row of odd extents, empty, negative,
    // and at the edges of the 32-bit range.
    auto root = MakeRoot(0, 0, 63, 33);
    // 63 halves to 31 twice, leaving column 62 to neither half, and 33 leaves row 32: rectangles 2
    // and 3 lie exactly there and 9 reaches into both. The right edge of 7 does not fit in 32
    // bits.
    const std::map<int, TRectangle> rects {
        { 1, TRectangle(100, 100, 5, 5) }, { 2, TRectangle(62, 0, 1, 33) }, { 3, TRectangle(0, 32, 63, 1) },
        { 4, TRectangle(5, 5, 0, 4) }, { 5, TRectangle(5, 5, -3, 4) }, { 6, TRectangle(-10, -10, 20, 20) },
        { 7, TRectangle(2147483600, 0, 2147483647, 10) }, { 8, TRectangle(-2147483647 - 1, 0, 5, 5) },
        { 9, TRectangle(61, 31, 2, 2) },
    };
    for (const auto& [id, rect] : rects)
        root->AddObject(id, rect);
    const TRectangle queries[] = { TRectangle(62, 5, 1, 1), TRectangle(10, 32, 3, 1), TRectangle(101, 101, 1, 1),
                                   TRectangle(-5, -5, 6, 6), TRectangle(62, 32, 1, 1), TRectangle(0, 0, 63, 33) };
    for (const TRectangle& query : queries)
        EXPECT_EQ(Overlapping(*root, rects, query), BruteForce(rects, query)) << query.X() << "," << query.Y();
    // Removal gets the rectangle used for adding, and must find its way to the same nodes even for
    // these shapes.
    for (const auto& [id, rect] : rects)
        root->RemoveObject(id, rect);
    EXPECT_EQ(root->Objects(), nullptr);
    EXPECT_EQ(root->Tree1(), nullptr);
    EXPECT_EQ(root->Tree2(), nullptr);

    // A root of zero width has nothing to divide, yet its object must still be found.
    auto empty = MakeRoot(0, 0, 0, 10);
    empty->AddObject(1, TRectangle(0, 0, 5, 5));
    EXPECT_TRUE(Visits(*empty, 1, TRectangle(0, 0, 1, 1)));
    empty->Clear();
    root->Clear();
}

TEST(BspTree, FindsExactlyWhatABruteForceScanFinds)
{
    struct Case {
        uint32_t seed;
        TRectangle root;
    };
    const Case cases[] = {
        { 1, TRectangle(0, 0, 1024, 1024) },
        { 2, TRectangle(-500, 300, 999, 777) },
        { 3, TRectangle(0, 0, 37, 5) },
        { 4, TRectangle(10, 10, 1, 1) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        std::mt19937 rng(c.seed);
        // Positions reach about a quarter of the root's size beyond every side: for the first case
        // x runs from -256 to 1280 around a root from 0 to 1024. Sizes start at -2, so empty and
        // negative rectangles occur too.
        const int32_t x0 = c.root.X() - c.root.W() / 4, y0 = c.root.Y() - c.root.H() / 4;
        std::uniform_int_distribution<int32_t> px(x0, x0 + c.root.W() * 3 / 2), py(y0, y0 + c.root.H() * 3 / 2);
        std::uniform_int_distribution<int32_t> size(-2, std::max(4, c.root.W() / 3));
        const auto randomRect = [&] { return TRectangle(px(rng), py(rng), size(rng), size(rng)); };

        auto tree = MakeRoot(c.root.X(), c.root.Y(), c.root.W(), c.root.H());
        std::map<int, TRectangle> rects;
        for (int id = 0; id < 400; ++id) {
            rects[id] = randomRect();
            tree->AddObject(id, rects[id]);
        }
        // Every third step removes and adds, the others use MoveObject. The map must keep the
        // rectangle last filed, because the tree is told where to take the object from.
        for (int step = 0; step < 600; ++step) {
            const int id = std::uniform_int_distribution<int>(0, 399)(rng);
            if (step % 3 == 0) {
                tree->RemoveObject(id, rects[id]);
                rects[id] = randomRect();
                tree->AddObject(id, rects[id]);
            } else {
                const TRectangle moved = randomRect();
                tree->MoveObject(id, rects[id], moved);
                rects[id] = moved;
            }
            const TRectangle query = randomRect();
            ASSERT_EQ(Overlapping(*tree, rects, query), BruteForce(rects, query)) << "step " << step;
        }
        for (const auto& [id, rect] : rects)
            tree->RemoveObject(id, rect);
        EXPECT_EQ(tree->Objects(), nullptr);
        EXPECT_EQ(tree->Tree1(), nullptr);
        tree->Clear();
    }
}

TEST(BspTree, CallbackMayChangeTheTree)
{
    auto root = MakeRoot(0, 0, 64, 64);
    for (int i = 0; i < 5; ++i)
        root->AddObject(i, TRectangle(0, 0, 64, 64));
    int tested = 0;
    // The first call removes all five objects while their list is being searched. The callback
    // accepts none of them, so only their removal can end the search after one test.
    root->FindObject([&](int id) {
        ++tested;
        for (int j = 0; j < 5; ++j)
            root->RemoveObject(j, TRectangle(0, 0, 64, 64));
        return id < 0;
    }, TRectangle(0, 0, 1, 1));
    EXPECT_EQ(tested, 1);
    EXPECT_EQ(root->Objects(), nullptr);
    root->Clear();
}
