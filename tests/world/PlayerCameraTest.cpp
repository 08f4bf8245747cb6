// The following camera over the stand-in's frame loop: its start (parent, offset, angles),
// following at its two rates, freecam, the snap after a warp, and the depth-normals texture.
#include "world/camera/LocalPlayerLink.h"
#include "world/camera/PlayerCamera.h"

#include "lang/Exception.h"
#include "platform/Log.h"
#include "platform/loop/Engine.h"
#include "platform/scene/Instantiate.h"

#include <gtest/gtest.h>

namespace {

using lang::Ref;
using platform::GameObject;
using platform::Quaternion;
using platform::Vector3;
using world::LocalPlayerLink;
using world::PlayerCamera;

// At this step a rate of 10 covers 10/60, a sixth of the remaining way, in one frame; the expected
// values below rest on that.
constexpr double kFrame = 1.0 / 60.0;

// Compares each axis by itself with an absolute tolerance, since the followed positions come out
// of float arithmetic.
void ExpectNear(Vector3 actual, Vector3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Places an unparented camera at (10, 4, -3) and the player at (10, 0, 5) below "Scenes", so the
// offset taken at the start is (0, 4, -8). No frame runs in SetUp: each test decides when the
// start happens.
class PlayerCameraTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The engine, the published camera and the player link are static state that outlives a
        // test, so they are cleared on both sides of it.
        platform::Engine::ResetForTests();
        PlayerCamera::ResetForTests();
        m_world = GameObject::Create(u"Scenes");
        m_player = GameObject::Create(u"Player");
        m_player->transform()->SetParent(m_world->transform());
        m_player->transform()->SetPosition({ 10, 0, 5 });
        auto player = m_player->transform();
        // The lambda holds its own copy of the transform handle and stays in the static link until
        // TearDown resets it.
        LocalPlayerLink::transform = [player] { return player; };
        m_cameraObject = GameObject::Create(u"TPlayerCamera");
        m_cameraObject->transform()->SetPosition({ 10, 4, -3 });
        m_cameraObject->transform()->SetEulerAngles({ 20, 0, 0 });
        // The camera component has to be there before PlayerCamera is added: the follower's cam is
        // expected to be set before any frame has run.
        m_camera = m_cameraObject->AddComponent<platform::Camera>();
        m_follow = m_cameraObject->AddComponent<PlayerCamera>();
    }
    void TearDown() override
    {
        LocalPlayerLink::ResetForTests();
        PlayerCamera::ResetForTests();
        platform::Engine::ResetForTests();
    }
    Vector3 CameraAt() const { return m_cameraObject->transform()->position(); }

    Ref<GameObject> m_world, m_player, m_cameraObject;
    Ref<platform::Camera> m_camera;
    Ref<PlayerCamera> m_follow;
};

TEST_F(PlayerCameraTest, WakesPublishedWithItsCameraAndStartsUnderThePlayersParentWithItsOffset)
{
    EXPECT_EQ(PlayerCamera::Instance(), m_follow);
    EXPECT_EQ(m_follow->cam, m_camera);
    // Both flags are raised first so that the checks at the end can show the start clearing them.
    m_follow->positionRelativeToPlayer = true;
    m_follow->rotationRelativeToPlayer = true;
    platform::Engine::Step(kFrame);
    EXPECT_EQ(m_cameraObject->transform()->parent(), m_world->transform());
    ExpectNear(CameraAt(), { 10, 4, -3 }); // the world place is kept
    // Camera minus player: (10, 4, -3) - (10, 0, 5) = (0, 4, -8).
    ExpectNear(m_follow->relativePosition, { 0, 4, -8 });
    ExpectNear(m_follow->relativeRotation, { 20, 0, 0 });
    EXPECT_FALSE(m_follow->positionRelativeToPlayer);
    EXPECT_FALSE(m_follow->rotationRelativeToPlayer);
}

