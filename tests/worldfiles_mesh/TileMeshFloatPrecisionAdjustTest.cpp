/*
 * Pins how the precision helpers snap values that drifted slightly from a round number, going from
 * the smallest unit up: single floats and vectors, then rotations, then a whole transform, then
 * the outer vertices of a mesh. Each step leans on the one before, so a failure in the float
 * tables tends to explain failures further down. The last test is separate and holds layer and
 * size constants plus the recursive layer setter. The tests that build scene objects under plain
 * TEST reset the engine at both ends themselves.
 */
#include "tests/worldfiles_mesh/MeshTestSupport.h"

#include "platform/scene/GameObject.h"
#include "worldfiles/GraphicParameters.h"
#include "worldfiles/PhysicOptimisationsParameters.h"
#include "worldfiles/PhysicParameters.h"
#include "worldfiles/mesh/TileMeshFloatPrecisionAdjust.h"

using namespace mesh_tests;
using platform::Quaternion;
using worldfiles::TileMeshFloatPrecisionAdjust;
using A = worldfiles::TileMeshFloatPrecisionAdjust;

TEST(TileMeshFloatPrecisionAdjust, PositionsAndAnglesSnapWithinTheirBoundsIncluded)
{
    // Whole and half numbers are targets, with a reach of 0.001 that counts the bound itself:
    // 1.001 becomes 1, while 0.0011 and 0.9985 (0.0015 away) stay. Quarters are no targets, so
    // -0.75 would stay at any distance.
    const struct {
        float in, out;
    } positions[] = {
        { 1.0005f, 1 }, { 0.9985f, 0.9985f }, { -0.001f, 0 }, { 0.001f, 0 }, { 0.0011f, 0.0011f }, { 1.001f, 1 }, { 0.999f, 1 },
        { -1.0009f, -1 }, { 0.5004f, 0.5f }, { -0.4995f, -0.5f }, { 0.498f, 0.498f }, { 2.0f, 2.0f }, { -0.75f, -0.75f },
    };
    // The comparison is exact, so a result that is merely close to its target fails; the streamed
    // input names the row.
    for (const auto& c : positions)
        EXPECT_EQ(A::AdjustPosition(c.in), c.out) << c.in;
    EXPECT_EQ(A::AdjustPositionOrScale({ 1.0005f, 0.9985f, -0.0005f }), (Vector3 { 1, 0.9985f, 0 }));

    // Quarter turns are the targets here, with the same reach: 89.999 becomes 90 and 89.998 stays.
    // 45 is left alone.
    const struct {
        float in, out;
    } angles[] = {
        { 90.0009f, 90 }, { 89.999f, 90 }, { 89.998f, 89.998f }, { -90.0005f, -90 }, { 179.9995f, 180 }, { -180.001f, -180 },
        { 0.0009f, 0 }, { 270.0f, 270.0f }, { 45.0f, 45.0f }, { 360.0f, 360.0f },
    };
    for (const auto& c : angles)
        EXPECT_EQ(A::AdjustAngle(c.in), c.out) << c.in;
    EXPECT_TRUE(A::isEqual(1.0f, 1.001f) && !A::isEqual(1.0f, 1.0011f) && A::isEqual(Vector3 { 1, 2, 3 }, { 1.0009f, 2, 2.9991f }));
}

TEST(TileMeshFloatPrecisionAdjust, RotationsSnapThroughTheirEulerAngles)
{
    // All three angles lie less than 0.001 from a quarter turn, so each one has to snap for the
    // comparison with (0, 90, 180) to hold.
    const Quaternion q = Quaternion::Euler(0.0005f, 90.0008f, 179.9991f);
    const Vector3 e = A::AdjustAngle(q).EulerAngles();
    // Compared as rotations, because one rotation can read back as different Euler triples.
    EXPECT_TRUE(Quaternion::ApproxEquals(A::AdjustAngle(q), Quaternion::Euler(0, 90, 180)));
    EXPECT_NEAR(e.y, 90.0f, 1e-3);
    // Angles are read in [0, 360): a small negative one reads as about 359.9995 and stays.
    const Quaternion negative = Quaternion::Euler(0, -0.0005f, 0);
    EXPECT_NEAR(A::AdjustAngle(negative).EulerAngles().y, 359.9995f, 1e-3);
}

