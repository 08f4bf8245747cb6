// Searches of the loaded scenes for components of a type: every match, or the first, in
// hierarchy order (active scene first, then the kept objects). Components of inactive
// objects count only with includeInactive; destroyed ones never. Main thread only.
#pragma once

#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

#include <vector>

namespace platform {

template <class T>
std::vector<lang::Ref<T>> FindObjectsOfType(bool includeInactive = false)
{
    std::vector<lang::Ref<T>> out;
    for (const auto& root : SceneManager::AllRootObjects())
        for (const auto& go : root->Hierarchy())
            if (includeInactive || go->activeInHierarchy())
                for (auto& c : go->template GetComponents<T>())
                    out.push_back(std::move(c));
    return out;
}

// Calls visit(object) for every object active in the hierarchy, in hierarchy order (active
// scene first, then the kept objects), without entering the subtree of an inactive object:
// the walk costs what the active objects cost, not what the scenes hold. `visit` must not
// change the hierarchy.
template <class Visit>
void ForEachActiveObject(Visit&& visit)
{
    const auto walk = [&](const auto& self, const lang::Ref<GameObject>& object) -> void {
        visit(object);
        // Below an active object, a child is active in the hierarchy exactly when it is
        // active itself.
        for (const auto& child : object->TransformRef().Children())
            if (auto childObject = child->gameObject();
                childObject && childObject->activeSelf() && !childObject->IsDestroyed() && !childObject->isTemplate())
                self(self, childObject);
    };
    for (const auto& root : SceneManager::AllRootObjects())
        if (root->activeInHierarchy())
            walk(walk, root);
}

template <class T>
lang::Ref<T> FindObjectOfType(bool includeInactive = false)
{
    for (const auto& root : SceneManager::AllRootObjects())
        for (const auto& go : root->Hierarchy())
            if (includeInactive || go->activeInHierarchy())
                if (auto c = go->template GetComponent<T>())
                    return c;
    return nullptr;
}

} // namespace platform
