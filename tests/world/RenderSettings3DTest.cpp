// The 3D render settings: only the point lights of active objects change, each call finds them
// anew, and the main camera is the published following camera.
#include "world/render/RenderSettings3D.h"

#include "platform/lights/Light.h"
#include "platform/loop/Engine.h"

#include <gtest/gtest.h>

namespace {

using lang::Ref;
using platform::GameObject;
using platform::Light;
using platform::LightType;
using world::RenderSettings3D;

// These tests set point light values through the static render settings and read them back from
// the lights. Each call searches the scene again, so lights made between calls are included and
// nothing has to be registered. The camera test checks that adding a PlayerCamera component is
// enough to publish it.
class RenderSettings3DTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Engine::ResetForTests(); }
    void TearDown() override
    {
        // The published camera is static, so it is cleared here or the next test would not start
        // with a null main camera.
        world::PlayerCamera::ResetForTests();
        platform::Engine::ResetForTests();
    }
    static Ref<Light> MakeLight(LightType type, bool active = true)
    {
        auto go = GameObject::Create(u"Light");
        auto light = go->AddComponent<Light>();
        light->SetType(type);
        // Only the object is switched off; the light's own enabled flag stays true, which keeps
        // the two conditions apart.
        go->SetActive(active);
        return light;
    }
};

TEST_F(RenderSettings3DTest, OnlyPointLightsOfActiveObjectsChange)
{
    auto point = MakeLight(LightType::Point);
    auto disabledPoint = MakeLight(LightType::Point);
    disabledPoint->SetEnabled(false);
    auto hiddenPoint = MakeLight(LightType::Point, false);
    auto spot = MakeLight(LightType::Spot);
    auto directional = MakeLight(LightType::Directional);
    auto area = MakeLight(LightType::Area);

    RenderSettings3D::OverridePointLightsIntensity(3.5f);
    RenderSettings3D::OverridePointLightsRange(42.0f);
    RenderSettings3D::EnableAllPointLight(true);
    EXPECT_FLOAT_EQ(point->intensity(), 3.5f);
    EXPECT_FLOAT_EQ(point->range(), 42.0f);
    EXPECT_FLOAT_EQ(disabledPoint->intensity(), 3.5f);
    EXPECT_TRUE(disabledPoint->enabled()); // a disabled point light is found and enabled again
    // 1 is the intensity and 10 the range of an untouched light, so these values prove it was
    // skipped.
    EXPECT_FLOAT_EQ(hiddenPoint->intensity(), 1.0f);
    for (const auto& other : { spot, directional, area }) {
        EXPECT_FLOAT_EQ(other->intensity(), 1.0f);
        EXPECT_FLOAT_EQ(other->range(), 10.0f);
    }

    auto later = MakeLight(LightType::Point); // found by the next call
    RenderSettings3D::EnableAllPointLight(false);
    EXPECT_FALSE(point->enabled());
    EXPECT_FALSE(later->enabled());
    // The hidden light was never found, so switching all point lights off leaves its flag alone.
    EXPECT_TRUE(hiddenPoint->enabled());
    EXPECT_TRUE(spot->enabled());
}

TEST_F(RenderSettings3DTest, MainCameraIsThePublishedFollowingCamera)
{
    // Without a camera the result is null, not an exception.
    EXPECT_EQ(RenderSettings3D::maincamera(), nullptr);
    auto camera = GameObject::Create(u"TPlayerCamera")->AddComponent<world::PlayerCamera>();
    EXPECT_EQ(RenderSettings3D::maincamera(), camera);
}

} // namespace
