// The originals of a copied tree and their copies (objects and components), for the
// components of the copy to point their references at the copy (Component::RemapReferences).
// Main thread only.
#pragma once

#include "platform/scene/EngineObject.h"

#include <unordered_map>
#include <vector>

namespace platform {

class ReferenceMap {
public:
    void Add(const EngineObject* original, lang::Ref<EngineObject> copy) { m_copies[original] = std::move(copy); }

    // The copy of `original` when it belongs to the copied tree, else `original` itself.
    template <class T>
    lang::Ref<T> Map(const lang::Ref<T>& original) const
    {
        if (!original)
            return original;
        auto it = m_copies.find(original.get());
        if (it == m_copies.end())
            return original;
        auto typed = std::dynamic_pointer_cast<T>(it->second);
        return typed ? typed : original;
    }
    template <class T>
    void MapInPlace(lang::Ref<T>& reference) const { reference = Map(reference); }
    template <class T>
    void MapInPlace(std::vector<lang::Ref<T>>& references) const
    {
        for (auto& r : references)
            r = Map(r);
    }

private:
    std::unordered_map<const EngineObject*, lang::Ref<EngineObject>> m_copies;
};

} // namespace platform
