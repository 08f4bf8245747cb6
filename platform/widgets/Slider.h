// A UI slider: a value between minValue and maxValue (0 and 1 unless set); a change of the
// value, clamped to the range, raises the value-change event with the new value. Main thread.
#pragma once

#include "platform/widgets/Selectable.h"
#include "platform/widgets/WidgetEvent.h"

namespace platform {

class Slider final : public Selectable {
    MORVANE_OBJECT_TYPE(Slider)
    MORVANE_DECLARED_FIELDS(Slider, m_value, m_minValue, m_maxValue, m_onValueChanged)
public:
    using SliderEvent = WidgetEvent<float>;

    float value() const { return m_value; }
    void SetValue(float value);
    float minValue() const { return m_minValue; }
    float maxValue() const { return m_maxValue; }
    void SetRange(float minValue, float maxValue);

    const lang::Ref<SliderEvent>& onValueChanged() const { return m_onValueChanged; }
    void SetOnValueChanged(lang::Ref<SliderEvent> event) { m_onValueChanged = std::move(event); }

private:
    float m_value = 0.0f;
    float m_minValue = 0.0f;
    float m_maxValue = 1.0f;
    lang::Ref<SliderEvent> m_onValueChanged = lang::MakeRef<SliderEvent>();
};

} // namespace platform
