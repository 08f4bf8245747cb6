// The entries of the following camera, called by index through the fake native core: value
// reads and writes, the steps and operations, the generic copy, find and get-component
// entries, and a camera made by its constructor entry, which belongs to no scene object.
#include "tests/world3d/World3DFixture.h"

#include "platform/render/Camera.h"
#include "platform/render/Skybox.h"

namespace world3d_tests {
namespace {

using lang::Ref;
using platform::GameObject;
using world::PlayerCamera;

// Calls the camera entries with integer handles and compares the results with the C++ component
// behind them. The fixture builds a player and a camera object, links the player's transform as
// the local player and holds one handle to the PlayerCamera. Two tables run rows in order on
// shared objects, one for that camera and one for a camera made by the constructor entry. The
// other tests cover the published instance, value round trips, a released handle, the follow steps
// frame by frame and a missing local player.
MorvaneVector3 V(float x, float y, float z) { return { x, y, z }; }

class PlayerCameraEntriesTest : public World3DEntriesTest {
protected:
    void SetUp() override
    {
        World3DEntriesTest::SetUp();
        m_player = GameObject::Create(u"Player");
        auto player = m_player->transform();
        // The lambda keeps its own copy of the reference, so the link goes on working after this
        // local is gone. A test that needs no local player resets the link itself.
        world::LocalPlayerLink::transform = [player] { return player; };
        m_object = GameObject::Create(u"TPlayerCamera");
        // The platform camera is added first, so it is already on the object when the PlayerCamera
        // arrives. The 8816 row expects the Cam field to give exactly this component.
        m_camera = m_object->AddComponent<platform::Camera>();
        m_follow = m_object->AddComponent<PlayerCamera>();
        // Several rows compare an entry's result with this number, which works because an object
        // that is already held keeps its handle.
        m_handle = Hold(m_follow);
    }
    Ref<GameObject> m_player, m_object;
    Ref<platform::Camera> m_camera;
    Ref<PlayerCamera> m_follow;
    // 0 is the null handle.
    int32_t m_handle = 0;
};

TEST_F(PlayerCameraEntriesTest, EdgeCasesOfTheCameraEntries)
{
    struct Row {
        const char* what;
        std::function<void()> run;
        Lines reports;
    };
    // Rows share the fixture's objects and aren't undone. The 684 row has to stay above the
    // copying rows: with the original inactive, an active copy would be found and the expected 0
    // would be wrong.
    Row rows[] = {
        { "8801 then 8800 round trip",
            [&] {
                // A fraction, a negative and a very large value come back bit for bit, so exact
                // comparison is right and no clamping takes place.
                const MorvaneVector3 v = V(1.5f, -2.0f, 1e30f);
                ENTRY(PlayerCameraPropertySet_RelativePosition)(m_handle, &v);
                const MorvaneVector3 r = ENTRY(PlayerCameraPropertyGet_RelativePosition)(m_handle);
                EXPECT_EQ(r.x, 1.5f);
                EXPECT_EQ(r.y, -2.0f);
                EXPECT_EQ(r.z, 1e30f);
            },
            {} },
        { "8805 with 2 stores true, 8804 gives 1",
            [&] {
                ENTRY(PlayerCameraPropertySet_PositionRelativeToPlayer)(m_handle, 2);
                EXPECT_TRUE(m_follow->positionRelativeToPlayer);
                // The 2 is reduced to a bool on the way in, so the getter gives 1 and not the
                // number that was written.
                EXPECT_EQ(ENTRY(PlayerCameraPropertyGet_PositionRelativeToPlayer)(m_handle), 1);
            },
            {} },
        { "8816 twice gives the same handle",
            [&] {
                const int32_t a = ENTRY(PlayerCameraFieldGet_Cam)(m_handle);
                EXPECT_NE(a, 0);
                EXPECT_EQ(Object<platform::Camera>(a), m_camera);
                EXPECT_EQ(ENTRY(PlayerCameraFieldGet_Cam)(m_handle), a);
            },
            {} },
        { "8800 with handle 0 is a null reference and gives three 0.0",
            [&] {
                // The result is a struct and can't signal failure by itself; the report is what
                // tells this zero vector from a real one.
                const MorvaneVector3 r = ENTRY(PlayerCameraPropertyGet_RelativePosition)(0);
                EXPECT_EQ(r.x, 0.0f);
                EXPECT_EQ(r.y, 0.0f);
                EXPECT_EQ(r.z, 0.0f);
            },
            { kNullReference } },
        { "8821 with a camera is an invalid cast and keeps the skybox",
            [&] {
                auto skybox = m_object->AddComponent<platform::Skybox>();
                // Set directly on the component, so the row can tell whether the rejected write
                // below touched the field.
                m_follow->skybox = skybox;
                ENTRY(PlayerCameraFieldSet_Skybox)(m_handle, Hold(m_camera));
                EXPECT_EQ(m_follow->skybox, skybox);
            },
            { kInvalidCast } },
        { "8821 and 8820 with a skybox, 0 stores null",
            [&] {
                auto skybox = m_object->AddComponent<platform::Skybox>();
                ENTRY(PlayerCameraFieldSet_Skybox)(m_handle, Hold(skybox));
                EXPECT_EQ(Object<platform::Skybox>(ENTRY(PlayerCameraFieldGet_Skybox)(m_handle)), skybox);
                // As a value to store, 0 is allowed and means null. Only as the handle of the
                // camera itself is it a null reference.
                ENTRY(PlayerCameraFieldSet_Skybox)(m_handle, 0);
                EXPECT_EQ(m_follow->skybox, nullptr);
                EXPECT_EQ(ENTRY(PlayerCameraFieldGet_Skybox)(m_handle), 0);
            },
            {} },
        { "a scene object where a camera component is expected is an invalid cast",
            [&] { EXPECT_EQ(ENTRY(PlayerCameraPropertyGet_Freecam)(Hold(m_object)), 0); }, { kInvalidCast } },
        { "684 with none in the loaded scenes gives 0",
            [&] {
                m_object->SetActive(false); // the only camera is on an inactive object
                EXPECT_EQ(ENTRY(EngineObjectMethodFindObjectOfTypePlayerCamera)(), 0);
                // With 1 the search includes inactive objects and finds the camera; with 0 it
                // behaves like the entry without a parameter.
                EXPECT_EQ(ENTRY(EngineObjectMethodFindObjectOfType_includeInactiveSystemSystem_Boolean_PlayerCamera)(1), m_handle);
                EXPECT_EQ(ENTRY(EngineObjectMethodFindObjectOfType_includeInactiveSystemSystem_Boolean_PlayerCamera)(0), 0);
                // Switched on again inside the row, because the rows below go on using this
                // object.
                m_object->SetActive(true);
                EXPECT_EQ(ENTRY(EngineObjectMethodFindObjectOfTypePlayerCamera)(), m_handle);
            },
            {} },
        { "6117 on a component whose object has no camera gives 0",
            [&] {
                EXPECT_EQ(ENTRY(EngineComponentMethodGetComponentPlayerCamera)(Hold(m_player->transform())), 0);
                // Any component can be the starting point: the search runs over the object it sits
                // on, so the platform camera leads to its PlayerCamera neighbour.
                EXPECT_EQ(ENTRY(EngineComponentMethodGetComponentPlayerCamera)(Hold(m_camera)), m_handle);
            },
            {} },
        { "6204 finds it below, 6117 does not",
            [&] {
                // The parent is not reset afterwards, so from here on the camera object hangs
                // below the player.
                m_object->transform()->SetParent(m_player->transform());
                EXPECT_EQ(ENTRY(EngineComponentMethodGetComponentInChildrenPlayerCamera)(Hold(m_player->transform())), m_handle);
                EXPECT_EQ(ENTRY(EngineComponentMethodGetComponentPlayerCamera)(Hold(m_player->transform())), 0);
            },
            {} },
        { "6117 with handle 0 is a null reference", [&] { EXPECT_EQ(ENTRY(EngineComponentMethodGetComponentPlayerCamera)(0), 0); },
            { kNullReference } },
        { "55 twice gives two new copies",
            [&] {
                const int32_t a = ENTRY(EngineObjectMethodInstantiate_originalPlayerCamera_PlayerCamera)(m_handle);
                const int32_t b = ENTRY(EngineObjectMethodInstantiate_originalPlayerCamera_PlayerCamera)(m_handle);
                EXPECT_NE(a, 0);
                EXPECT_NE(b, 0);
                EXPECT_NE(a, b);
                EXPECT_NE(a, m_handle);
                auto copy = Object<PlayerCamera>(a);
                // A failed ASSERT returns from this lambda only. It guards the dereference below,
                // while the report check and the remaining rows still run.
                ASSERT_NE(copy, nullptr);
                // Copying the component copies its scene object too, so the new camera lives on an
                // object of its own.
                EXPECT_NE(copy->gameObject(), m_object);
            },
            {} },
        { "180 places the copy, 430 and 555 put it under a parent",
            [&] {
                const MorvaneVector3 p = V(3, 4, 5);
                // The identity rotation, with w last.
                const MorvaneQuaternion q = { 0, 0, 0, 1 };
                auto atPose = Object<PlayerCamera>(ENTRY(
                    EngineObjectMethodInstantiate_original_position_rotationPlayerCamera_EngineEngine_Vector3_EngineEngine_Quaternion_PlayerCamera)(
                    m_handle, &p, &q));
                ASSERT_NE(atPose, nullptr);
                // 4 is the y of the pose passed in, so the copy is placed by the argument and not
                // where the original stands.
                EXPECT_EQ(atPose->transform()->position().y, 4.0f);
                const int32_t parent = Hold(m_player->transform());
                auto under = Object<PlayerCamera>(
                    ENTRY(EngineObjectMethodInstantiate_original_parentPlayerCamera_EngineEngine_Transform_PlayerCamera)(m_handle, parent));
                ASSERT_NE(under, nullptr);
                EXPECT_EQ(under->transform()->parent(), m_player->transform());
                // The extra argument is worldPositionStays. The row checks the parent only, not
                // the resulting position.
                auto kept = Object<PlayerCamera>(ENTRY(
                    EngineObjectMethodInstantiate_original_parent_worldPositionStaysPlayerCamera_EngineEngine_Transform_SystemSystem_Boolean_PlayerCamera)(
                    m_handle, parent, 1));
                ASSERT_NE(kept, nullptr);
                EXPECT_EQ(kept->transform()->parent(), m_player->transform());
                auto both = Object<PlayerCamera>(ENTRY(
                    EngineObjectMethodInstantiate_original_position_rotation_parentPlayerCamera_EngineEngine_Vector3_EngineEngine_Quaternion_EngineEngine_Transform_PlayerCamera)(
                    m_handle, &p, &q, parent));
                ASSERT_NE(both, nullptr);
                EXPECT_EQ(both->transform()->parent(), m_player->transform());
            },
            {} },
        { "55 with 0 is the copy's argument failure",
            [&] { EXPECT_EQ(ENTRY(EngineObjectMethodInstantiate_originalPlayerCamera_PlayerCamera)(0), 0); }, { kArgument } },
        { "8799 with 0 clears the published camera, with a camera sets it",
            [&] {
                // The property is static and takes no camera handle, so 0 here is the value to
                // store. Setting the handle afterwards publishes the fixture's camera again.
                ENTRY(PlayerCameraPropertySet_Instance)(0);
                EXPECT_EQ(ENTRY(PlayerCameraPropertyGet_Instance)(), 0);
                ENTRY(PlayerCameraPropertySet_Instance)(m_handle);
                EXPECT_EQ(ENTRY(PlayerCameraPropertyGet_Instance)(), m_handle);
            },
            {} },
        { "8839 with a size of 0 is an argument failure",
            [&] { ENTRY(PlayerCameraMethodMakeCameraDephtTexture_width_heightSystemSystem_Int32_SystemSystem_Int32)(m_handle, 0, 64); },
            { kArgument } },
    };
    for (auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Without this, the null reference left by the handle 0 row would still be in the list
        // when the following row expects only an invalid cast.
        Forget();
        row.run();
        EXPECT_EQ(Reports(), row.reports);
    }
}

TEST_F(PlayerCameraEntriesTest, BeforeAnyCameraTheInstanceIsZeroWithNoReport)
{
    // SetUp has already woken a camera, which published itself. The reset brings back the state
    // before that.
    world::PlayerCamera::ResetForTests();
    EXPECT_EQ(ENTRY(PlayerCameraPropertyGet_Instance)(), 0);
    // The main camera of the render settings comes from the same published instance, so it is 0 as
    // well.
    EXPECT_EQ(ENTRY(RenderSettings3DPropertyGet_Maincamera)(), 0);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(PlayerCameraEntriesTest, EveryValueReadsBackWhatWasWritten)
{
    const int32_t h = m_handle;
    // Three different components, so a getter that mixed up the axes would fail the checks on y
    // and z.
    const MorvaneVector3 v = V(7, 8, 9);
    ENTRY(PlayerCameraPropertySet_RelativeRotation)(h, &v);
    ENTRY(PlayerCameraFieldSet_ThirdPersonCameraBasePosition)(h, &v);
    EXPECT_EQ(ENTRY(PlayerCameraPropertyGet_RelativeRotation)(h).y, 8.0f);
    EXPECT_EQ(ENTRY(PlayerCameraFieldGet_ThirdPersonCameraBasePosition)(h).z, 9.0f);
    // Pairs a setter and a getter with the field they must reach. The function types are named
    // after RotationSpeed, but the other float entries fit them because they share the signature.
    struct FloatValue {
        MorvaneFn_PlayerCameraPropertySet_RotationSpeed set;
        MorvaneFn_PlayerCameraPropertyGet_RotationSpeed get;
        float PlayerCamera::*member;
    } floats[] = {
        { ENTRY(PlayerCameraPropertySet_RotationSpeed), ENTRY(PlayerCameraPropertyGet_RotationSpeed), &PlayerCamera::rotationSpeed },
        { ENTRY(PlayerCameraPropertySet_PositionSpeed), ENTRY(PlayerCameraPropertyGet_PositionSpeed), &PlayerCamera::positionSpeed },
        { ENTRY(PlayerCameraFieldSet_CamRotationSpeed), ENTRY(PlayerCameraFieldGet_CamRotationSpeed), &PlayerCamera::camRotationSpeed },
        { ENTRY(PlayerCameraFieldSet_ThirdPersonCameraBaseRotation), ENTRY(PlayerCameraFieldGet_ThirdPersonCameraBaseRotation),
            &PlayerCamera::thirdPersonCameraBaseRotation },
        { ENTRY(PlayerCameraFieldSet_ThirdPersonCameraLerpPlayerToCameraRotation), ENTRY(PlayerCameraFieldGet_ThirdPersonCameraLerpPlayerToCameraRotation),
            &PlayerCamera::thirdPersonCameraLerpPlayerToCameraRotation },
        { ENTRY(PlayerCameraFieldSet_ThirdPersonCameraLerpPlayerToCameraPosition), ENTRY(PlayerCameraFieldGet_ThirdPersonCameraLerpPlayerToCameraPosition),
            &PlayerCamera::thirdPersonCameraLerpPlayerToCameraPosition },
    };
    // The value grows by 1 per entry, from 0.5 up to 5.5 for the six fields. All are exact in a
    // float, and since no two are alike, an entry wired to a neighbour's field is caught.
    float value = 0.5f;
    for (const auto& f : floats) {
        f.set(h, value);
        // Reading the member directly matters: a setter and getter that shared the same wrong
        // field would still agree with each other.
        EXPECT_EQ((*m_follow).*f.member, value);
        EXPECT_EQ(f.get(h), value);
        value += 1.0f;
    }
    struct BoolValue {
        MorvaneFn_PlayerCameraPropertySet_Freecam set;
        MorvaneFn_PlayerCameraPropertyGet_Freecam get;
        bool PlayerCamera::*member;
    } bools[] = {
        { ENTRY(PlayerCameraPropertySet_RotationRelativeToPlayer), ENTRY(PlayerCameraPropertyGet_RotationRelativeToPlayer), &PlayerCamera::rotationRelativeToPlayer },
        { ENTRY(PlayerCameraPropertySet_Freecam), ENTRY(PlayerCameraPropertyGet_Freecam), &PlayerCamera::freecam },
        { ENTRY(PlayerCameraFieldSet_ThirdPersonCamera), ENTRY(PlayerCameraFieldGet_ThirdPersonCamera), &PlayerCamera::thirdPersonCamera },
    };
    for (const auto& b : bools) {
        // 5 stands for true and has to read back as 1.
        b.set(h, 5);
        EXPECT_TRUE((*m_follow).*b.member);
        EXPECT_EQ(b.get(h), 1);
        b.set(h, 0);
        EXPECT_EQ(b.get(h), 0);
    }
    // This camera is on another object, which the fields accept: they hold any platform camera,
    // not just the one beside the component.
    auto second = GameObject::Create(u"Second")->AddComponent<platform::Camera>();
    ENTRY(PlayerCameraFieldSet_DephtNormalCam)(h, Hold(second));
    EXPECT_EQ(m_follow->dephtNormalCam, second);
    ENTRY(PlayerCameraFieldSet_Cam)(h, Hold(second));
    EXPECT_EQ(Object<platform::Camera>(ENTRY(PlayerCameraFieldGet_Cam)(h)), second);
    auto texture = lang::MakeRef<platform::RenderTexture>(4, 4, 0);
    ENTRY(PlayerCameraFieldSet_DephtNormalsRtt)(h, Hold(texture));
    // The texture is still held, so holding it again gives the handle the getter returned.
    EXPECT_EQ(ENTRY(PlayerCameraFieldGet_DephtNormalsRtt)(h), Hold(texture));
    ENTRY(PlayerCameraFieldSet_DephtNormalCam)(h, Hold(texture)); // a texture is no camera
    EXPECT_EQ(m_follow->dephtNormalCam, second);
    // Nothing is forgotten during this test, so the single entry also proves that every earlier
    // read and write was silent.
    EXPECT_EQ(Reports(), Lines { kInvalidCast });
}

TEST_F(PlayerCameraEntriesTest, AReleasedThisHandleIsANullReference)
{
    // A camera made just for this test, so releasing its handle leaves the fixture's own handle
    // alone.
    const int32_t h = ENTRY(PlayerCameraConstructor)();
    ENTRY(ReleaseObject)(h);
    // A released handle behaves like 0: the getter reports a null reference and gives the zero
    // value.
    EXPECT_EQ(ENTRY(PlayerCameraPropertyGet_PositionSpeed)(h), 0.0f);
    EXPECT_EQ(Reports(), Lines { kNullReference });
}

TEST_F(PlayerCameraEntriesTest, StartAndFrameStepsAddARunToTheEnginesOwn)
{
    platform::Engine::Step(1.0 / 60.0); // the engine's start: offset taken from where it stands
    // The move has to come after the first step. Done earlier, the start would take the 12 units
    // as the camera's offset and the follow would have nothing to catch up.
    m_player->transform()->SetPosition({ 12, 0, 0 });
    m_follow->positionSpeed = 30.0f; // half the way in a frame of 1/60 s
    platform::Engine::Step(1.0 / 60.0); // the engine's own follow: 6
    EXPECT_NEAR(m_object->transform()->position().x, 6.0f, 1e-4f);
    // The gap is 12 - 6 = 6 and the factor is 30 / 60 = 0.5, so this run adds 3 and ends at 9.
    ENTRY(PlayerCameraMethodUpdate)(m_handle); // one more run within the same frame time: 9
    EXPECT_NEAR(m_object->transform()->position().x, 9.0f, 1e-4f);
    // MoveCamera goes the whole way at once; another half step would have stopped at 10.5.
    ENTRY(PlayerCameraMethodMoveCamera)(m_handle);
    EXPECT_NEAR(m_object->transform()->position().x, 12.0f, 1e-4f);
    // Set by hand, so the check after Start shows that Start cleared it.
    m_follow->positionRelativeToPlayer = true;
    ENTRY(PlayerCameraMethodStart)(m_handle); // takes the offset again and clears the flags
    EXPECT_FALSE(m_follow->positionRelativeToPlayer);
    // Camera and player both stand at x = 12 now, so the offset taken again is 0.
    EXPECT_NEAR(m_follow->relativePosition.x, 0.0f, 1e-4f);
    // Neither this entry nor the transition is checked for an effect, only for leaving no report.
    ENTRY(PlayerCameraMethodStart3DRendering)(m_handle);
    ENTRY(PlayerCameraMethodStartTransitionImageEffect_effect_durationSystemSystem_Int32_SystemSystem_Single)(m_handle, 3, 0.5f);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(PlayerCameraEntriesTest, WithoutALocalPlayerTheStepsReportANullReference)
{
    // SetUp linked a player, so the link has to be dropped before the steps run.
    world::LocalPlayerLink::ResetForTests();
    ENTRY(PlayerCameraMethodStart)(m_handle);
    ENTRY(PlayerCameraMethodUpdate)(m_handle);
    ENTRY(PlayerCameraMethodMoveCamera)(m_handle);
    // One report per call. The list needs its outer parentheses, because the macro would otherwise
    // split it at the commas.
    EXPECT_EQ(Reports(), (Lines { kNullReference, kNullReference, kNullReference }));
    // The failed steps must not have attached the camera object to anything.
    EXPECT_EQ(m_object->transform()->parent(), nullptr);
}

TEST_F(PlayerCameraEntriesTest, ACameraOfTheConstructorEntryBelongsToNoObject)
{
    const int32_t a = ENTRY(PlayerCameraConstructor)();
    const int32_t b = ENTRY(PlayerCameraConstructor)();
    EXPECT_NE(a, 0);
    EXPECT_NE(a, b);
    auto loose = Object<PlayerCamera>(a);
    // This ASSERT stands in the test body, so a null camera ends the whole test before the rows
    // below use it.
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->gameObject(), nullptr);
    EXPECT_EQ(PlayerCamera::Instance(), m_follow); // it never woke, so it did not publish itself
    struct Row {
        const char* what;
        std::function<void()> run;
        Lines reports;
    };
    // All rows work on the one camera behind a, so what a row sets on it stays for the rows after
    // it.
    Row rows[] = {
        { "8834 start", [&] { ENTRY(PlayerCameraMethodStart)(a); }, { kNullReference } },
        { "8837 follow", [&] { ENTRY(PlayerCameraMethodUpdate)(a); }, { kNullReference } },
        { "8836 MoveCamera", [&] { ENTRY(PlayerCameraMethodMoveCamera)(a); }, { kNullReference } },
        { "8837 with freecam does nothing",
            [&] {
                // With freecam on, Update returns before it needs the missing object, so the
                // failure of the plain 8837 row is gone. The flag stays on, which is why that row
                // has to come first.
                ENTRY(PlayerCameraPropertySet_Freecam)(a, 1);
                ENTRY(PlayerCameraMethodUpdate)(a);
            },
            {} },
        { "8839 makes the texture, then fails without a second camera",
            [&] {
                ENTRY(PlayerCameraMethodMakeCameraDephtTexture_width_heightSystemSystem_Int32_SystemSystem_Int32)(a, 16, 8);
                // The texture is made and stored before the second camera is needed, and the
                // failure doesn't take it back.
                ASSERT_NE(loose->dephtNormalsRtt, nullptr);
                EXPECT_EQ(loose->dephtNormalsRtt->width(), 16);
            },
            { kNullReference } },
        { "8839 with a second camera works",
            [&] {
                auto second = GameObject::Create(u"Second")->AddComponent<platform::Camera>();
                ENTRY(PlayerCameraFieldSet_DephtNormalCam)(a, Hold(second));
                ENTRY(PlayerCameraMethodMakeCameraDephtTexture_width_heightSystemSystem_Int32_SystemSystem_Int32)(a, 16, 8);
                // The second camera renders into the texture the component holds after this call,
                // so field and target must be the same object.
                EXPECT_EQ(second->targetTexture(), loose->dephtNormalsRtt);
                EXPECT_EQ(second->depth(), -2.0f);
            },
            {} },
        { "values read and write as on any camera",
            [&] {
                ENTRY(PlayerCameraPropertySet_PositionSpeed)(a, 4.0f);
                EXPECT_EQ(ENTRY(PlayerCameraPropertyGet_PositionSpeed)(a), 4.0f);
                // It never woke and has no object with a platform camera on it, so the field is
                // still null. Reading it is no error.
                EXPECT_EQ(ENTRY(PlayerCameraFieldGet_Cam)(a), 0);
            },
            {} },
        { "6117 on it finds nothing on its missing object",
            [&] { EXPECT_EQ(ENTRY(EngineComponentMethodGetComponentPlayerCamera)(a), 0); }, {} },
    };
    for (auto& row : rows) {
        SCOPED_TRACE(row.what);
        Forget();
        row.run();
        EXPECT_EQ(Reports(), row.reports);
    }
}

} // namespace
} // namespace world3d_tests
