// Records whether the pointer is over its object (UI pointer enter and exit). Main thread.
#pragma once

#include "platform/eventsystems/PointerHandlers.h"
#include "platform/scene/ScriptComponent.h"

namespace worldfiles {

class MousePositionOnPointerEvent : public platform::ScriptComponent, public platform::IPointerEnterHandler, public platform::IPointerExitHandler {
    MORVANE_OBJECT_TYPE(MousePositionOnPointerEvent)
    MORVANE_DECLARED_FIELDS(MousePositionOnPointerEvent, mouseOnIt)
public:
    MousePositionOnPointerEvent() = default;
    MousePositionOnPointerEvent(const MousePositionOnPointerEvent&) = default;
    MORVANE_COMPONENT_CLONE(MousePositionOnPointerEvent)
    bool mouseOnIt = false;
    void OnPointerEnter(const lang::Ref<platform::PointerEventData>&) override { mouseOnIt = true; }
    void OnPointerExit(const lang::Ref<platform::PointerEventData>&) override { mouseOnIt = false; }
};

} // namespace worldfiles
