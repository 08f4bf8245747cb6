// The sample level's template bundle, as the build step packed and enciphered it: deciphered
// with the bundle key, each template loads by the asset name the tile loader asks for and
// carries the tile kind and box the map's tables give it.
#include "world/tiles/TileKinds.h"

#include "baselib/bundles/BundleCipherSettings.h"
#include "baselib/bundles/Cipher.h"
#include "baselib/bundles/ResourcesSystem.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/io/FileBytes.h"
#include "platform/loop/Engine.h"
#include "platform/scene/Instantiate.h"

#include <gtest/gtest.h>

namespace {

using namespace Morvane3D::Tiles;
using platform::GameObject;

class SampleLevelBundleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::Engine::ResetForTests();
        baselib::ResourcesSystem::ResetForTests();
        RegisterTileClasses();
    }
    void TearDown() override
    {
        baselib::ResourcesSystem::ResetForTests();
        platform::Engine::ResetForTests();
    }
};

} // namespace

TEST_F(SampleLevelBundleTest, TemplatesLoadAsTheMapsTablesDescribeThem)
{
    auto bytes = platform::TryReadFileBytes(MORVANE_SAMPLE_LEVEL_BUNDLE);
    ASSERT_TRUE(bytes);
    // Enciphered: the plain bytes do not read as a bundle.
    EXPECT_EQ(platform::AssetBundle::LoadFromMemory(*bytes), nullptr);
    const auto plain = baselib::Cipher::Decrypt(*bytes, baselib::BundleCipherSettings::Key());
    auto bundle = platform::AssetBundle::LoadFromMemory(plain);
    ASSERT_NE(bundle, nullptr);

    struct Case {
        const char16_t* key; // as the tile loader turns the template path into a resource path
        const char* kind;
        VellBounds bound;    // the template's row of tileBounds.json
    };
    const Case cases[] = {
        { u"Export/TilesSystem/Tiles/X_SOL_01", "Tile", VellBounds({ -2, 0, -2 }, { 2, 0.1f, 2 }) },
        { u"Export/TilesSystem/Tiles/X_SOL_02", "Tile", VellBounds({ -4, 0, -4 }, { 4, 0.1f, 4 }) },
        { u"Export/TilesSystem/Tiles/X_TREES_01", "TileTree", VellBounds({ -0.5f, 0, -0.5f }, { 0.5f, 3, 0.5f }) },
        { u"Export/TilesSystem/Tiles/X_SPAWN_01", "TileSpawn", VellBounds({ -0.5f, 0, -0.5f }, { 0.5f, 1, 0.5f }) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const auto name = baselib::ResourcesSystem::formatedPath(c.key, GameObject::StaticType());
        auto original = std::dynamic_pointer_cast<GameObject>(bundle->LoadAsset(name, GameObject::StaticType()));
        ASSERT_NE(original, nullptr);
        auto copy = platform::Instantiate(original);
        auto tile = copy->GetComponent<Tile>();
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->GetType().Name(), c.kind);
        EXPECT_EQ(tile->bound, c.bound);
        EXPECT_NE(tile->physicTile, nullptr);
        EXPECT_NE(tile->visualTile, nullptr);
    }
}
