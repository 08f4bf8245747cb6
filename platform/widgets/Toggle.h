// A UI toggle: an on/off state whose changes raise the value-change event with the new state.
// Setting the state it already has raises nothing. Main thread.
#pragma once

#include "platform/widgets/Selectable.h"
#include "platform/widgets/WidgetEvent.h"

namespace platform {

class Toggle final : public Selectable {
    MORVANE_OBJECT_TYPE(Toggle)
    MORVANE_DECLARED_FIELDS(Toggle, m_isOn, m_onValueChanged)
public:
    using ToggleEvent = WidgetEvent<bool>;

    bool isOn() const { return m_isOn; }
    void SetIsOn(bool isOn);

    const lang::Ref<ToggleEvent>& onValueChanged() const { return m_onValueChanged; }
    void SetOnValueChanged(lang::Ref<ToggleEvent> event) { m_onValueChanged = std::move(event); }

private:
    bool m_isOn = false;
    lang::Ref<ToggleEvent> m_onValueChanged = lang::MakeRef<ToggleEvent>();
};

} // namespace platform
