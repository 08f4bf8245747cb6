// The camera-frustum window: the in-grid non-empty chunks of the X/Z rectangle spanning the
// position and the camera's far-plane corners, at most as many as asked.
#include "BoundingTestSupport.h"

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"

#include <gtest/gtest.h>

namespace bounding_tests {
namespace {

TEST_F(BoundingTest, TheFrustumWindowSpansTheFarPlaneAndIsCapped)
{
    PartitionSystem grid;
    for (int32_t i = 0; i < 21; ++i)
        for (int32_t j = 0; j < 21; ++j)
            grid.AddBounds(Box(4.0f * i + 1, 4.0f * j + 1, 4.0f * i + 2, 4.0f * j + 2), Record(100 * i + j));
    auto go = platform::GameObject::Create(u"camera");
    go->transform()->SetPosition({ 20, 5, 20 });
    auto camera = go->AddComponent<platform::Camera>();
    camera->SetFieldOfView(60);
    camera->SetAspect(1);
    camera->SetFarClipPlane(40);
    // Far corners at z 60 and x 20 -/+ 23.09: chunks 0..10 by 5..15.
    const auto corners = camera->FarPlaneCorners();
    EXPECT_NEAR(corners[0].x, 20 - 23.094f, 1e-3f);
    EXPECT_NEAR(corners[2].z, 60, 1e-3f);
    EXPECT_NEAR(corners[1].y, 5 + 23.094f, 1e-3f);

    const auto all = Cells(grid.GetVellBoundsContainersNearFromFrustrumCam({ 20, 0, 20 }, *camera, 1000));
    ASSERT_EQ(all.size(), 121U);
    EXPECT_EQ(all.front(), (std::pair<int32_t, int32_t> { 0, 5 }));
    EXPECT_EQ(all.back(), (std::pair<int32_t, int32_t> { 10, 15 }));
    const auto capped = Cells(grid.GetVellBoundsContainersNearFromFrustrumCam({ 20, 0, 20 }, *camera, 50));
    const std::vector<std::pair<int32_t, int32_t>> first50(all.begin(), all.begin() + 50);
    EXPECT_EQ(capped, first50);
    // A far plane of 1,000 units costs no more than the cap.
    camera->SetFarClipPlane(1000);
    EXPECT_EQ(grid.GetVellBoundsContainersNearFromFrustrumCam({ 20, 0, 20 }, *camera, 9).size(), 9U);
    EXPECT_TRUE(grid.GetVellBoundsContainersNearFromFrustrumCam({ 20, 0, 20 }, *camera, 0).empty());
}

} // namespace
} // namespace bounding_tests
