// The input and Java-interop stand-ins: per-frame state belongs to one frame, and the JNI side
// refuses further calls while an exception is pending.
#include "platform/android/AndroidJNI.h"
#include "platform/android/AndroidJavaObject.h"
#include "platform/app/Application.h"
#include "platform/input/GuiEvent.h"
#include "platform/input/Input.h"
#include "platform/loop/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ScriptComponent.h"

#include <gtest/gtest.h>

namespace platform::tests {
namespace {

// The input, Java and application state are reached through static calls, so a value set by one
// test would still be there for the next. Clearing before and after means a test neither inherits
// such state nor leaves it behind, for example the Android platform set below.
class InputStandInTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset()
    {
        Engine::ResetForTests();
        Input::ResetForTests();
        GuiEvent::ResetForTests();
        JavaVM::ResetForTests();
        AndroidJNI::ResetForTests();
        Application::ResetForTests();
    }
};

// Records what the input looked like in each of its updates.
class Watcher : public ScriptComponent {
    MORVANE_OBJECT_TYPE(Watcher)
public:
    void Update() override
    {
        // One string sums up one frame: the touch count, then d for button 0 going down, k for key
        // A going down, t for typed text. "2dkt" is two touches with all three, "0--" a frame with
        // nothing.
        seen.push_back(std::to_string(Input::touchCount()) + (Input::GetMouseButtonDown(0) ? "d" : "-") +
                       (Input::GetKeyDown(KeyCode::A) ? "k" : "-") + (Input::inputString().empty() ? "" : "t"));
        if (scriptInside) {
            Input::PressMouseButton(0); // inside a step: this frame
            scriptInside = false;
        }
        // Read after the press above, while the string was built before it, so this flag alone
        // shows whether a press made inside Update counts at once.
        seenAfter = Input::GetMouseButtonDown(0);
    }
    std::vector<std::string> seen;
    bool scriptInside = false;
    bool seenAfter = false;
};

const lang::TypeInfo& Watcher::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Tests", .name = "InputWatcher",
        .baseType = &ScriptComponent::StaticType() });
    return type;
}

TEST_F(InputStandInTest, ScriptedStateBelongsToOneFrame)
{
    auto watcher = GameObject::Create(u"watcher")->AddComponent<Watcher>();
    Engine::Step(0.02);
    Input::SetTouches({ Touch {}, Touch {} });
    Input::PressMouseButton(0);
    Input::PressKey(KeyCode::A);
    Input::SetInputString(u"a");
    // What was set between two steps shows in the next step and is gone in the one after, hence
    // one full entry between two empty ones.
    Engine::Step(0.02);
    Engine::Step(0.02);
    EXPECT_EQ(watcher->seen, (std::vector<std::string> { "0--", "2dkt", "0--" }));
    EXPECT_TRUE(Input::GetKey(KeyCode::A)); // held stays
    EXPECT_TRUE(Input::GetMouseButton(0));
    watcher->scriptInside = true;
    Engine::Step(0.02);
    EXPECT_TRUE(watcher->seenAfter);
    // The two touches ended with their frame, so index 0 is already out of range.
    EXPECT_THROW(Input::GetTouch(0), lang::ThrownException);
    EXPECT_THROW(Input::GetMouseButtonDown(-1), lang::ThrownException);
    EXPECT_THROW(Input::GetAxis(u"missing"), lang::ThrownException);
}

TEST_F(InputStandInTest, APendingJavaExceptionBlocksCallsUntilCleared)
{
    Application::SetPlatform(RuntimePlatform::Android);
    JavaVM::InstallDevice();
    EXPECT_EQ(AndroidJNI::FindClass("no/such/Class"), 0);
    // The failed lookup returned 0 and also left an exception pending. That is why the next lookup
    // fails although its class can be found, as the same call after ExceptionClear shows.
    EXPECT_EQ(AndroidJNI::ExceptionOccurred(), 1);
    EXPECT_EQ(AndroidJNI::FindClass("java/io/File"), 0); // blocked
    // The raw call reports the block as 0, the wrapper by throwing.
    EXPECT_THROW(AndroidJavaClass("java.io.File"), lang::ThrownException);
    AndroidJNI::ExceptionClear();
    const AndroidJNI::Ref file = AndroidJNI::FindClass("java/io/File");
    EXPECT_NE(file, 0);
    // Just the reference from the successful lookup counts; the failed lookups and the wrapper
    // that threw left none.
    EXPECT_EQ(JavaVM::LiveReferences(), 1);
    AndroidJNI::DeleteLocalRef(file);
    AndroidJNI::DeleteLocalRef(file); // a second delete changes nothing
    EXPECT_EQ(JavaVM::LiveReferences(), 0);
    {
        // The wrapper owns one reference for the length of this block. The failing calls neither
        // add to it nor drop it, and leaving the block releases it.
        AndroidJavaObject metrics("android.util.DisplayMetrics");
        EXPECT_EQ(metrics.Get<int32_t>("densityDpi"), 0);
        EXPECT_THROW(metrics.Get<float>("densityDpi"), lang::ThrownException); // another type than asked for
        EXPECT_THROW(metrics.Call<void>("missing"), lang::ThrownException);
        EXPECT_EQ(JavaVM::LiveReferences(), 1);
    }
    EXPECT_EQ(JavaVM::LiveReferences(), 0);
    // The device stays installed, but off Android the raw lookup gives 0 and the wrapper throws.
    Application::SetPlatform(RuntimePlatform::LinuxPlayer);
    EXPECT_EQ(AndroidJNI::FindClass("java/io/File"), 0);
    EXPECT_THROW(AndroidJavaObject("android.util.DisplayMetrics"), lang::ThrownException);
}

} // namespace
} // namespace platform::tests
