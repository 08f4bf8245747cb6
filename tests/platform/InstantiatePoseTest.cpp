// Copies placed at a world position and rotation, with and without a parent.
#include "EngineFixture.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Instantiate.h"

using namespace platform;
using namespace platform::testing;

namespace {
using InstantiatePoseTest = EngineTest;
}

TEST_F(InstantiatePoseTest, PlacesTheCopyAtTheWorldPoseKeepingItsLocalScale)
{
    auto original = GameObject::Create(u"template");
    // The original's position and rotation differ from those asked for, so a copy that kept any of
    // them would fail the checks below.
    original->transform()->SetPosition({ 9, 9, 9 });
    original->transform()->SetEulerAngles({ 0, 45, 0 });
    original->transform()->SetLocalScale({ 2, 2, 2 });
    auto child = GameObject::Create(u"part");
    // Parented with false, the part does not keep its world pose; its place is then set directly
    // in the parent's space.
    child->transform()->SetParent(original->transform(), false);
    child->transform()->SetLocalPosition({ 1, 0, 0 });

    const Quaternion quarter = Quaternion::Euler({ 0, 90, 0 });
    auto copy = Instantiate(original, { 1, 2, 3 }, quarter);
    EXPECT_EQ(copy->GetName(), u"template(Clone)");
    EXPECT_EQ(copy->transform()->parent(), nullptr);
    EXPECT_TRUE(Vector3::ApproxEquals(copy->transform()->position(), { 1, 2, 3 }));
    EXPECT_TRUE(Vector3::ApproxEquals(copy->transform()->eulerAngles(), { 0, 90, 0 }));
    EXPECT_EQ(copy->transform()->localScale(), (Vector3 { 2, 2, 2 }));
    // Stops the test here if the child is missing, as GetChild(0) comes next. The child's local
    // (1, 0, 0) becomes (2, 0, 0) by the scale, the quarter turn about Y takes that to (0, 0, -2),
    // and adding (1, 2, 3) gives (1, 2, 1).
    ASSERT_EQ(copy->transform()->childCount(), 1);
    // The child keeps its local place: 1 along the copy's rotated and scaled X.
    EXPECT_TRUE(Vector3::ApproxEquals(copy->transform()->GetChild(0)->position(), { 1, 2, 1 }));

    auto root = GameObject::Create(u"root");
    root->transform()->SetPosition({ 10, 0, 0 });
    auto under = Instantiate(original, { 1, 2, 3 }, quarter, root->transform());
    EXPECT_EQ(under->transform()->parent(), root->transform());
    EXPECT_TRUE(Vector3::ApproxEquals(under->transform()->position(), { 1, 2, 3 })) << "the position is a world one";
    // The root is only shifted, so the local x is 1 - 10 = -9.
    EXPECT_TRUE(Vector3::ApproxEquals(under->transform()->localPosition(), { -9, 2, 3 }));
}
