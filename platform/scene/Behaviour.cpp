/*
 * Implements the enabled switch of a component and the check that combines it with the object's
 * state.
 */
#include "platform/scene/Behaviour.h"

#include "platform/scene/GameObject.h"

namespace platform {

const lang::TypeInfo& Behaviour::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Engine", .name = "Behaviour",
        .baseType = &Component::StaticType() });
    return type;
}

void Behaviour::SetEnabled(bool enabled)
{
    // Setting the same value again does nothing, so OnEnabledChanged runs on real changes only.
    if (enabled == m_enabled || IsDestroyed())
        return;
    m_enabled = enabled;
    OnEnabledChanged();
}

bool Behaviour::isActiveAndEnabled() const
{
    auto owner = gameObject();
    return m_enabled && !IsDestroyed() && owner && owner->activeInHierarchy();
}

} // namespace platform
