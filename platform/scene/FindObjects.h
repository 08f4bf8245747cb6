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
