// The base of the interactive UI widgets (button, toggle, slider, scrollbar, drop-down, input
// field): a behaviour on a scene object with an interactable flag. Main thread only.
#pragma once

#include "platform/scene/Behaviour.h"

namespace platform {

class Selectable : public Behaviour {
    MORVANE_OBJECT_TYPE(Selectable)
    MORVANE_DECLARED_FIELDS(Selectable, m_interactable)
public:
    bool interactable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }

protected:
    Selectable() = default;

private:
    bool m_interactable = true;
};

} // namespace platform
