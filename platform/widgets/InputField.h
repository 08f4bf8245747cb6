// A UI input field: its text, whose changes raise the value-change event with the current text,
// and the end of editing, which raises the end-edit event with the final text. Main thread.
#pragma once

#include "platform/widgets/Selectable.h"
#include "platform/widgets/WidgetEvent.h"

#include <string>

namespace platform {

class InputField final : public Selectable {
    MORVANE_OBJECT_TYPE(InputField)
    MORVANE_DECLARED_FIELDS(InputField, m_text, m_onValueChanged, m_onEndEdit)
public:
    using OnChangeEvent = WidgetEvent<std::u16string>;
    using SubmitEvent = WidgetEvent<std::u16string>;

    const std::u16string& text() const { return m_text; }
    // Typing: a text that differs raises onValueChanged.
    void SetText(std::u16string text);
    // Editing ends (focus leaves or the user submits): raises onEndEdit.
    void EndEdit();

    const lang::Ref<OnChangeEvent>& onValueChanged() const { return m_onValueChanged; }
    void SetOnValueChanged(lang::Ref<OnChangeEvent> event) { m_onValueChanged = std::move(event); }
    const lang::Ref<SubmitEvent>& onEndEdit() const { return m_onEndEdit; }
    void SetOnEndEdit(lang::Ref<SubmitEvent> event) { m_onEndEdit = std::move(event); }

private:
    std::u16string m_text;
    lang::Ref<OnChangeEvent> m_onValueChanged = lang::MakeRef<OnChangeEvent>();
    lang::Ref<SubmitEvent> m_onEndEdit = lang::MakeRef<SubmitEvent>();
};

} // namespace platform
