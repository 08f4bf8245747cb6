// Delivery of the pointer event system's drag notifications to a target scene object: every
// live component of the target that implements the matching handler is called, in component
// order. A handler that fails is logged as an exception and the next still runs. The drag
// calls also keep the event data's dragging flag and drag target as a pointer module would.
// Answers how many handlers were called. Main thread only.
#pragma once

#include "lang/Ref.h"
#include "platform/scene/Forward.h"

#include <cstdint>

namespace platform {

class PointerEventData;

class ExecuteEvents {
public:
    static int32_t BeginDrag(const lang::Ref<GameObject>& target, const lang::Ref<PointerEventData>& eventData);
    static int32_t Drag(const lang::Ref<GameObject>& target, const lang::Ref<PointerEventData>& eventData);
    static int32_t EndDrag(const lang::Ref<GameObject>& target, const lang::Ref<PointerEventData>& eventData);
    static int32_t PointerEnter(const lang::Ref<GameObject>& target, const lang::Ref<PointerEventData>& eventData);
    static int32_t PointerExit(const lang::Ref<GameObject>& target, const lang::Ref<PointerEventData>& eventData);
};

} // namespace platform
