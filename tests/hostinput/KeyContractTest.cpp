// The key-event contract with the native core: repeat timing against a float32 model in
// python, both key maps at their ends, the virtual-key names, the modifier bits, the
// non-printable names, typed text and the caps-lock guess.
#include "host/HostInputs.h"
#include "host/KeyState.h"
#include "host/VK.h"
#include "lang/TextCodec.h"
#include "platform/Log.h"
#include "platform/input/GuiEvent.h"
#include "platform/input/Input.h"
#include "platform/loop/Engine.h"
#include "platform/loop/Time.h"
#include "platform/scene/GameObject.h"
#include "tests/baselib/PythonTool.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace hostinput::tests {
namespace {

using host::HostInputs;
using platform::Key;
using platform::KeyCode;

class KeyContractTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset()
    {
        platform::Engine::ResetForTests();
        platform::Input::ResetForTests();
        platform::GuiEvent::ResetForTests();
        HostInputs::ResetForTests();
    }
};

TEST_F(KeyContractTest, AKeyHeldOneSecondRepeatsLikeAFloat32Model)
{
    const std::string model = R"(
import struct, sys
f = lambda x: struct.unpack('f', struct.pack('f', x))[0]
for line in sys.stdin:
    fps, frames = map(int, line.split())
    dt = 1.0 / fps
    t = dt
    start = f(t)
    step = f(1.0 / 30.0)
    count = 0
    for _ in range(frames):
        t += dt
        now = f(t)
        if now < f(start + 0.5):
            continue
        if now >= f(f(start + 0.5) + f(count * step)):
            count += 1
    print(count)
)";
    struct Case {
        int fps;
        int frames; // frames after the key went down: one second
    };
    const Case cases[] = { { 60, 60 }, { 30, 30 }, { 45, 45 }, { 144, 144 } };
    std::string input;
    for (const Case& c : cases)
        input += std::to_string(c.fps) + " " + std::to_string(c.frames) + "\n";
    const std::optional<std::string> expected = baselib_tests::RunPython(model, input);
    if (!expected)
        GTEST_SKIP() << "python3 is not available";
    std::istringstream answers(*expected);
    for (const Case& c : cases) {
        Reset();
        const double dt = 1.0 / c.fps;
        platform::Engine::Step(dt);
        host::KeyState legacy(KeyCode::A, u"a");
        host::KeyState2 inputSystem(Key::A, nullptr, 30);
        int repeats = 0;
        int repeats2 = 0;
        for (int i = 0; i < c.frames; ++i) {
            platform::Engine::Step(dt);
            repeats += legacy.ShouldRepeat() ? 1 : 0;
            repeats2 += inputSystem.ShouldRepeat() ? 1 : 0;
        }
        int model_repeats = -1;
        answers >> model_repeats;
        EXPECT_EQ(repeats, model_repeats) << c.fps << " fps";
        EXPECT_EQ(repeats2, model_repeats) << c.fps << " fps";
        EXPECT_EQ(legacy.countTime, repeats);
        // Sixteen by 1.0 s with more than thirty steps a second; at exactly thirty the last
        // step lands a float32 rounding short of the sixteenth repeat, as the model says.
        if (c.fps > 30) {
            EXPECT_EQ(repeats, 16) << c.fps << " fps";
        }
    }
}

TEST_F(KeyContractTest, ALateStepCatchesUpOneRepeatAtATime)
{
    int32_t count = 0;
    EXPECT_FALSE(host::ShouldRepeatAt(0.49f, 0.0f, count));
    EXPECT_TRUE(host::ShouldRepeatAt(2.0f, 0.0f, count));
    EXPECT_TRUE(host::ShouldRepeatAt(2.0f, 0.0f, count));
    EXPECT_EQ(count, 2);
}

TEST_F(KeyContractTest, DispatchGatesOtherKeysByFiftyMilliseconds)
{
    platform::Engine::Step(0.02);
    host::KeyState arrow(KeyCode::LeftArrow, u"");
    host::KeyState letter(KeyCode::B, u"b");
    std::string pattern;
    for (int i = 0; i < 6; ++i) {
        platform::Engine::Step(0.02);
        pattern += arrow.ShouldDispatch() ? 'A' : 'a';
        pattern += letter.ShouldDispatch() ? 'B' : 'b';
    }
    // 0.02 s steps: the letter gathers 0.02, 0.04, 0.06 (dispatch, back to 0), ...
    EXPECT_EQ(pattern, "AbAbABAbAbAB");
}

