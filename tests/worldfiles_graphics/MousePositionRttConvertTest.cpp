// Pointer mapping through a render texture with a scripted mouse and touches: an overlay
// canvas holds a button whose child raw image (200 x 100 pixels, pivot at its centre, centred
// at (300, 200) on the screen) shows a 512 x 256 render texture.
#include "platform/eventsystems/EventSystem.h"
#include "platform/input/Input.h"
#include "platform/loop/Engine.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/widgets/Text.h"
#include "worldfiles/graphics/MousePositionRttConvert.h"

#include <gtest/gtest.h>

namespace {

using namespace worldfiles;
using platform::Vector2;
using User = MousePositionRttConvert::RttUser;

// The tests work on one scene rebuilt in SetUp, and reach the converter mostly through its static
// functions. The image is a child of the button, so a ray that hits the image counts for the
// button too, which is what the pointer component on the button relies on.
class RttTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Converter registrations, input and engine objects outlive a test because they are held
        // statically, so they are dropped before the scene is built as well as after the test.
        Reset();
        platform::GameObject::Create(u"EventSystem")->AddComponent<platform::EventSystem>();
        auto canvasObject = platform::GameObject::Create(u"Canvas");
        canvas = canvasObject->AddComponent<platform::Canvas>();
        auto buttonObject = platform::GameObject::Create(u"Button");
        buttonObject->transform()->SetParent(canvasObject->transform());
        button = buttonObject->AddComponent<platform::Button>();
        auto imageObject = platform::GameObject::Create(u"View");
        imageObject->transform()->SetParent(buttonObject->transform());
        imageObject->transform()->SetPosition({ 300.0f, 200.0f, 0.0f });
        // With the centre at (300, 200), this size puts the screen rectangle at x 200 to 400 and y
        // 150 to 250.
        imageObject->AddComponent<platform::RectTransform>()->SetSizeDelta({ 200.0f, 100.0f });
        image = imageObject->AddComponent<platform::RawImage>();
        // 512 x 256 texels over 200 x 100 screen pixels gives 2.56 texels per screen pixel on both
        // axes, the factor behind the expected positions below.
        image->SetTexture(lang::MakeRef<platform::RenderTexture>(512, 256, 16));
        platform::GameObject::Create(u"Converter")->AddComponent<MousePositionRttConvert>();
    }
    void TearDown() override { Reset(); }
    static void Reset()
    {
        MousePositionRttConvert::ResetForTests();
        platform::Input::ResetForTests();
        platform::Engine::ResetForTests();
    }
    // The position has to be set before the step, since the frame run by the step is what converts
    // it.
    static void MouseAt(float x, float y)
    {
        platform::Input::SetMousePosition(x, y);
        platform::Engine::Step(0.02);
    }
    static platform::Touch TouchAt(float x, float y, platform::TouchPhase phase = platform::TouchPhase::Moved)
    {
        platform::Touch t;
        t.position = { x, y };
        t.phase = static_cast<int32_t>(phase);
        return t;
    }
    static void ExpectNear(Vector2 actual, Vector2 expected, const char* what)
    {
        EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    }
    lang::Ref<platform::Canvas> canvas;
    lang::Ref<platform::Button> button;
    lang::Ref<platform::RawImage> image;
};

// The rows run in order and share one receiver, so a row may depend on the one before it: the
// outside row expects the position left by the quarter row.
TEST_F(RttTest, MouseMapsToTexturePixelsAndKeepsTheLastInside)
{
    // The last argument is false here, where the mouse drives the receiver; the tests driven by
    // touches pass true.
    MousePositionRttConvert::AddUseRtt(User::Vell3DEditorTileEditor, image, button, canvas, nullptr, false);
    EXPECT_TRUE(MousePositionRttConvert::_useRtt);
    // A pixel is (screen - bottom-left corner) / size * texture size. For (350, 225) that is 150 /
    // 200 * 512 = 384 and 75 / 100 * 256 = 192. For (399, 249) it is 199 / 200 * 512 = 509.44 and
    // 99 / 100 * 256 = 253.44, so results are not rounded to whole texels.
    const struct {
        float x, y;
        bool hover;
        Vector2 pixel;
        const char* what;
    } steps[] = {
        { 300, 200, true, { 256, 128 }, "centre" },
        { 200, 150, true, { 0, 0 }, "bottom-left corner" },
        { 350, 225, true, { 384, 192 }, "upper right quarter" },
        { 50, 40, false, { 384, 192 }, "outside keeps the last inside" },
        { 399, 249, true, { 509.44f, 253.44f }, "near the top-right corner" },
    };
    for (const auto& s : steps) {
        MouseAt(s.x, s.y);
        EXPECT_EQ(MousePositionRttConvert::MouseHover(User::Vell3DEditorTileEditor), s.hover) << s.what;
        ExpectNear(MousePositionRttConvert::GetMousePosition(User::Vell3DEditorTileEditor), s.pixel, s.what);
    }
    MousePositionRttConvert::EnableARttUser(User::Vell3DEditorTileEditor, false);
    // The centre would convert to (256, 128), so a stale (509.44, 253.44) shows that the disabled
    // receiver was skipped while its registration can still be read.
    MouseAt(300, 200);
    ExpectNear(MousePositionRttConvert::GetMousePosition(User::Vell3DEditorTileEditor), { 509.44f, 253.44f }, "a disabled user is not updated");
    MousePositionRttConvert::DoNotUseRtt();
    EXPECT_FALSE(MousePositionRttConvert::_useRtt);
}

