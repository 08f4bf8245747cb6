// Texts inside the 3D world and the billboard: placement, following, tilting toward the camera.
#include "world/texts/TextManager.h"

#include "lang/Exception.h"
#include "platform/loop/Engine.h"
#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"
#include "world/camera/PlayerCamera.h"

#include <gtest/gtest.h>

namespace {

using platform::GameObject;
using platform::Vector3;

class TextsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::Engine::ResetForTests();
        world::TextManager::ResetForTests();
        world::PlayerCamera::ResetForTests();
    }
    void TearDown() override
    {
        world::TextManager::ResetForTests();
        world::PlayerCamera::ResetForTests();
        platform::Engine::ResetForTests();
    }
    // A manager with its two canvases; the world canvas's camera stands at `eye`.
    lang::Ref<world::TextManager> MakeManager(Vector3 eye)
    {
        auto templ = GameObject::CreateTemplate(u"Text3D");
        templ->AddComponent<platform::Text>();
        auto root = GameObject::Create(u"Morvane3D");
        auto world = GameObject::Create(u"CanvasWorldSpace");
        world->transform()->SetParent(root->transform());
        auto worldCanvas = world->AddComponent<platform::Canvas>();
        auto screen = GameObject::Create(u"CanvasScreenSpace");
        screen->transform()->SetParent(root->transform());
        screen->AddComponent<platform::Canvas>();
        auto manager = root->AddComponent<world::TextManager>();
        manager->textTemplate = templ;
        auto cameraObject = GameObject::Create(u"Cam");
        cameraObject->transform()->SetPosition(eye);
        worldCanvas->SetWorldCamera(cameraObject->AddComponent<platform::Camera>());
        return manager;
    }
};

TEST_F(TextsTest, ATextFollowsItsObjectWhileShownAndTiltsTowardTheCamera)
{
    auto manager = MakeManager({ 0, 10, -10 });
    ASSERT_NE(manager->canvasWorldSpace, nullptr);
    ASSERT_NE(manager->canvasScreenSpace, nullptr);
    auto target = GameObject::Create(u"Target");
    target->transform()->SetPosition({ 1, 0, 1 });
    auto text = world::TextManager::AddText(u"hello", target, { 0, 2, 0 }, true, false);
    EXPECT_EQ(text->textGO->transform()->parent(), manager->canvasWorldSpace->transform());
    EXPECT_EQ(text->textGO->transform()->position(), (Vector3 { 1, 0, 1 })) << "the offset comes with the per-frame step";
    EXPECT_EQ(text->text->text(), u"hello");
    EXPECT_EQ(text->text->fontSize(), 15);
    EXPECT_EQ(manager->morvaneTexts.size(), 1u);

    platform::Engine::Step(0.02);
    EXPECT_EQ(text->textGO->transform()->position(), (Vector3 { 1, 0, 1 })) << "not shown: stays";
    text->Show(true);
    target->transform()->SetPosition({ 4, 1, 4 });
    platform::Engine::Step(0.02);
    EXPECT_EQ(text->textGO->transform()->position(), (Vector3 { 4, 3, 4 }));
    // Facing the point with its own x and the camera's y and z: no turn about the vertical.
    const Vector3 forward = text->textGO->transform()->forward();
    EXPECT_NEAR(forward.x, 0.0f, 1e-5);
    EXPECT_GT(forward.y, 0.0f);
    EXPECT_LT(forward.z, 0.0f);

    text->SetText(u"bye");
    EXPECT_EQ(text->text->text(), u"bye");
    EXPECT_EQ(text->content, u"hello");
    text->Show(false);
    EXPECT_FALSE(text->textGO->activeSelf());
}

TEST_F(TextsTest, AWorldPositionTextStaysAndFailuresAreNullReferences)
{
    auto manager = MakeManager({ 0, 0, -5 });
    auto text = world::TextManager::AddText(u"here", Vector3 { 3, 4, 5 }, false, false);
    text->Show(true);
    platform::Engine::Step(0.02);
    EXPECT_EQ(text->textGO->transform()->position(), (Vector3 { 3, 4, 5 }));
    EXPECT_THROW(world::TextManager::AddText(u"x", std::u16string_view(u"nobody"), Vector3 {}, false, false), lang::ThrownException);
    EXPECT_EQ(manager->morvaneTexts.size(), 1u);
    world::TextManager::ResetForTests();
    platform::GameObject::DestroyImmediate(manager->gameObject());
    EXPECT_THROW(world::TextManager::AddText(u"x", Vector3 {}, false, false), lang::ThrownException);
}

TEST_F(TextsTest, TheBillboardTurnsAboutTheVerticalOnly)
{
    auto board = GameObject::Create(u"Board");
    board->AddComponent<world::LookAtCam>();
    platform::Engine::Step(0.02); // no camera: nothing
    EXPECT_EQ(board->transform()->forward(), (Vector3 { 0, 0, 1 }));
    auto camera = GameObject::Create(u"TPlayerCamera");
    camera->AddComponent<platform::Camera>();
    camera->AddComponent<world::PlayerCamera>()->freecam = true;
    camera->transform()->SetPosition({ 10, 20, 0 });
    platform::Engine::Step(0.02);
    const Vector3 f = board->transform()->forward();
    EXPECT_NEAR(f.x, 1.0f, 1e-5);
    EXPECT_NEAR(f.y, 0.0f, 1e-5);
    EXPECT_NEAR(f.z, 0.0f, 1e-5);
}

} // namespace

namespace {

TEST_F(TextsTest, AMadeTextFollowsItsObject)
{
    MakeManager({ 0, 0, -5 });
    auto target = GameObject::Create(u"Target");
    target->transform()->SetPosition({ 2, 0, 0 });
    auto text = world::Morvane3DText::Make(world::Morvane3DTextType::SCENEOBJECT, u"t", target, { 0, 1, 0 });
    EXPECT_EQ(world::TextManager::Instance()->morvaneTexts.back(), text);
    text->Show(true);
    platform::Engine::Step(0.02);
    EXPECT_EQ(text->textGO->transform()->position(), (Vector3 { 2, 1, 0 }));
}

} // namespace
