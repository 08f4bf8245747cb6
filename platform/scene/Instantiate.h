// Copies of template objects. Instantiate(original) copies the object and its whole
// hierarchy: names ("(Clone)" is appended to the top one's), active flags, layers, tags,
// local transforms and every component that can be copied (Component::Clone; one that
// cannot is left out with a warning). The copy is a root of the active scene at the
// original's world position, rotation and scale, or, with a parent, a child of it with the
// original's local values. Awake and OnEnable of the copies run after the whole copy is
// built; before them, every copied component points its references into the original tree
// at the copy (Component::RemapReferences). A null or destroyed original raises
// ArgumentException. Main thread only.
#pragma once

#include "platform/scene/GameObject.h"

#include <unordered_map>

namespace platform {

lang::Ref<GameObject> Instantiate(const lang::Ref<GameObject>& original, const lang::Ref<Transform>& parent = nullptr);
// The same copy placed at a world position and rotation (also under a parent), keeping the
// original's local scale; the copy's callbacks run once it is placed.
lang::Ref<GameObject> Instantiate(const lang::Ref<GameObject>& original, Vector3 position, Quaternion rotation,
    const lang::Ref<Transform>& parent = nullptr);

namespace detail {
using ComponentCopies = std::unordered_map<const Component*, lang::Ref<Component>>;
struct WorldPose {
    Vector3 position;
    Quaternion rotation;
};
lang::Ref<GameObject> InstantiateTree(const lang::Ref<GameObject>& original, const lang::Ref<Transform>& parent, ComponentCopies& copies,
    const WorldPose* pose = nullptr);
lang::Ref<GameObject> OwnerForInstantiate(const lang::Ref<Component>& original);
} // namespace detail

// Copies the component's object and answers the copy of that component.
template <class T>
    requires std::is_base_of_v<Component, T>
lang::Ref<T> Instantiate(const lang::Ref<T>& original, const lang::Ref<Transform>& parent = nullptr)
{
    detail::ComponentCopies copies;
    auto copy = detail::InstantiateTree(detail::OwnerForInstantiate(original), parent, copies);
    auto it = copies.find(original.get());
    return it == copies.end() ? nullptr : std::dynamic_pointer_cast<T>(it->second);
}

} // namespace platform
