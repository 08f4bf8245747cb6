// The camera and character components read from templates, with the animator's states and a
// skybox, and their references pointing into each copy.
#include "world/camera/AvatarTemplateReaders.h"
#include "world/camera/PlayerCamera.h"
#include "world/character/CharacterVisual.h"

#include "lang/TextCodec.h"
#include "platform/bundles/GameObjectTemplate.h"
#include "platform/loop/Engine.h"
#include "platform/render/Skybox.h"
#include "platform/scene/Instantiate.h"

#include <gtest/gtest.h>

namespace {

using platform::GameObjectTemplate;

// Reads two JSON templates, instantiates them and checks the copies' fields and references. SetUp
// registers the readers before a template is read, since the templates name component types that
// need them. In a reference the object path starts at the template's root, and an empty path means
// the root itself. Instantiating gives components whose references lead to the copy's own objects,
// and a step of the engine then starts the animation.
const char* kCharacter = R"({
  "name": "Character",
  "components": [
    { "type": "Engine.Animator", "fields": { "speed": 1.5, "states": ["Wait 01", "Wait 02", "Wait 03", "Walk", "Sword"], "stateLengths": [2, 2, 2, 0.5] } },
    { "type": "CharacterVisual", "fields": {
        "animator": { "object": "", "component": "Engine.Animator" }, "sword": { "object": "Hand/Sword" }, "bow": { "object": "Bow" } } } ],
  "children": [ { "name": "Hand", "children": [ { "name": "Sword" } ] }, { "name": "Bow" } ]
})";

const char* kCamera = R"({
  "name": "TPlayerCamera",
  "components": [
    { "type": "Engine.Skybox", "fields": { "enabled": false } },
    { "type": "PlayerCamera", "fields": {
        "positionSpeed": 5, "rotationSpeed": 2.5, "freecam": true, "relativePosition": [0, 3, -6],
        "skybox": { "object": "", "component": "Engine.Skybox" }, "thirdPersonCameraBaseRotation": 45 } } ]
})";

class AvatarTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::Engine::ResetForTests();
        world::RegisterAvatarTemplateReaders();
    }
    void TearDown() override
    {
        // The camera is reachable through a static Instance, so it is cleared here to keep one
        // test's camera out of the next.
        world::PlayerCamera::ResetForTests();
        platform::Engine::ResetForTests();
    }
};

TEST_F(AvatarTemplatesTest, ACharacterModelPlaysFromItsTemplate)
{
    std::string error;
    auto model = GameObjectTemplate::Read(kCharacter, nullptr, &error);
    // Stops the test if reading failed and prints the reader's text, since the lines below use the
    // result.
    ASSERT_NE(model, nullptr) << error;
    auto copy = platform::Instantiate(model);
    auto visual = copy->GetComponent<world::CharacterVisual>();
    ASSERT_NE(visual, nullptr);
    ASSERT_NE(visual->animator, nullptr);
    // Compares identity, not content: a reference still pointing at the template's animator would
    // have equal values but fail here.
    EXPECT_EQ(visual->animator, copy->GetComponent<platform::Animator>());
    EXPECT_EQ(visual->sword, copy->transform()->Find(u"Hand/Sword")->gameObject());
    EXPECT_FLOAT_EQ(visual->animator->speed(), 1.5f);
    EXPECT_TRUE(visual->animator->HasState(0, u"Sword"));
    platform::Engine::Step(0.1); // start: a wait clip of the table
    EXPECT_EQ(lang::text::EncodeUtf8(visual->animator->GetCurrentAnimatorStateInfo(0).name).rfind("Wait 0", 0), 0u);
    // The three wait states all have the length 2, so the check holds whichever of them was
    // picked.
    EXPECT_FLOAT_EQ(visual->animator->GetCurrentAnimatorStateInfo(0).length, 2.0f);
    visual->PlayAnim(world::CharacterVisual::CharacterAnim::SWORD, false, 1.0f);
    EXPECT_TRUE(visual->sword->activeSelf());
    EXPECT_FALSE(visual->bow->activeSelf());
    // The template lists five states but four lengths, so "Sword" at the fifth place gets the
    // default of one second.
    EXPECT_FLOAT_EQ(visual->animator->GetCurrentAnimatorStateInfo(0).length, 1.0f); // no length given
}

TEST_F(AvatarTemplatesTest, TheCameraTakesItsSettingsFromItsTemplate)
{
    std::string error;
    auto root = GameObjectTemplate::Read(kCamera, nullptr, &error);
    ASSERT_NE(root, nullptr) << error;
    auto copy = platform::Instantiate(root);
    auto camera = copy->GetComponent<world::PlayerCamera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->positionSpeed, 5.0f);
    EXPECT_FLOAT_EQ(camera->rotationSpeed, 2.5f);
    EXPECT_TRUE(camera->freecam);
    EXPECT_FLOAT_EQ(camera->relativePosition.z, -6.0f);
    EXPECT_FLOAT_EQ(camera->thirdPersonCameraBaseRotation, 45.0f);
    EXPECT_EQ(camera->skybox, copy->GetComponent<platform::Skybox>());
    EXPECT_FALSE(camera->skybox->enabled());
    // The template's root carries a PlayerCamera as well, so this shows that the copy registered
    // itself and not the template.
    EXPECT_EQ(world::PlayerCamera::Instance(), camera);
}

} // namespace
