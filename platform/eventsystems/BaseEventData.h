// The event data the event system hands to its handlers, and the pointer form of it: where
// the pointer is and how far it moved, which pointer and button, and the scene object the
// press or drag started on. Plain objects, made per gesture. Main thread.
#pragma once

#include "lang/Object.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Forward.h"

namespace platform {

class BaseEventData : public lang::Object {
    MORVANE_OBJECT_TYPE(BaseEventData)
public:
    bool used() const { return m_used; }
    void Use() { m_used = true; }

private:
    bool m_used = false;
};

class PointerEventData final : public BaseEventData {
    MORVANE_OBJECT_TYPE(PointerEventData)
public:
    enum class InputButton : int32_t { Left = 0, Right = 1, Middle = 2 };

    int32_t pointerId = -1;
    InputButton button = InputButton::Left;
    Vector2 position {};
    Vector2 delta {};
    Vector2 pressPosition {};
    bool dragging = false;
    lang::WeakRef<GameObject> pointerDrag;
};

} // namespace platform
