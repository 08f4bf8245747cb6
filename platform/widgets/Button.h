// A UI button. Press() is what a click does: the button raises its click event. Main thread.
#pragma once

#include "lang/Ref.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/WidgetEvent.h"

namespace platform {

class Button final : public Selectable {
    MORVANE_OBJECT_TYPE(Button)
    MORVANE_DECLARED_FIELDS(Button, m_onClick)
public:
    using ButtonClickedEvent = WidgetEvent<>;

    const lang::Ref<ButtonClickedEvent>& onClick() const { return m_onClick; }
    void SetOnClick(lang::Ref<ButtonClickedEvent> event) { m_onClick = std::move(event); }

    // A click: raises onClick (nothing when the event object was set to null).
    void Press();

private:
    lang::Ref<ButtonClickedEvent> m_onClick = lang::MakeRef<ButtonClickedEvent>();
};

} // namespace platform
