// Meshes in bundles: the mesh text of the world files loads as a mesh named after the asset;
// empty or unreadable texts stay plain assets, the latter with an error line.
#include "worldfiles/BundleMeshAssets.h"

#include "platform/Log.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/bundles/BundleAsset.h"
#include "platform/render/Mesh.h"

#include <gtest/gtest.h>

namespace {

// The text is stored as its plain bytes, without a terminator, so an empty text gives an entry
// with no data.
platform::BundleEntry Entry(std::string name, std::string text)
{
    return { std::move(name), "Mesh", -1, std::vector<uint8_t>(text.begin(), text.end()) };
}

TEST(BundleMeshAssets, MeshTextsLoadAsMeshesAndBadOnesStayPlain)
{
    worldfiles::RegisterBundleMeshAssets();
    // In the mesh text "u" separates the components of one vector and "o" separates vectors or
    // indices: "0u0u0o1u0u0o1u1u1" is (0,0,0), (1,0,0), (1,1,1). The broken entry gives a vertex
    // only two components.
    auto bundle = platform::AssetBundle::LoadFromMemory(platform::BundleFormat::Encode({
        Entry("assets/world/roof.mesh", R"({"vertices":"0u0u0o1u0u0o1u1u1","triangles":"0o1o2","normals":"0u0u1o0u0u1o0u0u1","uvs":"0u0o1u0o1u1"})"),
        Entry("assets/world/empty.mesh", ""),
        Entry("assets/world/broken.mesh", R"({"vertices":"0u0","triangles":"","normals":"","uvs":""})"),
    }));
    ASSERT_NE(bundle, nullptr);
    platform::LogCapture capture;
    // The asset is found, and the mesh named, by the file name without folder and extension.
    auto roof = bundle->LoadAsset<platform::Mesh>(u"roof");
    ASSERT_NE(roof, nullptr);
    EXPECT_EQ(roof->GetName(), u"roof");
    // Stops the test here on a wrong count, since the next check indexes the third vertex.
    ASSERT_EQ(roof->vertices().size(), 3u);
    EXPECT_EQ(roof->vertices()[2], (platform::Vector3 { 1, 1, 1 }));
    EXPECT_EQ(roof->GetTriangles(), (std::vector<int32_t> { 0, 1, 2 }));
    EXPECT_EQ(roof->uv()[1], (platform::Vector2 { 1, 0 }));
    EXPECT_TRUE(capture.Lines().empty());

    // An empty text gives no mesh and logs nothing, but the entry can still be loaded as a plain
    // asset that keeps its kind.
    EXPECT_EQ(bundle->LoadAsset<platform::Mesh>(u"empty"), nullptr);
    EXPECT_EQ(bundle->LoadAsset<platform::BundleAsset>(u"empty")->Kind(), "Mesh");
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_EQ(bundle->LoadAsset<platform::Mesh>(u"broken"), nullptr);
    // Exactly one error is expected, and it names the full path in the bundle rather than the
    // short name asked for. The assertion also guards the [0] that follows.
    ASSERT_EQ(capture.Texts(platform::LogType::Error).size(), 1u);
    EXPECT_NE(capture.Texts(platform::LogType::Error)[0].find("assets/world/broken.mesh"), std::string::npos);
}

} // namespace