TEST_F(PlayerCameraTest, FollowsAtItsPositionRate)
{
    // The start must run before the player moves; otherwise the offset would be measured from the
    // new place and there would be no distance to follow.
    platform::Engine::Step(kFrame); // start
    m_player->transform()->SetPosition({ 16, 0, 5 }); // the target moves 6 along x
    struct Row {
        float speed;
        float expectedX; // after one frame at 60 per second
    } rows[] = {
        { 0.0f, 10.0f }, // the initial rate: never moves by itself
        { 10.0f, 11.0f }, // a sixth of the remaining distance
        { 100.0f, 16.0f }, // more than the whole distance: on the target
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.speed);
        // Back to the starting place, so that each row has the full 6 units ahead of it.
        m_cameraObject->transform()->SetPosition({ 10, 4, -3 });
        m_follow->positionSpeed = row.speed;
        platform::Engine::Step(kFrame);
        ExpectNear(CameraAt(), { row.expectedX, 4, -3 });
    }
}

TEST_F(PlayerCameraTest, BothRatesZeroKeepTheCameraStillOnlyMoveCameraPlacesIt)
{
    platform::Engine::Step(kFrame);
    m_player->transform()->SetPosition({ 0, 0, 0 });
    m_player->transform()->SetEulerAngles({ 0, 90, 0 });
    for (int i = 0; i < 5; ++i)
        platform::Engine::Step(kFrame);
    ExpectNear(CameraAt(), { 10, 4, -3 });
    // Set only after the first frame, because the start resets both flags. With them the snap
    // turns the offset and the angles with the player.
    m_follow->positionRelativeToPlayer = true;
    m_follow->rotationRelativeToPlayer = true;
    m_follow->MoveCamera();
    // The offset (0, 4, -8) turned 90 degrees about y with the player.
    ExpectNear(CameraAt(), { -8, 4, 0 });
    // The player's turn goes on the left, the camera's own 20 degree pitch on the right;
    // quaternion products do not commute, so the order matters.
    const Quaternion expected = Quaternion::Euler(0, 90, 0) * Quaternion::Euler(20, 0, 0);
    EXPECT_TRUE(Quaternion::ApproxEquals(m_cameraObject->transform()->rotation(), expected));
}

TEST_F(PlayerCameraTest, FreecamStopsTheFollowingButNotTheSnap)
{
    platform::Engine::Step(kFrame);
    // This rate would reach the target within one frame, so a camera that stays put shows that
    // freecam held it.
    m_follow->positionSpeed = 100.0f;
    m_follow->freecam = true;
    m_player->transform()->SetPosition({ 0, 0, 0 });
    platform::Engine::Step(kFrame);
    ExpectNear(CameraAt(), { 10, 4, -3 });
    m_follow->MoveCamera();
    // The player is at the origin, so the snapped place equals the offset.
    ExpectNear(CameraAt(), { 0, 4, -8 });
}

TEST_F(PlayerCameraTest, RotationClosesInByItsRate)
{
    platform::Engine::Step(kFrame);
    // Changed after the start, which fills this field from the camera's own angles. The player is
    // not turned, so this is the whole target rotation.
    m_follow->relativeRotation = { 0, 90, 0 };
    m_follow->rotationSpeed = 30.0f; // half the way in one frame at 60 per second
    platform::Engine::Step(kFrame);
    const Quaternion halfway = Quaternion::Lerp(Quaternion::Euler(20, 0, 0), Quaternion::Euler(0, 90, 0), 0.5f);
    EXPECT_TRUE(Quaternion::ApproxEquals(m_cameraObject->transform()->rotation(), halfway));
}

TEST_F(PlayerCameraTest, WithoutALocalPlayerTheStepsFailAsNullReferencesAndNothingMoves)
{
    // Undoes the link made by SetUp before the first frame, so the start already runs without a
    // player.
    LocalPlayerLink::ResetForTests();
    platform::LogCapture log;
    platform::Engine::Step(kFrame); // start and update both fail, logged by the loop
    EXPECT_EQ(log.Texts(platform::LogType::Exception).size(), 2u);
    EXPECT_EQ(m_cameraObject->transform()->parent(), nullptr);
    ExpectNear(CameraAt(), { 10, 4, -3 });
    // Called directly, the exception reaches the caller instead of the loop's log, and the camera
    // has not been moved by then.
    EXPECT_THROW(m_follow->MoveCamera(), lang::ThrownException);
    ExpectNear(CameraAt(), { 10, 4, -3 });
}

