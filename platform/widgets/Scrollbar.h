// A UI scrollbar: a handle position from 0 to 1; a change raises the value-change event with
// the new position. Main thread.
#pragma once

#include "platform/widgets/Selectable.h"
#include "platform/widgets/WidgetEvent.h"

namespace platform {

class Scrollbar final : public Selectable {
    MORVANE_OBJECT_TYPE(Scrollbar)
    MORVANE_DECLARED_FIELDS(Scrollbar, m_value, m_onValueChanged)
public:
    using ScrollEvent = WidgetEvent<float>;

    float value() const { return m_value; }
    // Clamped to 0..1.
    void SetValue(float value);

    const lang::Ref<ScrollEvent>& onValueChanged() const { return m_onValueChanged; }
    void SetOnValueChanged(lang::Ref<ScrollEvent> event) { m_onValueChanged = std::move(event); }

private:
    float m_value = 0.0f;
    lang::Ref<ScrollEvent> m_onValueChanged = lang::MakeRef<ScrollEvent>();
};

} // namespace platform
