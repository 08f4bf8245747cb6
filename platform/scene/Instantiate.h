// Copies of template objects. Instantiate(original) copies the object and its whole
// hierarchy: names ("(Clone)" is appended to the top one's), active flags, layers, tags,
// local transforms and every component that can be copied (Component::Clone; one that
// cannot is left out with a warning). Where the top copy goes:
//   - no parent: a root of the active scene at the original's world position, rotation and
//     scale;
//   - a parent: a child of it with the original's local values, or, with worldPositionStays,
//     at the original's world position, rotation and scale;
//   - at a pose: at the given world position and rotation (under the parent when one is
//     given), the values taken as they are, never normalised.
// A parent that is null or destroyed counts as absent: the copy becomes a root as without one.
// Awake and OnEnable of the copies run after the whole copy is built; before them, every
// copied component points its references into the original tree at the copy
// (Component::RemapReferences). A null or destroyed original raises ArgumentException; a copy
// destroyed by its own callbacks before the copy returns (DestroyImmediate in Awake) raises
// Exception. Main thread only.
#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/GameObject.h"

#include <unordered_map>

namespace platform {

// Where the top copy is placed (see above).
struct InstantiatePlacement {
    enum class Kind { Original, WorldPoseKept, AtPose };
    Kind kind = Kind::Original;
    Vector3 position {};
    Quaternion rotation = Quaternion::Identity();

    static InstantiatePlacement KeepWorldPose(bool worldPositionStays)
    {
        return { worldPositionStays ? Kind::WorldPoseKept : Kind::Original };
    }
    static InstantiatePlacement AtPose(Vector3 position, Quaternion rotation) { return { Kind::AtPose, position, rotation }; }
};

lang::Ref<GameObject> Instantiate(const lang::Ref<GameObject>& original, const lang::Ref<Transform>& parent = nullptr,
    InstantiatePlacement placement = {});
// The same copy placed at a world position and rotation (also under a parent), keeping the
// original's local scale.
lang::Ref<GameObject> Instantiate(const lang::Ref<GameObject>& original, Vector3 position, Quaternion rotation,
    const lang::Ref<Transform>& parent = nullptr);

namespace detail {
using ComponentCopies = std::unordered_map<const Component*, lang::Ref<Component>>;
lang::Ref<GameObject> InstantiateTree(const lang::Ref<GameObject>& original, const lang::Ref<Transform>& parent,
    const InstantiatePlacement& placement, ComponentCopies& copies);
lang::Ref<GameObject> OwnerForInstantiate(const lang::Ref<Component>& original);
[[noreturn]] void ThrowCopyDestroyed();
} // namespace detail

// Copies the component's object and answers the copy of that component.
template <class T>
    requires std::is_base_of_v<Component, T>
lang::Ref<T> Instantiate(const lang::Ref<T>& original, const lang::Ref<Transform>& parent = nullptr,
    InstantiatePlacement placement = {})
{
    detail::ComponentCopies copies;
    auto copy = detail::InstantiateTree(detail::OwnerForInstantiate(original), parent, placement, copies);
    auto it = copies.find(original.get());
    if (it == copies.end())
        return nullptr;
    if (it->second->IsDestroyed())
        detail::ThrowCopyDestroyed();
    return std::dynamic_pointer_cast<T>(it->second);
}

// The same at a world position and rotation.
template <class T>
    requires std::is_base_of_v<Component, T>
lang::Ref<T> Instantiate(const lang::Ref<T>& original, Vector3 position, Quaternion rotation, const lang::Ref<Transform>& parent = nullptr)
{
    return Instantiate(original, parent, InstantiatePlacement::AtPose(position, rotation));
}

} // namespace platform
