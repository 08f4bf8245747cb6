// A UI drop-down: a list of option texts and the selected index; selecting another index raises
// the value-change event with it. Main thread.
#pragma once

#include "platform/widgets/Selectable.h"
#include "platform/widgets/WidgetEvent.h"

#include <string>
#include <vector>

namespace platform {

class Dropdown final : public Selectable {
    MORVANE_OBJECT_TYPE(Dropdown)
    MORVANE_DECLARED_FIELDS(Dropdown, options, m_value, m_onValueChanged)
public:
    using DropdownEvent = WidgetEvent<int32_t>;

    std::vector<std::u16string> options;

    int32_t value() const { return m_value; }
    void SetValue(int32_t value);

    const lang::Ref<DropdownEvent>& onValueChanged() const { return m_onValueChanged; }
    void SetOnValueChanged(lang::Ref<DropdownEvent> event) { m_onValueChanged = std::move(event); }

private:
    int32_t m_value = 0;
    lang::Ref<DropdownEvent> m_onValueChanged = lang::MakeRef<DropdownEvent>();
};

} // namespace platform