// Results are stored by touch index, while mouseHover and mousePos mirror index 0 alone, even when
// another touch is the one over the image.
TEST_F(RttTest, TouchesEachGetTheirOwnHover)
{
    MousePositionRttConvert::AddUseRtt(User::Vell3DEditorAutoPlay, image, button, canvas, nullptr, true);
    auto receiver = MousePositionRttConvert::GetMousePositionRttReceiver(User::Vell3DEditorAutoPlay);
    ASSERT_TRUE(receiver);
    // The lists are filled by a step, not by the registration.
    EXPECT_TRUE(receiver->touchPos.empty());

    platform::Input::SetTouches({ TouchAt(10, 10), TouchAt(300, 200) });
    platform::Engine::Step(0.02);
    EXPECT_EQ(receiver->touchHover, (std::vector<bool> { false, true }));
    ExpectNear(receiver->touchPos[1], { 256, 128 }, "second touch");
    ExpectNear(receiver->touchPos[0], { 0, 0 }, "first touch: no position inside yet");
    // Touch 1 is over the image in this frame, yet the mouse fields stay off because touch 0 is
    // not.
    EXPECT_FALSE(receiver->mouseHover) << "follows the first touch";
    ExpectNear(receiver->mousePos, { 0, 0 }, "follows the first touch");

    // An ended first touch is converted like the others and still sets mousePos.
    platform::Input::SetTouches({ TouchAt(200, 150, platform::TouchPhase::Ended), TouchAt(500, 500, platform::TouchPhase::Canceled) });
    platform::Engine::Step(0.02);
    // The corner (200, 150) lies on the rectangle's edge and still counts as hovering. Its
    // position is (0, 0), the same as the starting value, so the hover flag is what proves the
    // conversion took place.
    EXPECT_EQ(receiver->touchHover, (std::vector<bool> { true, false }));
    EXPECT_TRUE(receiver->mouseHover);
    ExpectNear(receiver->mousePos, { 0, 0 }, "ended touch at the corner");
    // Index 1 held (256, 128) a frame earlier, yet (0, 0) is expected now. That is the position
    // the first touch has just converted to, so the fallback for a touch outside is not remembered
    // per touch index.
    ExpectNear(receiver->touchPos[1], { 0, 0 }, "cancelled touch outside keeps the last inside");

    // With no touches the lists shrink to nothing, and the hover left by the previous frame must
    // be cleared as well.
    platform::Input::SetTouches({});
    platform::Engine::Step(0.02);
    EXPECT_TRUE(receiver->touchPos.empty());
    EXPECT_TRUE(receiver->touchHover.empty());
    EXPECT_FALSE(receiver->mouseHover);
}

// Being inside the image's rectangle is not enough for a hover: the image must also be the front
// widget at that point.
TEST_F(RttTest, RaycastTakesTheTopMostWidget)
{
    // A text drawn after the view covers its left half.
    auto cover = platform::GameObject::Create(u"Cover");
    cover->transform()->SetParent(canvas->transform());
    cover->transform()->SetPosition({ 250.0f, 200.0f, 0.0f });
    // The cover spans x 200 to 300 and y 150 to 250, so the touch at 260 falls on it and the one
    // at 350 misses it.
    cover->AddComponent<platform::RectTransform>()->SetSizeDelta({ 100.0f, 100.0f });
    // No string is set on the text, so it is the widget's rectangle that blocks the ray, not any
    // drawn letters.
    auto text = cover->AddComponent<platform::Text>();
    MousePositionRttConvert::AddUseRtt(User::Vell3DEditorAutoPlay, image, button, canvas, nullptr, true);
    auto receiver = MousePositionRttConvert::GetMousePositionRttReceiver(User::Vell3DEditorAutoPlay);
    platform::Input::SetTouches({ TouchAt(260, 200), TouchAt(350, 200) });
    platform::Engine::Step(0.02);
    EXPECT_EQ(receiver->touchHover, (std::vector<bool> { false, true }));
    text->SetEnabled(false);
    platform::Input::SetTouches({ TouchAt(260, 200), TouchAt(350, 200) });
    platform::Engine::Step(0.02);
    EXPECT_EQ(receiver->touchHover, (std::vector<bool> { true, true })) << "a disabled widget is no target";
}