TEST(TileMeshFloatPrecisionAdjust, TransformsSnapRotationThenPosition)
{
    platform::Engine::ResetForTests();
    auto go = platform::GameObject::Create(u"placed");
    // x is 0.0005 from 1 and z is 0.0004 from -0.5, so both snap; 3.25 is near no target and shows
    // that an axis is judged on its own.
    go->transform()->SetLocalPosition({ 0.9995f, 3.25f, -0.5004f });
    go->transform()->SetLocalRotation(Quaternion::Euler(0, 89.9995f, 0));
    A::AdjustTransform(*go->transform());
    EXPECT_EQ(go->transform()->localPosition(), (Vector3 { 1, 3.25f, -0.5f }));
    EXPECT_TRUE(Quaternion::ApproxEquals(go->transform()->localRotation(), Quaternion::Euler(0, 90, 0)));
    platform::Engine::ResetForTests();
}

TEST(TileMeshFloatPrecisionAdjust, VertexSnapMovesOuterVerticesAndLogsThem)
{
    // A box 0.25 wide (2 steps), 0.3 high (not whole steps), 0.375 deep (3 steps).
    auto mesh = MakeMesh({ { -0.125f, 0, -0.1875f }, { 0.125f, 0.3f, 0.1875f }, { 0, 0.1f, 0 } }, { 0, 1, 2 });
    // The capture has to be alive before Adjust runs, since the log lines are part of what is
    // checked.
    platform::LogCapture log;
    const auto out = A::Adjust(mesh);
    // Adjust hands back the mesh it was given, changed in place, not a copy.
    EXPECT_EQ(out, mesh);
    const auto lines = log.Texts();
    ASSERT_EQ(lines.size(), 3u);
    // The two corner vertices are logged and the middle one is not; a ruler line closes the list.
    // Both corners already lie on their steps, so "from" and "to" agree.
    EXPECT_EQ(lines[0], "vertice from -0.125/0/-0.1875 to=-0.125/0/-0.1875");
    EXPECT_EQ(lines[1], "vertice from 0.125/0.3/0.1875 to=0.125/0.3/0.1875");
    EXPECT_EQ(lines[2], "----------------------------------");
    // One normal per vertex: Adjust computed them, as the mesh it leaves alone below, built by the
    // same helper, ends with none.
    EXPECT_EQ(mesh->normals().size(), 3u);

    // No axis a whole number of steps: unchanged, nothing logged.
    auto odd = MakeMesh({ { 0, 0, 0 }, { 0.3f, 0.3f, 0.3f }, { 0.1f, 0, 0 } }, { 0, 1, 2 });
    platform::LogCapture quiet;
    A::Adjust(odd);
    EXPECT_TRUE(quiet.Texts().empty());
    EXPECT_TRUE(odd->normals().empty());
    EXPECT_EQ(A::StringVector3({ 1.5f, -0.1f, 3 }), u"1.5/-0.1/3");
}

TEST(WorldParameters, ConstantsAndRecursiveLayers)
{
    using worldfiles::PhysicParameters;
    static_assert(PhysicParameters::defaultLayerMask == 0 && PhysicParameters::editorLayerMask == 17 && PhysicParameters::editor3DUI == 23);
    static_assert(PhysicParameters::groundLayerMask == 8 && PhysicParameters::visualCommonsToAoAndCameraLayerMask == 22);
    static_assert(PhysicParameters::ChunkXExtend == 4.0f && PhysicParameters::meshSplitArear == 1.0f && PhysicParameters::baseScaleFromFBXModels == 0.5f);
    static_assert(worldfiles::PhysicOptimisationsParameters::batchMeshWithTrianglesCountUnder == 14);
    static_assert(worldfiles::PhysicOptimisationsParameters::loadTilesAsyncPriority == platform::ThreadPriority::Low);
    static_assert(worldfiles::GraphicParameters::transparencyWhenInFrontOfCameraFadeFinalAlpha == 0.5f);

    platform::Engine::ResetForTests();
    auto root = platform::GameObject::Create(u"root");
    auto child = platform::GameObject::Create(u"child");
    auto grandchild = platform::GameObject::Create(u"grandchild");
    child->transform()->SetParent(root->transform());
    grandchild->transform()->SetParent(child->transform());
    // An inactive object in the middle of the chain: the layer must reach it and still pass
    // through to the grandchild.
    child->SetActive(false);
    PhysicParameters::SetLayerRecursively(root, PhysicParameters::editorLayerMask);
    EXPECT_EQ(root->layer(), 17);
    EXPECT_EQ(child->layer(), 17);
    EXPECT_EQ(grandchild->layer(), 17);
    // A null root is accepted and does nothing; the line passes by not throwing.
    PhysicParameters::SetLayerRecursively(nullptr, 3);
    platform::Engine::ResetForTests();
}
