// A component that can be switched on and off. A disabled behaviour stays attached but
// gets no per-frame callbacks. isActiveAndEnabled also needs the object active in the
// hierarchy. Main thread only.
#pragma once

#include "platform/scene/Component.h"

namespace platform {

class Behaviour : public Component {
    MORVANE_OBJECT_TYPE(Behaviour)
public:
    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

protected:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other), m_enabled(other.m_enabled) {}

    // The enabled flag changed.
    virtual void OnEnabledChanged() {}

private:
    bool m_enabled = true;
};

} // namespace platform