TEST_F(KeyContractTest, KeyMapsAtBothEnds)
{
    struct Legacy {
        KeyCode key;
        int32_t code;
    };
    const Legacy legacy[] = { { KeyCode::A, 65 }, { KeyCode::Z, 90 }, { KeyCode::Alpha0, 48 }, { KeyCode::Alpha9, 57 }, { KeyCode::Keypad0, 96 },
        { KeyCode::Keypad9, 105 }, { KeyCode::F1, 112 }, { KeyCode::F12, 123 }, { KeyCode::F13, 124 }, { KeyCode::F15, 126 },
        { KeyCode::Backspace, 8 }, { KeyCode::Clear, 12 }, { KeyCode::Return, 13 }, { KeyCode::KeypadEnter, 13 }, { KeyCode::Space, 32 },
        { KeyCode::PageUp, 33 }, { KeyCode::Delete, 46 }, { KeyCode::CapsLock, 20 }, { KeyCode::ScrollLock, 145 },
        { KeyCode::LeftShift, 160 }, { KeyCode::RightAlt, 165 }, { KeyCode::AltGr, 165 }, { KeyCode::LeftCommand, 91 },
        { KeyCode::LeftWindows, 91 }, { KeyCode::RightWindows, 92 }, { KeyCode::Menu, 18 }, { KeyCode::Print, 42 }, { KeyCode::Help, 47 },
        { KeyCode::KeypadMultiply, 106 }, { KeyCode::Plus, 107 }, { KeyCode::KeypadPlus, 107 }, { KeyCode::BackQuote, 192 },
        { KeyCode::Quote, 222 }, { KeyCode::Equals, 187 }, { KeyCode::Hash, 223 }, { KeyCode::None, 253 } };
    platform::LogCapture capture;
    for (const Legacy& l : legacy)
        EXPECT_EQ(HostInputs::toVirtualKeyCode(l.key), l.code) << platform::NameOf(l.key).size();
    EXPECT_EQ(capture.Texts(), std::vector<std::string> {});
    EXPECT_EQ(HostInputs::toVirtualKeyCode(KeyCode::Exclaim), 0);
    EXPECT_EQ(HostInputs::toVirtualKeyCode(KeyCode::Mouse0), 0);
    EXPECT_EQ(capture.Texts(platform::LogType::Error), (std::vector<std::string> { "keycode=Exclaim not found", "keycode=Mouse0 not found" }));

    struct InputSystem {
        Key key;
        int32_t code;
    };
    const InputSystem inputSystem[] = { { Key::A, 65 }, { Key::Z, 90 }, { Key::Digit0, 48 }, { Key::Digit1, 49 }, { Key::Digit9, 57 },
        { Key::Numpad0, 96 }, { Key::Numpad9, 105 }, { Key::F1, 112 }, { Key::F12, 123 }, { Key::Enter, 13 }, { Key::NumpadEnter, 13 },
        { Key::LeftCtrl, 162 }, { Key::RightAlt, 165 }, { Key::LeftMeta, 91 }, { Key::RightMeta, 0 }, { Key::ContextMenu, 18 },
        { Key::PrintScreen, 42 }, { Key::Backquote, 192 }, { Key::Equals, 187 }, { Key::None, 253 }, { Key::IMESelected, 0 },
        { Key::OEM1, 0 } };
    for (const InputSystem& k : inputSystem)
        EXPECT_EQ(HostInputs::toVirtualKeyCode2(k.key), k.code) << static_cast<int32_t>(k.key);
    EXPECT_EQ(capture.Texts(platform::LogType::Error).size(), 2u); // the input-system map logs nothing
}

TEST_F(KeyContractTest, VirtualKeyNamesAndSharedValues)
{
    EXPECT_EQ(std::size(host::VK::kAll), 154u);
    std::set<std::string> names;
    for (const auto& named : host::VK::kAll)
        names.insert(named.name);
    EXPECT_EQ(names.size(), 154u);
    EXPECT_EQ(host::VK::kAll[0].value, 1);
    EXPECT_EQ(std::string(host::VK::kAll[153].name), "VK_9");
    EXPECT_EQ(host::VK::VK_LALT, host::VK::VK_LMENU);
    EXPECT_EQ(host::VK::VK_RALT, 165);
    EXPECT_EQ(host::VK::VK_OEM_COMM, 188);
    EXPECT_EQ(host::VK::VK_OEM_PERIO, 190);
    EXPECT_EQ(host::VK::VK_OEM_SCROLL, host::VK::VK_SCROLL);
    EXPECT_EQ(host::VK::VK_HANGUL, 21);
    EXPECT_EQ(host::VK::VK_KANJI, 25);
    EXPECT_EQ(host::VK::VK_A, 'A');
    EXPECT_EQ(host::VK::VK_0, '0');
    EXPECT_EQ(host::VK::VK_F24, 135);
    EXPECT_EQ(host::VK::VK_OEM_CLEAR, 254);
}

