// The event-trigger component: a list of entries, each an event kind and an event object whose
// listeners run when the event system raises that kind on the component's scene object.
// Raise() is the event system's call (tests use it); every entry of the kind runs, in order.
// Main thread only.
#pragma once

#include "platform/eventsystems/BaseEventData.h"
#include "platform/scene/Behaviour.h"
#include "platform/widgets/WidgetEvent.h"

#include <vector>

namespace platform {

enum class EventTriggerType : int32_t {
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    Drop = 6,
    Scroll = 7,
    UpdateSelected = 8,
    Select = 9,
    Deselect = 10,
    Move = 11,
    InitializePotentialDrag = 12,
    BeginDrag = 13,
    EndDrag = 14,
    Submit = 15,
    Cancel = 16,
};

class EventTrigger final : public Behaviour {
    MORVANE_OBJECT_TYPE(EventTrigger)
    MORVANE_DECLARED_FIELDS(EventTrigger, triggers)
public:
    using TriggerEvent = WidgetEvent<lang::Ref<BaseEventData>>;

    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        lang::Ref<TriggerEvent> callback = lang::MakeRef<TriggerEvent>();
    };

    std::vector<Entry> triggers;

    // Runs the entries of that kind; answers how many there were.
    int32_t Raise(EventTriggerType kind, const lang::Ref<BaseEventData>& eventData) const;
};

} // namespace platform
