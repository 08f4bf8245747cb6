// The seven widget forwarders. At its start step each finds the widget of its kind on its own
// scene object (none: NullReferenceException, and it subscribes to nothing), makes a new empty
// event object with its own handler as the only listener and sets it as the widget's event:
// the widget's former listeners go with the former event object. InputFieldEvents does this
// for the end of editing first, then for the text change. Events raised before the start step
// are not forwarded. Each handler sends its event with the forwarder's scene object as sender:
//   ButtonEvents      "onClick"          no value
//   ToggleEvents      "onValueChanged"   the new state (boolean)
//   SliderEvents      "onValueChanged"   the new value (32-bit float)
//   ScrollbarEvents   "onValueChanged"   the new value (32-bit float)
//   DropdownEvents    "onValueChanged"   the selected index (Int32)
//   InputFieldEvents  "onValueChanged"   the current text; "onEndEdit" the final text
//   ScrollRectEvents  "OnScroll"         the normalised position (a Vector2 struct value)
// A failed send propagates to the widget's event, which logs it; the forwarder stays.
// Main thread only.
#pragma once

#include "platform/math/Vector2.h"
#include "platform/scene/ScriptComponent.h"

#include <string>

namespace host {

class ButtonEvents final : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(ButtonEvents)
public:
    void Start() override;
    void OnClick();
};

class ToggleEvents final : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(ToggleEvents)
public:
    void Start() override;
    void OnValueChanged(bool value);
};

class SliderEvents final : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(SliderEvents)
public:
    void Start() override;
    void OnValueChanged(float value);
};

class ScrollbarEvents final : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(ScrollbarEvents)
public:
    void Start() override;
    void OnValueChanged(float value);
};

class DropdownEvents final : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(DropdownEvents)
public:
    void Start() override;
    void OnValueChanged(int32_t value);
};

class InputFieldEvents final : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(InputFieldEvents)
public:
    void Start() override;
    void OnEndEdit(const std::u16string& text);
    void OnValueChanged(const std::u16string& text);
};

class ScrollRectEvents final : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(ScrollRectEvents)
public:
    void Start() override;
    void OnScroll(platform::Vector2 position);
};

} // namespace host
