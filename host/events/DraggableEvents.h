// The drag forwarder: the pointer event system's drag notifications on its scene object are
// sent as "OnBeginDrag", "OnDrag" and "OnEndDrag" with the pointer event data object as value.
// No start work. Main thread only.
#pragma once

#include "platform/eventsystems/DragHandlers.h"
#include "platform/scene/ScriptComponent.h"

namespace host {

class DraggableEvents final : public platform::ScriptComponent,
                              public platform::IBeginDragHandler,
                              public platform::IDragHandler,
                              public platform::IEndDragHandler {
    MORVANE_OBJECT_TYPE(DraggableEvents)
public:
    void OnBeginDrag(const lang::Ref<platform::PointerEventData>& eventData) override;
    void OnDrag(const lang::Ref<platform::PointerEventData>& eventData) override;
    void OnEndDrag(const lang::Ref<platform::PointerEventData>& eventData) override;
};

} // namespace host
