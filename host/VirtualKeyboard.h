// The on-screen keyboard component. The native core opens a keyboard (OpenVirtualKeyboard:
// start text and input type "number", "email", "password", "url" or anything else) and may
// hide it (ForceCloseVirtualKeyboard, which keeps it); every frame step hands the text of a
// keyboard whose entry the user confirmed to the native core (SetVirtualKeyboardText) once,
// and forgets it. A cancelled keyboard, or one that lost focus, stays kept and unreported
// until the next open replaces it; a keyboard the native core opens while it takes a text
// stays kept. A text that fails to reach the native core is offered again next frame. Every keyboard opens with autocorrection on and a single
// line; only "password" (exactly) hides the entry. mobileKeys is shared by all instances.
// Main thread only.
#pragma once

#include "lang/String.h"
#include "platform/input/TouchScreenKeyboard.h"
#include "platform/scene/ScriptComponent.h"

namespace host {

class VirtualKeyboard : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(VirtualKeyboard)
public:
    static inline lang::Ref<platform::TouchScreenKeyboard> mobileKeys;

    void Update() override;

    static void OpenVirtualKeyboard(const lang::Ref<lang::String>& text, const lang::Ref<lang::String>& inputType);
    static void ForceCloseVirtualKeyboard(bool withText);
    // NullReferenceException for a null text.
    static void SetVirtualKeyboardText(const lang::Ref<lang::String>& text);

    // The keyboard kind and the hidden-entry flag of an input type (null: the default).
    static platform::TouchScreenKeyboardType KindOf(const lang::String* inputType, bool& secure);

    static void ResetForTests() { mobileKeys = nullptr; }
};

} // namespace host
