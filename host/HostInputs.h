// The keyboard and mouse component. The native core polls it through the binding table: the
// mouse position mapped into the 2D renderer's coordinates (transformInput), the mouse-button
// edges of the current frame, a named input axis, and the modifier-key bits. It also carries
// the key-event contract with the native core: the virtual-key codes (VK) and the two key
// maps, the modifier bits, the repeat records (KeyState, KeyState2), the names of the
// non-printable characters, the legacy modifier and typed-text helpers, and the caps-lock
// guess made from the GUI's key events. No key event is pushed to the native core: nothing
// registers a keyboard (m_registeredKeyboard stays null), so the modifier bits are 0.
// The three mouse and axis polls are static and work without the component; the modifier
// poll needs Instance (null reference otherwise). Polls allocate nothing and make one platform
// query each; while the projection is not the identity the mapping undoes three matrices, whose
// inverses it keeps (per thread) until the matrix or the screen size changes.
// Main thread only.
#pragma once

#include "host/KeyState.h"
#include "lang/String.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector2.h"
#include "platform/scene/ScriptComponent.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace host {

class HostInputs : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(HostInputs)
    MORVANE_DECLARED_FIELDS(HostInputs, m_registeredKeyboard, keyCharacters, keyCharacters2, controls, listRepeat2, listRepeat, currentPressed,
        capslockOn)
public:
    // Modifier bits (SI_MAC_LOPT and SI_MAC_ROPT only in the legacy modifier test).
    static constexpr int32_t SI_LSHIFT = 1;
    static constexpr int32_t SI_RSHIFT = 2;
    static constexpr int32_t SI_LCTRL = 4;
    static constexpr int32_t SI_RCTRL = 8;
    static constexpr int32_t SI_LALT = 16;
    static constexpr int32_t SI_RALT = 32;
    static constexpr int32_t SI_MAC_LOPT = 64;
    static constexpr int32_t SI_MAC_ROPT = 128;

    static inline lang::Ref<HostInputs> Instance;
    static inline std::vector<platform::KeyCode> allKey;
    static inline std::vector<platform::KeyCode> toRemove;
    static inline int32_t currentIndex = 0;

    lang::Ref<platform::Keyboard> m_registeredKeyboard;
    std::vector<char16_t> keyCharacters;
    std::u16string keyCharacters2;
    std::vector<lang::Ref<platform::KeyControl>> controls;
    std::map<platform::Key, KeyState2> listRepeat2;
    std::map<platform::KeyCode, KeyState> listRepeat;
    std::set<platform::KeyCode> currentPressed;
    bool capslockOn = false;

    void Awake() override;
    void Start() override {}
    void OnGUI() override;

    // Polls of the native core.
    static void GetMousePosition(float& x, float& y);
    static void GetMouseButton(int32_t number, int32_t& down, int32_t& up);
    static void GetAxis(const lang::Ref<lang::String>& axis, float& val);
    static void GetModifiersForMouse(int32_t& mousemodifiers);

    // One update of the newer input system's queued input, now.
    static void InputSystemUpdate();
    // Screen pixels (origin bottom left) to the pixels that the renderer's translation and
    // scale carry onto that point.
    static platform::Vector2 transformInput(platform::Vector2 point);
    // Whether each column lies within 1e-5 of the identity's.
    static bool IsIdentity(const platform::Matrix4x4& m);

    // The key-event contract.
    int32_t GetModifiers2() const;
    static int32_t toVirtualKeyCode(platform::KeyCode key);
    static int32_t toVirtualKeyCode2(platform::Key key);
    static const char16_t* StringForNonPrintable(char16_t c);

    // Legacy helpers.
    static bool AddModifier(platform::KeyCode key, int32_t& modifiers);
    static void RemoveModifier(platform::KeyCode key, int32_t& modifiers);
    int32_t GetModifiers(platform::KeyCode key) const;
    static std::u16string toAscii();
    static char16_t GetStringInput();

    static void ResetForTests();

private:
    static int32_t ModifierBit(platform::KeyCode key);
};

} // namespace host
