// The stand-ins the world's tiles drive: lights with the engine's limits, the audio source's
// fall-off, the animator's recorded advances, the scene's render settings; each read from a
// template and carried over by Instantiate.
#include "EngineFixture.h"

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/bundles/GameObjectTemplate.h"
#include "platform/lights/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Instantiate.h"

#include <cmath>
#include <limits>

namespace platform::testing {
namespace {

class LightAudioAnimatorTest : public EngineTest {
protected:
    // The lookup handed to the reader answers nullptr for whatever name it is asked, so the
    // templates here must do without anything found through it. A caller that expects failure
    // passes error to get the message; otherwise a null result is the only sign.
    lang::Ref<GameObject> Read(std::string_view json, std::string* error = nullptr)
    {
        return GameObjectTemplate::Read(json, [](std::u16string_view) { return nullptr; }, error);
    }
};

TEST_F(LightAudioAnimatorTest, LightSettingsKeepTheEngineLimits)
{
    auto go = GameObject::Create(u"lamp");
    auto light = go->AddComponent<Light>();
    EXPECT_EQ(light->type(), LightType::Point);
    // All 32 bits set, so a new light reaches each layer.
    EXPECT_EQ(light->cullingMask(), -1);
    EXPECT_EQ(light->color(), Color::White());
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One input goes to all four setters, and each column holds what its own getter must then
    // return.
    struct Case {
        float in;
        float range, spot, intensity, shadow;
    };
    // The rows build on each other. Range and intensity have only a lower limit of 0, the spot
    // angle stays within 1 to 179, the shadow strength within 0 to 1: -3 gives 0, 1, 0 and 0. The
    // NaN row expects the values left by the 200 row, so its position in the table matters.
    const Case cases[] = {
        { 0.5f, 0.5f, 1.0f, 0.5f, 0.5f },
        { -3.0f, 0.0f, 1.0f, 0.0f, 0.0f },
        { 200.0f, 200.0f, 179.0f, 200.0f, 1.0f },
        { nan, 200.0f, 179.0f, 200.0f, 1.0f }, // not finite: kept
    };
    for (const Case& c : cases) {
        light->SetRange(c.in);
        light->SetSpotAngle(c.in);
        light->SetIntensity(c.in);
        light->SetShadowStrength(c.in);
        EXPECT_EQ(light->range(), c.range) << c.in;
        EXPECT_EQ(light->spotAngle(), c.spot) << c.in;
        EXPECT_EQ(light->intensity(), c.intensity) << c.in;
        EXPECT_EQ(light->shadowStrength(), c.shadow) << c.in;
    }
    // Clears bit 17 and leaves the others set.
    light->SetCullingMask(~(1 << 17));
    EXPECT_TRUE(light->Lights(0));
    EXPECT_FALSE(light->Lights(17));
    EXPECT_TRUE(light->Lights(31));
    // Layers run from 0 to 31. Shifting a 32-bit value by 32 is undefined in C++, so a number
    // beyond the mask has to be answered without the shift.
    EXPECT_FALSE(light->Lights(32));
}

TEST_F(LightAudioAnimatorTest, TemplatesSetTheFieldsAndCopiesKeepThem)
{
    auto root = Read(R"({ "name": "lamp", "components": [
        { "type": "Engine.Light", "fields": { "type": "Spot", "enabled": false, "range": 4, "spotAngle": 45,
          "intensity": 2.5, "color": [1, 0.5, 0.25, 0.75], "cullingMask": 131072, "shadowStrength": 0.3 } },
        { "type": "Engine.AudioSource", "fields": { "loop": true, "volume": 0.5, "rolloffMode": "Linear",
          "minDistance": 2, "maxDistance": 30 } },
        { "type": "Engine.Animator", "fields": { "speed": 1.25 } } ],
      "children": [ { "name": "sun", "components": [ { "type": "Engine.Light", "fields": { "type": "Directional" } } ] } ] })");
    // The loop below dereferences both objects, so a template that failed to read must end the
    // test here.
    ASSERT_NE(root, nullptr);
    auto copy = Instantiate(root);
    // The same checks run on the object read and on its copy, so a field that the reader sets but
    // cloning drops fails in the second round.
    for (const auto& go : { root, copy }) {
        auto light = go->GetComponent<Light>();
        ASSERT_NE(light, nullptr);
        EXPECT_EQ(light->type(), LightType::Spot);
        EXPECT_FALSE(light->enabled());
        EXPECT_EQ(light->range(), 4.0f);
        EXPECT_EQ(light->spotAngle(), 45.0f);
        EXPECT_EQ(light->intensity(), 2.5f);
        EXPECT_EQ(light->color(), (Color { 1, 0.5f, 0.25f, 0.75f }));
        // The template gives the mask as a plain number, 131072, which is bit 17 alone.
        EXPECT_EQ(light->cullingMask(), 1 << 17);
        // 0.3 has no exact binary form, so this check allows rounding; the other numbers, such as
        // 2.5 and 1.25, are exact.
        EXPECT_FLOAT_EQ(light->shadowStrength(), 0.3f);
        auto sun = go->transform()->Find(u"sun")->GetComponent<Light>();
        EXPECT_EQ(sun->type(), LightType::Directional);
        EXPECT_TRUE(sun->enabled());
        // The sun's template names only its type, so its other fields must keep the component's
        // defaults, here a range of 10.
        EXPECT_EQ(sun->range(), 10.0f);

        auto source = go->GetComponent<AudioSource>();
        ASSERT_NE(source, nullptr);
        EXPECT_TRUE(source->loop());
        EXPECT_EQ(source->volume(), 0.5f);
        EXPECT_EQ(source->rolloffMode(), AudioRolloffMode::Linear);
        EXPECT_EQ(source->minDistance(), 2.0f);
        EXPECT_EQ(source->maxDistance(), 30.0f);

        auto animator = go->GetComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_EQ(animator->speed(), 1.25f);
    }
    EngineObject::DestroyImmediate(copy);
    EngineObject::DestroyImmediate(root);
}

