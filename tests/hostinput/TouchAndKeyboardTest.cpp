// Touch reports and the on-screen keyboard, frame by frame against the fake core's call log.
#include "tests/hostinput/InputFixture.h"

#include <cmath>
#include <limits>

namespace hostinput::tests {
namespace {

// Sets touches or keyboard states in the platform layer, steps frames, and compares the text of
// the calls that reach the core. Frame covers one touch frame: it notes the log position, sets the
// touches, steps once and returns the matching calls made since. Touch tests must call Initialise
// first, because touches are not reported before it, while the keyboard tests run without it.
// Those open a keyboard through Open and then follow host::VirtualKeyboard::mobileKeys, the shared
// reference to the current keyboard, as its status changes from frame to frame.
platform::Touch MakeTouch(int32_t finger, platform::TouchPhase phase, float x, float y)
{
    platform::Touch touch;
    touch.fingerId = finger;
    touch.phase = static_cast<int32_t>(phase);
    touch.position = { x, y };
    return touch;
}

class TouchAndKeyboardTest : public InputFixture {
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        StartInputScene();
    }

    // The touch and keyboard calls the native core received since `from`.
    std::vector<std::string> InputCalls(int32_t from)
    {
        std::vector<std::string> calls;
        for (int32_t i = from; i < m_core->CallCount(); ++i) {
            const std::string name = m_core->CallName(i);
            // Keeps just these three calls, so other calls that a frame makes do not disturb the
            // exact lists in the tests.
            if (name == "OnTouchEvent" || name == "ManageMultiTouch" || name == "SetVirtualKeyboardText")
                calls.push_back(m_core->CallText(i));
        }
        return calls;
    }
    // One frame with these touches; the touch calls it made.
    std::vector<std::string> Frame(std::vector<platform::Touch> touches)
    {
        // Taken before the step, so the result holds this frame's calls and none from earlier
        // ones.
        const int32_t from = m_core->CallCount();
        platform::Input::SetTouches(std::move(touches));
        Step();
        return InputCalls(from);
    }
    void Initialise() { ENTRY(MorvaneUMorvaneHostBridgeMethodSetMorvaneInitialized)(); }

public:
    // Public because the call hook in the last test reaches it through a pointer to this class,
    // which protected access would not allow. An absent type is passed as handle 0, which differs
    // from the handle of an empty text.
    void Open(const char* text, std::optional<const char*> type)
    {
        ENTRY(MorvaneVirtualKeyboardMethodOpenVirtualKeyboard_text_inputTypeSystemSystem_String_SystemSystem_String)(
            NewString(text), type ? NewString(*type) : 0);
    }
};

using platform::TouchPhase;

TEST_F(TouchAndKeyboardTest, NoTouchReportsBeforeTheCoreIsInitialised)
{
    // Three touches at once and then an empty frame both stay silent. After initialisation even
    // the empty frame would make two calls.
    EXPECT_EQ(Frame({ MakeTouch(1, TouchPhase::Began, 1, 2), MakeTouch(2, TouchPhase::Began, 3, 4), MakeTouch(3, TouchPhase::Moved, 5, 6) }),
              std::vector<std::string> {});
    EXPECT_EQ(Frame({}), std::vector<std::string> {});
}

TEST_F(TouchAndKeyboardTest, TouchFramesReportEveryTouchInOrderThenTheEndCall)
{
    Initialise();
    // A frame without touches still reports one all-zero touch and the end call.
    EXPECT_EQ(Frame({}), (std::vector<std::string> { "OnTouchEvent(0,0,0,0)", "ManageMultiTouch(0)" }));
    // Finger 7 comes before finger 3, so the order is the one given and not sorted by id.
    EXPECT_EQ(Frame({ MakeTouch(7, TouchPhase::Began, 10, 20), MakeTouch(3, TouchPhase::Began, 30, 40) }),
              (std::vector<std::string> { "OnTouchEvent(7,1,10,20)", "OnTouchEvent(3,1,30,40)", "ManageMultiTouch(0)" }));
    EXPECT_EQ(Frame({ MakeTouch(7, TouchPhase::Stationary, 10, 20), MakeTouch(3, TouchPhase::Stationary, 30, 40) }),
              (std::vector<std::string> { "OnTouchEvent(7,2,10,20)", "OnTouchEvent(3,2,30,40)", "ManageMultiTouch(0)" }));
    // Began was sent as 1, and Stationary as 2. Here Moved is also 2, Ended is 3 and Canceled is
    // -1, so the core cannot tell a still finger from a moving one by this number.
    EXPECT_EQ(Frame({ MakeTouch(7, TouchPhase::Moved, 11, 21), MakeTouch(3, TouchPhase::Ended, 30, 40), MakeTouch(5, TouchPhase::Canceled, 1, 1) }),
              (std::vector<std::string> { "OnTouchEvent(7,2,11,21)", "OnTouchEvent(3,3,30,40)", "OnTouchEvent(5,-1,1,1)", "ManageMultiTouch(0)" }));
    // Touches last one frame: the next frame without new ones reports none.
    EXPECT_EQ(Frame({}), (std::vector<std::string> { "OnTouchEvent(0,0,0,0)", "ManageMultiTouch(0)" }));
    // The step does not look at the quitting state.
    host::HostMain::leavingApplication = true;
    EXPECT_EQ(Frame({}), (std::vector<std::string> { "OnTouchEvent(0,0,0,0)", "ManageMultiTouch(0)" }));
    // The flag is static and would outlive the test, so it is put back here.
    host::HostMain::leavingApplication = false;
}

TEST_F(TouchAndKeyboardTest, PositionsTruncateTowardZeroInsideTheIntegerRange)
{
    Initialise();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Truncation turns -0.7 into 0 and -3.9 into -3, where rounding down would give -1 and -4. NaN
    // becomes 0, and 1e12, -1e12 and infinity stop at the ends of the 32-bit range. A bare C++
    // cast of such values is undefined, so the host has to handle them itself.
    EXPECT_EQ(Frame({ MakeTouch(1, TouchPhase::Moved, 100.9f, 200.2f), MakeTouch(2, TouchPhase::Moved, -0.7f, -3.9f),
                  MakeTouch(3, TouchPhase::Moved, nan, 1e12f), MakeTouch(4, TouchPhase::Moved, -1e12f, inf) }),
              (std::vector<std::string> { "OnTouchEvent(1,2,100,200)", "OnTouchEvent(2,2,0,-3)", "OnTouchEvent(3,2,0,2147483647)",
                                          "OnTouchEvent(4,2,-2147483648,2147483647)", "ManageMultiTouch(0)" }));
}

TEST_F(TouchAndKeyboardTest, KeyboardKindsComeFromTheExactInputType)
{
    struct Case {
        std::optional<const char*> type;
        platform::TouchScreenKeyboardType kind;
        bool secure;
    };
    // Matching is exact and case-sensitive: "password" gives a secure ASCII keyboard, while
    // "Password" falls back to the default one. An empty type and a null type both give the
    // default as well.
    const Case cases[] = {
        { "number", platform::TouchScreenKeyboardType::DecimalPad, false },
        { "email", platform::TouchScreenKeyboardType::EmailAddress, false },
        { "password", platform::TouchScreenKeyboardType::ASCIICapable, true },
        { "Password", platform::TouchScreenKeyboardType::Default, false },
        { "url", platform::TouchScreenKeyboardType::URL, false },
        { "", platform::TouchScreenKeyboardType::Default, false },
        { std::nullopt, platform::TouchScreenKeyboardType::Default, false },
    };
    for (const Case& c : cases) {
        Open("start", c.type);
        // The newest keyboard is last in the list, and each Open also makes it the current one, as
        // the mobileKeys check confirms.
        const auto& keyboard = lang::deref(platform::TouchScreenKeyboard::Opened().back());
        EXPECT_EQ(static_cast<int32_t>(keyboard.type()), static_cast<int32_t>(c.kind)) << c.type.value_or("(null)");
        EXPECT_EQ(keyboard.secure(), c.secure) << c.type.value_or("(null)");
        EXPECT_TRUE(keyboard.autocorrection());
        EXPECT_FALSE(keyboard.multiline());
        EXPECT_EQ(keyboard.text(), u"start");
        EXPECT_EQ(host::VirtualKeyboard::mobileKeys, platform::TouchScreenKeyboard::Opened().back());
    }
    // The loop compares enum values with each other, so renumbering the enum would go unnoticed
    // there. These lines pin the numbers themselves.
    EXPECT_EQ(static_cast<int32_t>(platform::TouchScreenKeyboardType::DecimalPad), 11);
    EXPECT_EQ(static_cast<int32_t>(platform::TouchScreenKeyboardType::EmailAddress), 7);
    EXPECT_EQ(static_cast<int32_t>(platform::TouchScreenKeyboardType::URL), 3);
    // A handle that is not a text is refused before anything opens.
    const size_t opened = platform::TouchScreenKeyboard::Opened().size();
    // The text is valid and only the input type is a boxed integer, so both arguments have to be
    // checked before a keyboard is opened.
    ENTRY(MorvaneVirtualKeyboardMethodOpenVirtualKeyboard_text_inputTypeSystemSystem_String_SystemSystem_String)(
        NewString("x"), bindings::ObjectStore::Store(lang::MakeRef<lang::Box<int32_t>>(1)));
    EXPECT_EQ(platform::TouchScreenKeyboard::Opened().size(), opened);
    // A single report also shows that the seven cases above, the null type included, raised none.
    EXPECT_EQ(Reports(m_first), (std::vector<std::string> { "_SetManagedException:System.InvalidCastException" }));
}

TEST_F(TouchAndKeyboardTest, OnlyAConfirmedEntryIsSentOnceInTheFirstFrameThatSeesIt)
{
    Open("", "email");
    // Holds its own reference, so the keyboard can still be compared after the host's one changes.
    lang::Ref<platform::TouchScreenKeyboard> first = host::VirtualKeyboard::mobileKeys;
    first->Type(u"abandoned");
    first->Cancel();
    Step(2);
    EXPECT_EQ(InputCalls(m_first), std::vector<std::string> {});
    // A cancelled keyboard is not dropped: it stays current until another Open replaces it.
    EXPECT_EQ(host::VirtualKeyboard::mobileKeys, first);

    Open("", nullptr);
    lang::Ref<platform::TouchScreenKeyboard> second = host::VirtualKeyboard::mobileKeys;
    second->Type(u"h\u00e9llo");
    // Typing alone sends nothing; the text goes out after Confirm.
    Step();
    EXPECT_EQ(InputCalls(m_first), std::vector<std::string> {});
    second->Confirm();
    Step();
    // The accented letter takes two bytes in UTF-8, yet the length is 5, because it counts UTF-16
    // units and not the six bytes.
    EXPECT_EQ(InputCalls(m_first), (std::vector<std::string> { "SetVirtualKeyboardText(\"h\\xC3\\xA9llo\",5)" }));
    // The host lets go of the keyboard once its text is sent, so the two further steps find
    // nothing to send again.
    EXPECT_EQ(host::VirtualKeyboard::mobileKeys, nullptr);
    Step(2);
    EXPECT_EQ(InputCalls(m_first).size(), 1u);
}

TEST_F(TouchAndKeyboardTest, ForceCloseHidesAndKeepsTheKeyboard)
{
    auto close = ENTRY(MorvaneVirtualKeyboardMethodForceCloseVirtualKeyboard_withTextSystemSystem_Boolean);
    close(1); // nothing open: nothing happens
    Open("kept", nullptr);
    lang::Ref<platform::TouchScreenKeyboard> keyboard = host::VirtualKeyboard::mobileKeys;
    // Closing hides the keyboard but sends no text, even with the argument set to 1.
    close(1);
    EXPECT_FALSE(keyboard->active());
    // The reference has to survive the close, or the later Confirm would go unseen.
    EXPECT_EQ(host::VirtualKeyboard::mobileKeys, keyboard);
    Step();
    EXPECT_EQ(InputCalls(m_first), std::vector<std::string> {});
    // Its status may still turn to done later; then it is reported.
    keyboard->Confirm();
    Step();
    EXPECT_EQ(InputCalls(m_first), (std::vector<std::string> { "SetVirtualKeyboardText(\"kept\",4)" }));
    EXPECT_EQ(Reports(m_first), std::vector<std::string> {});
}

TEST_F(TouchAndKeyboardTest, AKeyboardOpenedWhileTheCoreTakesATextStaysKept)
{
    // The hook is a lambda without captures, so it reaches the test through this static pointer,
    // which must be set before the hook can run.
    static TouchAndKeyboardTest* self = nullptr;
    self = this;
    m_core->SetCallHook(
        [](const char* entry, void*) {
            // Opens a new keyboard while the host is still inside the call that delivers the old
            // text. If the host cleared mobileKeys after that call without checking, it would
            // throw away the new keyboard.
            if (std::string(entry) == "SetVirtualKeyboardText")
                self->Open("next", "url");
        },
        nullptr);
    Open("", nullptr);
    host::VirtualKeyboard::mobileKeys->Type(u"first");
    host::VirtualKeyboard::mobileKeys->Confirm();
    Step();
    // Removed before the checks, so no later core call can reach back into this test.
    m_core->SetCallHook(nullptr, nullptr);
    // Asserted because the next two lines dereference it.
    ASSERT_NE(host::VirtualKeyboard::mobileKeys, nullptr);
    EXPECT_EQ(host::VirtualKeyboard::mobileKeys->text(), u"next");
    EXPECT_EQ(host::VirtualKeyboard::mobileKeys->status(), platform::TouchScreenKeyboard::Status::Visible);
}

} // namespace
} // namespace hostinput::tests
