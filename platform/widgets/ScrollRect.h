// A UI scroll view: its normalised scroll position (0..1 on each axis); a change raises the
// value-change event with the new position. Not a selectable. Main thread.
#pragma once

#include "platform/math/Vector2.h"
#include "platform/scene/Behaviour.h"
#include "platform/widgets/WidgetEvent.h"

namespace platform {

class ScrollRect final : public Behaviour {
    MORVANE_OBJECT_TYPE(ScrollRect)
    MORVANE_DECLARED_FIELDS(ScrollRect, m_position, m_onValueChanged)
public:
    using ScrollRectEvent = WidgetEvent<Vector2>;

    Vector2 normalizedPosition() const { return m_position; }
    void SetNormalizedPosition(Vector2 position);

    const lang::Ref<ScrollRectEvent>& onValueChanged() const { return m_onValueChanged; }
    void SetOnValueChanged(lang::Ref<ScrollRectEvent> event) { m_onValueChanged = std::move(event); }

private:
    Vector2 m_position {};
    lang::Ref<ScrollRectEvent> m_onValueChanged = lang::MakeRef<ScrollRectEvent>();
};

} // namespace platform
