// The on-screen keyboard of the stand-in. Open shows one with its start text, its kind and
// its options and answers it; tests play the user on it (type a text, confirm, cancel, lose
// focus). Every opened keyboard is recorded, in order. Hiding one (SetActive(false)) keeps
// its status and text. Main thread only.
#pragma once

#include "lang/Object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Keyboard kinds, numbered as the engine numbers them.
enum class TouchScreenKeyboardType : int32_t {
    Default = 0,
    ASCIICapable = 1,
    NumbersAndPunctuation = 2,
    URL = 3,
    NumberPad = 4,
    PhonePad = 5,
    NamePhonePad = 6,
    EmailAddress = 7,
    Social = 9,
    Search = 10,
    DecimalPad = 11,
};

class TouchScreenKeyboard final : public lang::Object {
    MORVANE_OBJECT_TYPE(TouchScreenKeyboard)
public:
    enum class Status : int32_t { Visible = 0, Done = 1, Canceled = 2, LostFocus = 3 };

    static lang::Ref<TouchScreenKeyboard> Open(std::u16string text, TouchScreenKeyboardType type, bool autocorrection,
        bool multiline, bool secure);

    const std::u16string& text() const { return m_text; }
    Status status() const { return m_status; }
    bool active() const { return m_active; }
    void SetActive(bool active) { m_active = active; }
    TouchScreenKeyboardType type() const { return m_type; }
    bool autocorrection() const { return m_autocorrection; }
    bool multiline() const { return m_multiline; }
    bool secure() const { return m_secure; }

    // The user.
    void Type(std::u16string text) { m_text = std::move(text); }
    void Confirm() { Finish(Status::Done); }
    void Cancel() { Finish(Status::Canceled); }
    void LoseFocus() { Finish(Status::LostFocus); }

    static const std::vector<lang::Ref<TouchScreenKeyboard>>& Opened() { return s_opened; }
    static void ResetForTests() { s_opened.clear(); }

    TouchScreenKeyboard(std::u16string text, TouchScreenKeyboardType type, bool autocorrection, bool multiline, bool secure)
        : m_text(std::move(text)), m_type(type), m_autocorrection(autocorrection), m_multiline(multiline), m_secure(secure)
    {
    }

private:
    void Finish(Status status)
    {
        m_status = status;
        m_active = false;
    }

    std::u16string m_text;
    TouchScreenKeyboardType m_type;
    bool m_autocorrection;
    bool m_multiline;
    bool m_secure;
    Status m_status = Status::Visible;
    bool m_active = true;
    static inline std::vector<lang::Ref<TouchScreenKeyboard>> s_opened;
};

} // namespace platform
