// What the host's module wiring makes of a bundle: its ".mesh" assets load as meshes, so a
// template whose mesh filter names one loads, and templates carrying the world-file
// components read.
#include "app/ModuleWiring.h"

#include "platform/Log.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/loop/Engine.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/scene/GameObject.h"
#include "worldfiles/graphics/AnimatedTexture.h"
#include "worldfiles/mesh/MeshSplit.h"

#include <gtest/gtest.h>

namespace {

platform::BundleEntry Entry(std::string name, std::string kind, std::string_view text)
{
    // Copies the text's bytes, so the entry does not depend on the literal it was built from.
    return { std::move(name), std::move(kind), -1, std::vector<uint8_t>(text.begin(), text.end()) };
}

// Encodes a two-entry bundle in memory, then loads both by bare file name, without folder or
// extension. The prefab refers to its mesh the same way, as "roof".
TEST(ModuleWiringTest, BundleMeshesAndWorldFileComponentsLoadInTheHost)
{
    platform::Engine::ResetForTests();
    app::RegisterModules();
    auto bundle = platform::AssetBundle::LoadFromMemory(platform::BundleFormat::Encode({
        Entry("assets/levels/resourcesassetbundle/roof.mesh", "Mesh", R"({"vertices":"0u0u0o1u0u0o1u1u1","triangles":"0o1o2","normals":"","uvs":""})"),
        Entry("assets/levels/resourcesassetbundle/tiles/x_roof_01.prefab", "GameObject", R"({"name": "X_ROOF_01",
            "components": [{"type": "Engine.MeshFilter", "fields": {"mesh": {"asset": "roof"}}}, {"type": "Engine.MeshRenderer"},
                {"type": "AnimatedTexture", "fields": {"numberOfHorizontalTilesInTexture": 4}}, {"type": "MeshSplit", "fields": {"size": 2}}]})"),
    }));
    ASSERT_NE(bundle, nullptr);
    // Must exist before the first LoadAsset, so that messages from loading are there to print when
    // an expectation fails.
    platform::LogCapture log;
    const auto roof = bundle->LoadAsset<platform::Mesh>(u"roof");
    ASSERT_NE(roof, nullptr);
    // Nine coordinates in the "vertices" text, three per point, make 3 vertices.
    EXPECT_EQ(roof->vertices().size(), 3u);
    const auto tile = bundle->LoadAsset<platform::GameObject>(u"x_roof_01");
    ASSERT_NE(tile, nullptr) << testing::PrintToString(log.Texts());
    // The filter must hold the very mesh loaded above, not a second copy.
    EXPECT_EQ(tile->GetComponent<platform::MeshFilter>()->sharedMesh(), roof);
    EXPECT_EQ(tile->GetComponent<worldfiles::AnimatedTexture>()->numberOfHorizontalTilesInTexture, 4);
    // The template writes the whole number 2; the float field must accept it.
    EXPECT_EQ(tile->GetComponent<worldfiles::MeshSplit>()->size, 2.0f);
    // Only errors count here; a warning would not fail the test.
    EXPECT_TRUE(log.Texts(platform::LogType::Error).empty()) << testing::PrintToString(log.Texts());
    platform::Engine::ResetForTests();
}

} // namespace
