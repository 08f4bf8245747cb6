// The newer input system of the stand-in: its keyboard device (absent unless a test connects
// one), the keyboard's key controls (pressed state and scan code, set by tests), and the
// forced update that processes queued input at once, counted so tests see each one.
// Main thread only.
#pragma once

#include "lang/Object.h"
#include "platform/input/KeyCode.h"

#include <cstdint>
#include <map>

namespace platform {

// One key of the keyboard device.
class KeyControl final : public lang::Object {
    MORVANE_OBJECT_TYPE(KeyControl)
public:
    KeyControl(Key key, int32_t scanCode) : m_key(key), m_scanCode(scanCode) {}

    Key keyCode() const { return m_key; }
    int32_t scanCode() const { return m_scanCode; }
    bool isPressed() const { return m_pressed; }
    void SetPressed(bool pressed) { m_pressed = pressed; }

private:
    Key m_key;
    int32_t m_scanCode;
    bool m_pressed = false;
};

class Keyboard final : public lang::Object {
    MORVANE_OBJECT_TYPE(Keyboard)
public:
    // The connected keyboard, or null.
    static lang::Ref<Keyboard> current() { return s_current; }
    static void SetCurrent(lang::Ref<Keyboard> keyboard) { s_current = std::move(keyboard); }

    // The control of a key, made on first use (its scan code is the key's number).
    lang::Ref<KeyControl> Control(Key key);

private:
    std::map<Key, lang::Ref<KeyControl>> m_controls;
    static inline lang::Ref<Keyboard> s_current;
};

class InputSystem {
public:
    static void Update() { ++s_updates; }
    static int64_t UpdateCount() { return s_updates; }

    static void ResetForTests()
    {
        s_updates = 0;
        Keyboard::SetCurrent(nullptr);
    }

private:
    static inline int64_t s_updates = 0;
};

} // namespace platform