TEST_F(PlayerCameraTest, DepthNormalsTextureReplacesTheOldOneAndDrawsFirst)
{
    auto second = GameObject::Create(u"DepthNormals")->AddComponent<platform::Camera>();
    m_follow->dephtNormalCam = second;
    m_follow->MakeCameraDephtTexture(320, 200);
    auto first = m_follow->dephtNormalsRtt;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width(), 320);
    EXPECT_EQ(first->height(), 200);
    EXPECT_EQ(first->depth(), 16);
    EXPECT_EQ(first->colorFormat(), platform::RenderTextureFormat::ARGB32);
    EXPECT_EQ(first->antiAliasing(), 1);
    EXPECT_EQ(first->filterMode(), platform::FilterMode::Bilinear);
    EXPECT_EQ(first->anisoLevel(), 0);
    EXPECT_EQ(second->targetTexture(), first);
    // Cameras draw in ascending depth, so a negative value puts this one ahead of cameras at 0.
    EXPECT_EQ(second->depth(), -2.0f);

    m_follow->MakeCameraDephtTexture(64, 64);
    // The old texture is released once but not destroyed; the handle kept here still allows asking
    // it.
    EXPECT_EQ(first->ReleaseCount(), 1);
    EXPECT_FALSE(first->IsDestroyed());
    EXPECT_NE(m_follow->dephtNormalsRtt, first);
    EXPECT_EQ(second->targetTexture(), m_follow->dephtNormalsRtt);
}

TEST_F(PlayerCameraTest, DepthNormalsTextureRefusesSizesOutsideTheTextureLimitBeforeReleasing)
{
    m_follow->dephtNormalCam = GameObject::Create(u"DepthNormals")->AddComponent<platform::Camera>();
    m_follow->MakeCameraDephtTexture(8, 8);
    auto kept = m_follow->dephtNormalsRtt;
    // Each side must lie in 1 to 16384: zero, negative and one-too-many values are tried on either
    // side, then both at the integer maximum.
    const std::pair<int32_t, int32_t> sizes[] = { { 0, 8 }, { 8, 0 }, { -1, 8 }, { 16385, 8 }, { 8, 16385 }, { INT32_MAX, INT32_MAX } };
    for (auto [w, h] : sizes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        EXPECT_THROW(m_follow->MakeCameraDephtTexture(w, h), lang::ThrownException);
        // The size check comes before any change, so a refused call leaves the current texture in
        // place and unreleased.
        EXPECT_EQ(m_follow->dephtNormalsRtt, kept);
        EXPECT_EQ(kept->ReleaseCount(), 0);
    }
    // The limit itself is accepted; a height of 1 keeps the texture small.
    m_follow->MakeCameraDephtTexture(16384, 1);
    EXPECT_EQ(m_follow->dephtNormalsRtt->width(), 16384);
}

TEST_F(PlayerCameraTest, DepthNormalsTextureWithoutSecondCameraIsMadeThenFails)
{
    // No second camera was assigned. The texture is stored before that camera is needed, so the
    // field is filled although the call throws.
    EXPECT_THROW(m_follow->MakeCameraDephtTexture(32, 32), lang::ThrownException);
    ASSERT_NE(m_follow->dephtNormalsRtt, nullptr);
    EXPECT_EQ(m_follow->dephtNormalsRtt->width(), 32);
}

TEST_F(PlayerCameraTest, ACopyPointsAtItsOwnCamera)
{
    auto copy = platform::Instantiate(m_follow);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, m_follow);
    // The copy's cam is the camera on its own object, not the one the original refers to.
    EXPECT_EQ(copy->cam, copy->template GetComponent<platform::Camera>());
    EXPECT_EQ(PlayerCamera::Instance(), copy); // the copy woke last
}

} // namespace