TEST_F(KeyContractTest, NonPrintableNames)
{
    struct Case {
        char16_t c;
        const char* name;
    };
    for (const Case c : { Case { 0, "Null" }, Case { 4, "End of Transmission" }, Case { 9, "Horizontal Tab" }, Case { 17, "Device Control 1" },
                          Case { 20, "Device Control 4" }, Case { 23, "Eng of Trans. Block" }, Case { 31, "Unit Separator" },
                          Case { 32, "Space" }, Case { 127, "Delete" }, Case { u'A', "Printable Descriptor not found" },
                          Case { 128, "Printable Descriptor not found" } })
        EXPECT_EQ(lang::text::EncodeUtf8(HostInputs::StringForNonPrintable(c.c)), c.name) << static_cast<int>(c.c);
}

TEST_F(KeyContractTest, ModifierBitsTypedTextAndTheCapsLockGuess)
{
    auto object = platform::GameObject::Create(u"input");
    auto inputs = object->AddComponent<HostInputs>();
    ASSERT_EQ(HostInputs::Instance, inputs);

    // Without a registered keyboard the bits are 0 whatever is held.
    inputs->listRepeat2.emplace(Key::LeftShift, host::KeyState2(Key::LeftShift, nullptr, 0));
    EXPECT_EQ(inputs->GetModifiers2(), 0);
    inputs->m_registeredKeyboard = lang::MakeRef<platform::Keyboard>();
    inputs->listRepeat2.emplace(Key::RightAlt, host::KeyState2(Key::RightAlt, nullptr, 0));
    inputs->listRepeat2.emplace(Key::A, host::KeyState2(Key::A, nullptr, 0));
    EXPECT_EQ(inputs->GetModifiers2(), 1 + 32);

    int32_t sum = 0;
    EXPECT_TRUE(HostInputs::AddModifier(KeyCode::RightShift, sum));
    EXPECT_FALSE(HostInputs::AddModifier(KeyCode::LeftControl, sum));
    EXPECT_FALSE(HostInputs::AddModifier(KeyCode::RightCommand, sum));
    EXPECT_FALSE(HostInputs::AddModifier(KeyCode::Q, sum));
    EXPECT_EQ(sum, 2 + 4 + 128);
    HostInputs::RemoveModifier(KeyCode::LeftControl, sum);
    EXPECT_EQ(sum, 2 + 128);

    // The caps-lock guess from the GUI's key events, and the legacy modifier test.
    platform::GuiEvent::Script({ platform::GuiEventType::KeyDown, KeyCode::A, u'A', false });
    platform::Engine::Step(0.02);
    EXPECT_TRUE(inputs->capslockOn);
    platform::GuiEvent::Script({ platform::GuiEventType::KeyDown, KeyCode::A, u'a', true }); // shift held: no guess
    platform::Engine::Step(0.02);
    EXPECT_TRUE(inputs->capslockOn);
    inputs->currentPressed = { KeyCode::LeftControl, KeyCode::LeftAlt };
    platform::Input::PressKey(KeyCode::LeftControl);
    EXPECT_EQ(inputs->GetModifiers(KeyCode::B), 4 + 1);
    EXPECT_EQ(inputs->GetModifiers(KeyCode::Alpha1), 4);
    inputs->currentPressed.insert(KeyCode::LeftShift);
    platform::Input::PressKey(KeyCode::LeftShift);
    EXPECT_EQ(inputs->GetModifiers(KeyCode::B), 4 + 1); // shift's own bit, no caps-lock bit
    platform::GuiEvent::Script({ platform::GuiEventType::KeyDown, KeyCode::A, u'a', false });
    platform::Engine::Step(0.02);
    EXPECT_FALSE(inputs->capslockOn);

    // Typed text: read one character at a time; the index is never reset.
    platform::Input::SetInputString(u"hi");
    platform::Engine::Step(0.02);
    EXPECT_EQ(HostInputs::toAscii(), u"hi");
    EXPECT_EQ(HostInputs::GetStringInput(), u'h');
    EXPECT_EQ(HostInputs::GetStringInput(), u'i');
    EXPECT_EQ(HostInputs::GetStringInput(), 0);
    EXPECT_EQ(HostInputs::currentIndex, 2);
    platform::Engine::Step(0.02);
    EXPECT_EQ(HostInputs::toAscii(), u"");
}

} // namespace
} // namespace hostinput::tests
