// The pool key kept with a streamed record: made from its path, made again when the path changes.
#include "world/loading/VellProTileLoader.h"

#include <gtest/gtest.h>

namespace {

TEST(PoolKeyTest, FollowsTheRecordsPath)
{
    world::PartitionRecord record;
    record.path = u"Assets/Levels/ResourcesAssetBundle/Tiles/X_WALL_01.prefab";
    EXPECT_EQ(world::VellProTileLoader::KeyOf(record), world::VellProTileLoader::KeyOf(record.path));
    EXPECT_EQ(world::VellProTileLoader::KeyOf(record), u"Tiles/X_WALL_01");
    record.path = u"Assets/Levels/ResourcesAssetBundle/Tiles/X_TREE_01.prefab";
    EXPECT_EQ(world::VellProTileLoader::KeyOf(record), u"Tiles/X_TREE_01");
    // A copy keeps the key of its own path.
    world::PartitionRecord copy = record;
    copy.path = u"Assets/Levels/Resources/Props/X_PROP_01.prefab";
    EXPECT_EQ(world::VellProTileLoader::KeyOf(copy), world::VellProTileLoader::KeyOf(copy.path));
    EXPECT_EQ(world::VellProTileLoader::KeyOf(record), u"Tiles/X_TREE_01");
    record.path.reset();
    EXPECT_EQ(world::VellProTileLoader::KeyOf(record), world::VellProTileLoader::KeyOf(std::optional<std::u16string>()));
}

} // namespace
