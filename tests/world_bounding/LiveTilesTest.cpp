// The grid's answers that read live tiles: the nearest simple tile under a position and every
// tile value of the map.
#include "BoundingTestSupport.h"

#include "platform/scene/GameObject.h"
#include "world/bounding/TilesManagement.h"
#include "world/tiles/Tile.h"

#include <gtest/gtest.h>

namespace bounding_tests {
namespace {

using Morvane3D::Tiles::Tile;

lang::Ref<Tile> MakeTile(const std::u16string& name)
{
    auto go = platform::GameObject::Create(name);
    return go->AddComponent<Tile>();
}

TEST_F(BoundingTest, NearestTileOfTheChunkUnderThePosition)
{
    PartitionSystem grid;
    const auto a = MakeTile(u"a"), b = MakeTile(u"b"), c = MakeTile(u"c"), far = MakeTile(u"far");
    auto ra = Record(1, TileType::TILE, u"A", { 1, 0, 1 });
    auto rb = Record(2, TileType::TILE, u"A", { 3, 0, 1 }); // as near to (2, 0, 1) as ra
    auto rc = Record(3, TileType::TILE, u"A", { 2, 5, 1 });
    auto light = Record(4, TileType::TILELIGHT, u"L", { 2, 0, 1 }); // nearest, but not simple
    auto rfar = Record(5, TileType::TILE, u"A", { 5, 0, 1 }); // the next chunk
    ra->tile = a;
    rb->tile = b;
    rc->tile = c;
    light->tile = c;
    rfar->tile = far;
    for (const auto& r : { ra, rb, rc, light })
        grid.AddBounds(Box(0.5f, 0.5f, 1, 1), r);
    grid.AddBounds(Box(4.5f, 0.5f, 5, 1), rfar);

    EXPECT_EQ(grid.GetNearestTile({ 2, 0, 1 }), a) << "of two at the same distance the first";
    EXPECT_EQ(grid.GetNearestTile({ 2.9f, 0, 1 }), b);
    EXPECT_EQ(grid.GetNearestTile({ 2, 4, 1 }), c) << "the distance is three-dimensional";
    EXPECT_EQ(grid.GetNearestTile({ 3.9f, 0, 1 }), b) << "the neighbouring chunk's nearer tile is not considered";
    EXPECT_EQ(grid.GetNearestTile({ -5, 0, 1 }), nullptr) << "outside the grid";
    EXPECT_EQ(grid.GetNearestTile({ 9, 0, 9 }), nullptr) << "over an empty chunk";

    // The nearest record without a live tile gives none, though another record has one.
    platform::EngineObject::DestroyImmediate(a->gameObject());
    EXPECT_EQ(grid.GetNearestTile({ 2, 0, 1 }), nullptr);
    ra->tile = nullptr;
    EXPECT_EQ(grid.GetNearestTile({ 2, 0, 1 }), nullptr);

    // Every distinct tile value, chunk by chunk, simple records first, none included once.
    rb->tile = c;
    const auto all = grid.GetAllTilesInMap();
    EXPECT_EQ(all, (std::vector<lang::Ref<Tile>> { nullptr, c, far }));
}

} // namespace
} // namespace bounding_tests

namespace bounding_tests {
namespace {

TEST_F(BoundingTest, TheTileOfATransformIsItsOwnOrItsNearestAncestors)
{
    auto root = platform::GameObject::Create(u"root");
    auto tiled = platform::GameObject::Create(u"tiled");
    tiled->transform()->SetParent(root->transform(), false);
    auto mid = platform::GameObject::Create(u"mid");
    mid->transform()->SetParent(tiled->transform(), false);
    auto leaf = platform::GameObject::Create(u"leaf");
    leaf->transform()->SetParent(mid->transform(), false);
    const auto tile = tiled->AddComponent<Morvane3D::Tiles::Tile>();
    using Morvane3D::TilesManagement;
    EXPECT_EQ(TilesManagement::FindTileInParent(leaf->transform()), tile);
    EXPECT_EQ(TilesManagement::FindTileInParent(tiled->transform()), tile);
    EXPECT_EQ(TilesManagement::FindTileInParent(root->transform()), nullptr);
    EXPECT_EQ(TilesManagement::FindTileInParent(nullptr), nullptr);
    const auto own = leaf->AddComponent<Morvane3D::Tiles::Tile>();
    EXPECT_EQ(TilesManagement::FindTileInParent(leaf->transform()), own);
}

} // namespace
} // namespace bounding_tests
