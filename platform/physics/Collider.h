// A collider: the physical shape of a scene object. Its scene object's layer is what physics
// listeners test; isTrigger makes it report trigger notices instead of contacts. The physics
// notices themselves are raised through Physics (tests raise them). Main thread only.
#pragma once

#include "platform/scene/Component.h"

namespace platform {

class Collider : public Component {
    MORVANE_OBJECT_TYPE(Collider)
    MORVANE_DECLARED_FIELDS(Collider, m_isTrigger, m_enabled)
public:
    Collider() = default;

    bool isTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool isTrigger) { m_isTrigger = isTrigger; }
    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }

private:
    bool m_isTrigger = false;
    bool m_enabled = true;
};

} // namespace platform
