// The behaviours of one kind that have joined scene objects, listed by the behaviours
// themselves as they are attached (a template's behaviours never join: they can never be
// active). A per-frame pass over one kind asks it first, so that a scene without one such
// behaviour on an active object costs nothing however many objects it holds. Destroyed
// entries are dropped as the list is read. Main thread only.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <vector>

namespace platform {

class BehaviourList {
public:
    // Call from the behaviour's OnAttached.
    void Add(const Behaviour& behaviour)
    {
        const GameObject* owner = behaviour.OwnerIfAlive();
        if (owner && !owner->isTemplate())
            m_entries.push_back(std::static_pointer_cast<Behaviour>(std::const_pointer_cast<lang::Object>(behaviour.shared_from_this())));
    }

    // Whether one listed behaviour is enabled on an object active in the hierarchy.
    bool AnyActiveAndEnabled()
    {
        bool any = false;
        std::erase_if(m_entries, [&](const lang::WeakRef<Behaviour>& weak) {
            const auto behaviour = weak.lock();
            if (!behaviour || behaviour->IsDestroyed())
                return true;
            if (!any && behaviour->isActiveAndEnabled())
                any = true;
            return false;
        });
        return any;
    }

    size_t size() const { return m_entries.size(); }

private:
    std::vector<lang::WeakRef<Behaviour>> m_entries;
};

} // namespace platform
