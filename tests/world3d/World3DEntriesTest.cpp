// The entries of RenderSettings3D and InternalExtensions3D, called by index through the fake
// native core: switch reads and writes, the camera property, the point-light overrides and the
// constructors.
#include "tests/world3d/World3DFixture.h"

#include "platform/lights/Light.h"

namespace world3d_tests {
namespace {

using lang::Ref;
using platform::GameObject;

// Calls the entries of the two static settings classes and checks the C++ state behind them. The
// table covers the switches, the empty camera property and the constructors, with rows that run in
// order on the same static switches. The other tests let a camera wake and compare the handles
// given for it, then send the point-light overrides to one point light and one spot light.
TEST_F(World3DEntriesTest, EdgeCasesOfTheClassEntries)
{
    struct Row {
        const char* what;
        std::function<void()> run;
        Lines reports;
    };
    // The first row reads the start values, so it has to stay above the rows that write the
    // switches. The 1834 row in turn needs that no row creates a camera.
    Row rows[] = {
        { "1873 right after start gives 0, 1875 gives 1",
            [&] {
                EXPECT_EQ(ENTRY(InternalExtensions3DPropertyGet_OldPlayerSystemEnabled)(), 0);
                EXPECT_EQ(ENTRY(InternalExtensions3DPropertyGet_SyncServerPlayersTransformFromMorvaneLegacySystem)(), 1);
            },
            {} },
        { "1874 with 2 stores true",
            [&] {
                ENTRY(InternalExtensions3DPropertySet_OldPlayerSystemEnabled)(2);
                EXPECT_TRUE(world::InternalExtensions3D::oldPlayerSystemEnabled);
                EXPECT_EQ(ENTRY(InternalExtensions3DPropertyGet_OldPlayerSystemEnabled)(), 1);
                // Writing 0 checks the way back to false and also leaves the switch at its start
                // value.
                ENTRY(InternalExtensions3DPropertySet_OldPlayerSystemEnabled)(0);
                EXPECT_FALSE(world::InternalExtensions3D::oldPlayerSystemEnabled);
            },
            {} },
        { "1876 turns the remote-player sync off and on",
            [&] {
                ENTRY(InternalExtensions3DPropertySet_SyncServerPlayersTransformFromMorvaneLegacySystem)(0);
                EXPECT_FALSE(world::InternalExtensions3D::syncServerPlayersTransformFromMorvaneLegacySystem);
                EXPECT_EQ(ENTRY(InternalExtensions3DPropertyGet_SyncServerPlayersTransformFromMorvaneLegacySystem)(), 0);
                // A negative number counts as true as well, and it reads back as 1.
                ENTRY(InternalExtensions3DPropertySet_SyncServerPlayersTransformFromMorvaneLegacySystem)(-7);
                EXPECT_EQ(ENTRY(InternalExtensions3DPropertyGet_SyncServerPlayersTransformFromMorvaneLegacySystem)(), 1);
            },
            {} },
        { "1834 before a camera gives 0 and reports nothing", [&] { EXPECT_EQ(ENTRY(RenderSettings3DPropertyGet_Maincamera)(), 0); }, {} },
        { "1833 and 1872 give a new handle each call",
            [&] {
                const int32_t a = ENTRY(RenderSettings3DConstructor)();
                const int32_t b = ENTRY(RenderSettings3DConstructor)();
                const int32_t c = ENTRY(InternalExtensions3DConstructor)();
                const int32_t d = ENTRY(InternalExtensions3DConstructor)();
                // The constructor entries make a new object per call, so two results must never
                // share a handle.
                EXPECT_NE(a, 0);
                EXPECT_NE(a, b);
                EXPECT_NE(c, 0);
                EXPECT_NE(c, d);
                EXPECT_NE(Object<world::RenderSettings3D>(a), nullptr);
                EXPECT_NE(Object<world::InternalExtensions3D>(d), nullptr);
            },
            {} },
    };
    for (auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Drops the reports of the row before, so the comparison below sees only this row's own.
        Forget();
        row.run();
        EXPECT_EQ(Reports(), row.reports);
    }
}

TEST_F(World3DEntriesTest, MainCameraIsTheSameHandleOnceACameraHasWoken)
{
    // Adding the component is enough to wake and publish the camera; no engine step is run here.
    auto camera = GameObject::Create(u"TPlayerCamera")->AddComponent<world::PlayerCamera>();
    const int32_t handle = ENTRY(RenderSettings3DPropertyGet_Maincamera)();
    EXPECT_NE(handle, 0);
    EXPECT_EQ(Object<world::PlayerCamera>(handle), camera);
    EXPECT_EQ(ENTRY(RenderSettings3DPropertyGet_Maincamera)(), handle);
    // The main camera and the Instance property lead to the same object and so must give the same
    // handle.
    EXPECT_EQ(ENTRY(PlayerCameraPropertyGet_Instance)(), handle);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(World3DEntriesTest, PointLightOverridesReachOnlyPointLights)
{
    // No type is set here: a new light counts as a point light, as the overrides below reach it.
    auto point = GameObject::Create(u"Point")->AddComponent<platform::Light>();
    auto spot = GameObject::Create(u"Spot")->AddComponent<platform::Light>();
    spot->SetType(platform::LightType::Spot);
    ENTRY(RenderSettings3DMethodOverridePointLightsIntensity_levelSystemSystem_Single)(0.25f);
    ENTRY(RenderSettings3DMethodOverridePointLightsRange_rangeSystemSystem_Single)(7.0f);
    ENTRY(RenderSettings3DMethodEnableAllPointLight_enableSystemSystem_Boolean)(0);
    EXPECT_FLOAT_EQ(point->intensity(), 0.25f);
    EXPECT_FLOAT_EQ(point->range(), 7.0f);
    EXPECT_FALSE(point->enabled());
    // 1.0 is the intensity the spot light started with, so the override passed it by.
    EXPECT_FLOAT_EQ(spot->intensity(), 1.0f);
    EXPECT_TRUE(spot->enabled());
    // The point light is disabled at this moment, so the entry must also find lights that are
    // switched off. The 2 counts as true.
    ENTRY(RenderSettings3DMethodEnableAllPointLight_enableSystemSystem_Boolean)(2);
    EXPECT_TRUE(point->enabled());
    EXPECT_TRUE(Reports().empty());
}

} // namespace
} // namespace world3d_tests