// A user has at most one receiver here: registering it again drops the old entry and appends a new
// one, so list positions change and should not be kept as handles.
TEST_F(RttTest, RegistrationsByUser)
{
    MousePositionRttConvert::AddUseRtt(User::Vell3DEditorTileEditor, image, button, canvas, nullptr, false);
    MousePositionRttConvert::AddUseRtt(User::Vell3DEditorAutoPlay, image, button, canvas, nullptr, true);
    MousePositionRttConvert::AddUseRtt(User::Vell3DEditorTileEditor, image, button, canvas, nullptr, false);
    // This is a reference to the live list, which is why the size check after the removals below
    // sees the change without fetching it again.
    auto& list = MousePositionRttConvert::mousePositionRttReceivers();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->rttUser, User::Vell3DEditorAutoPlay);
    EXPECT_EQ(list[1]->rttUser, User::Vell3DEditorTileEditor) << "the new registration goes last";
    EXPECT_EQ(button->gameObject()->GetComponents<MousePositionOnPointerEvent>().size(), 3u) << "every registration adds a pointer component";

    MousePositionRttConvert::RemoveARttUser(User::Vell3DEditorTileEditor);
    // Removing a user that is already gone must be harmless, hence the second call.
    MousePositionRttConvert::RemoveARttUser(User::Vell3DEditorTileEditor);
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(MousePositionRttConvert::GetMousePositionRttReceiver(User::Vell3DEditorTileEditor), nullptr);

    // An unregistered user changes nothing and answers no hover and (0, 0).
    MousePositionRttConvert::EnableARttUser(User::Vell3DEditorTileEditor, false);
    EXPECT_FALSE(MousePositionRttConvert::MouseHover(User::Vell3DEditorTileEditor));
    ExpectNear(MousePositionRttConvert::GetMousePosition(User::Vell3DEditorTileEditor), { 0, 0 }, "unregistered");
    // The flag starts as true so that the false afterwards proves the function wrote it. The point
    // passed is the image's centre, which would give (256, 128) for a registered user.
    bool hover = true;
    ExpectNear(MousePositionRttConvert::FindMousePosition(User::Vell3DEditorTileEditor, hover, { 300, 200 }, true), { 0, 0 }, "unregistered");
    EXPECT_FALSE(hover);
}

// The conversion divides by the rectangle's size, so a width of 0 has to be caught before that
// division and answered with no hover and the starting position.
TEST_F(RttTest, EmptyRectangleIsNeverHovered)
{
    image->GetComponent<platform::RectTransform>()->SetSizeDelta({ 0.0f, 100.0f });
    MousePositionRttConvert::AddUseRtt(User::Vell3DEditorTileEditor, image, button, canvas, nullptr, false);
    auto receiver = MousePositionRttConvert::GetMousePositionRttReceiver(User::Vell3DEditorTileEditor);
    // Marking the pointer as being on the widget rules out a missing pointer event as the reason
    // for the false below, leaving the empty width.
    receiver->pointerEvent->mouseOnIt = true;
    bool hover = true;
    const Vector2 pos = MousePositionRttConvert::FindMousePosition(User::Vell3DEditorTileEditor, hover, { 300, 200 }, false);
    EXPECT_FALSE(hover);
    ExpectNear(pos, { 0, 0 }, "no division by an empty width");
}

// No user is registered here: the components get their enter and exit from the event system alone,
// as the mouse moves onto the image and then off it.
TEST_F(RttTest, PointerEnterAndExitFollowTheMouse)
{
    auto pointer = button->gameObject()->AddComponent<MousePositionOnPointerEvent>();
    auto onImage = image->gameObject()->AddComponent<MousePositionOnPointerEvent>();
    MouseAt(300, 200);
    EXPECT_TRUE(pointer->mouseOnIt) << "the button is an ancestor of the hit";
    EXPECT_TRUE(onImage->mouseOnIt);
    MouseAt(0, 0);
    EXPECT_FALSE(pointer->mouseOnIt);
    EXPECT_FALSE(onImage->mouseOnIt);
}

} // namespace