TEST_F(LightAudioAnimatorTest, TemplateValuesOutOfFormFail)
{
    struct Case {
        const char* json;
        const char* error;
    };
    // Each template has a single bad field. The expected text is searched for within the message,
    // so the reader may put more around it, but the field's name must be there.
    const Case cases[] = {
        { R"({"components": [{"type": "Engine.Light", "fields": {"type": "Neon"}}]})", "field \"type\" is not Spot, Directional, Point or Area" },
        { R"({"components": [{"type": "Engine.Light", "fields": {"cullingMask": 1.5}}]})", "field \"cullingMask\" is not a 32-bit integer" },
        { R"({"components": [{"type": "Engine.AudioSource", "fields": {"rolloffMode": "Steep"}}]})", "field \"rolloffMode\" is not Logarithmic, Linear or Custom" },
        { R"({"components": [{"type": "Engine.Animator", "fields": {"speed": "fast"}}]})", "field \"speed\"" },
    };
    for (const Case& c : cases) {
        std::string error;
        // One bad field fails the whole read; no object with the field skipped or defaulted comes
        // back.
        EXPECT_EQ(Read(c.json, &error), nullptr) << c.json;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST_F(LightAudioAnimatorTest, AudioDistancesRefuseNegativeAndNonFiniteValues)
{
    auto source = GameObject::Create(u"speaker")->AddComponent<AudioSource>();
    EXPECT_EQ(source->rolloffMode(), AudioRolloffMode::Logarithmic);
    EXPECT_EQ(source->minDistance(), 1.0f);
    EXPECT_EQ(source->maxDistance(), 500.0f);
    source->SetMinDistance(3.0f);
    // Zero is accepted, and a maximum below the minimum of 3 is not corrected: the two distances
    // are checked independently.
    source->SetMaxDistance(0.0f);
    // This value and the infinity after it are dropped without an error, and the last good ones, 3
    // and 0, stay.
    source->SetMinDistance(-1.0f);
    source->SetMaxDistance(std::numeric_limits<float>::infinity());
    EXPECT_EQ(source->minDistance(), 3.0f);
    EXPECT_EQ(source->maxDistance(), 0.0f);
}

TEST_F(LightAudioAnimatorTest, AnimatorRecordsItsAdvancesButACopyStartsClean)
{
    auto go = GameObject::Create(u"tree");
    auto animator = go->AddComponent<Animator>();
    animator->SetSpeed(0.9f);
    animator->Update(0.25f);
    animator->Update(0.5f);
    EXPECT_EQ(animator->Advances(), (std::vector<float> { 0.25f, 0.5f }));
    // The recorded time is the plain sum 0.25 + 0.5. The speed of 0.9 does not scale it, which
    // would give 0.675.
    EXPECT_DOUBLE_EQ(animator->AdvancedTime(), 0.75);
    auto copy = Instantiate(go)->GetComponent<Animator>();
    EXPECT_EQ(copy->speed(), 0.9f);
    // Speed is a setting and goes along with the copy; the advances are a record of what happened
    // to one animator and do not.
    EXPECT_TRUE(copy->Advances().empty());
}

// The settings are static, so a value changed by one test would reach the next unless the engine's
// reset restores it. The test changes two of them and calls that reset itself to see the defaults
// return.
TEST_F(LightAudioAnimatorTest, RenderSettingsStartFromTheEngineDefaultsEveryTest)
{
    EXPECT_EQ(RenderSettings::ambientIntensity, 1.0f);
    EXPECT_EQ(RenderSettings::ambientLight, RenderSettings::kDefaultAmbientLight);
    EXPECT_EQ(RenderSettings::skybox, nullptr);
    RenderSettings::ambientIntensity = 0.2f;
    RenderSettings::ambientLight = Color::Red();
    Engine::ResetForTests();
    EXPECT_EQ(RenderSettings::ambientIntensity, 1.0f);
    EXPECT_EQ(RenderSettings::ambientLight, RenderSettings::kDefaultAmbientLight);
}

} // namespace
} // namespace platform::testing
