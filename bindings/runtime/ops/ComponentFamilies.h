// The platform engine's generic operations that the binding table offers once per component
// type T (tiles, decals, the following camera...), each family one template over T: copy a
// template component's object (plain, at a pose, under a parent, keeping the world pose or
// not), find the first loaded component of T, get a component of T on a component's object,
// in it or its active descendants, or on a scene object, and add one to a scene object. A
// module instantiates a family per type and provides the entries (Provide.h); the entries of a
// family share one C function type.
//
// Order of checks: the wrapper looks the handles up in argument order; then the parent is tested
// to be a transform, then the template to be a T (null passes both), and only then are the pose
// values read from the native core's addresses, so that a null address is refused as a null
// reference without being read. A null template is the platform's argument failure, a parent
// that is null or destroyed counts as absent (Instantiate.h). A receiver that names nothing is a
// null reference before its class is tested (the wrapper's instance form). Searches find
// components whose class is T or derives from it; the search of descendants leaves inactive
// objects out. Adding goes through the types registered for adding by type (ComponentTypes), so
// the components T requires come first; a type that is not registered is an argument failure.
// Main thread (they touch the scene).
#pragma once

#include "bindings/runtime/Crossing.h"
#include "bindings/runtime/FullStructs.h"
#include "lang/Cast.h"
#include "platform/scene/FindObjects.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Instantiate.h"

namespace bindings {

namespace ops {

// A full-struct argument that the operation reads when its checks have passed: the native
// core's address, never written. Reading a null address is a null reference.
template <FullStructType T>
struct ReadLater {
    const T* address;
    T Read() const { return lang::deref(address); }
};

} // namespace ops

template <FullStructType T>
struct Arg<ops::ReadLater<T>> {
    using Native = const T*;
    Arg(Native p, ReadFailure&) : m_value { p } {}
    ops::ReadLater<T> Get() { return m_value; }
    void Commit() {}
    static void ZeroOnFailure(Native) noexcept {}
    ops::ReadLater<T> m_value;
};

namespace ops {

namespace detail {

// The template as a T (null stays null), after the parent's test.
template <class T>
lang::Ref<T> TemplateOf(const lang::Ref<lang::Object>& original)
{
    return lang::cast<T>(original);
}

inline lang::Ref<platform::Transform> ParentOf(const lang::Ref<lang::Object>& parent)
{
    return lang::cast<platform::Transform>(parent);
}

} // namespace detail

using lang::Ref;
using platform::InstantiatePlacement;
using platform::Quaternion;
using platform::Vector3;

// instantiate (template)
template <class T>
struct InstantiateFamily {
    static Ref<T> Run(const Ref<lang::Object>& original) { return platform::Instantiate(detail::TemplateOf<T>(original)); }
};

// instantiate at a pose (template, position, rotation)
template <class T>
struct InstantiateAtPoseFamily {
    static Ref<T> Run(const Ref<lang::Object>& original, ReadLater<Vector3> position, ReadLater<Quaternion> rotation)
    {
        Ref<T> from = detail::TemplateOf<T>(original);
        Vector3 p = position.Read();
        Quaternion r = rotation.Read();
        return platform::Instantiate(from, p, r);
    }
};

// instantiate at a pose under a parent (template, position, rotation, parent)
template <class T>
struct InstantiateAtPoseUnderParentFamily {
    static Ref<T> Run(const Ref<lang::Object>& original, ReadLater<Vector3> position, ReadLater<Quaternion> rotation,
        const Ref<lang::Object>& parent)
    {
        Ref<platform::Transform> under = detail::ParentOf(parent);
        Ref<T> from = detail::TemplateOf<T>(original);
        Vector3 p = position.Read();
        Quaternion r = rotation.Read();
        return platform::Instantiate(from, p, r, under);
    }
};

// instantiate under a parent (template, parent): the world pose is not kept
template <class T>
struct InstantiateUnderParentFamily {
    static Ref<T> Run(const Ref<lang::Object>& original, const Ref<lang::Object>& parent)
    {
        Ref<platform::Transform> under = detail::ParentOf(parent);
        return platform::Instantiate(detail::TemplateOf<T>(original), under, InstantiatePlacement::KeepWorldPose(false));
    }
};

// instantiate under a parent, world pose kept or not (template, parent, worldPositionStays)
template <class T>
struct InstantiateUnderParentKeepingPoseFamily {
    static Ref<T> Run(const Ref<lang::Object>& original, const Ref<lang::Object>& parent, bool worldPositionStays)
    {
        Ref<platform::Transform> under = detail::ParentOf(parent);
        return platform::Instantiate(detail::TemplateOf<T>(original), under, InstantiatePlacement::KeepWorldPose(worldPositionStays));
    }
};

// find first: active objects only
template <class T>
struct FindFirstFamily {
    static Ref<T> Run() { return platform::FindObjectOfType<T>(false); }
};

// find first, inactive included or not (includeInactive)
template <class T>
struct FindFirstIncludingInactiveFamily {
    static Ref<T> Run(bool includeInactive) { return platform::FindObjectOfType<T>(includeInactive); }
};

// get component of a component's object
template <class T>
struct GetComponentOfComponentFamily {
    static Ref<T> Run(platform::Component& self) { return self.GetComponent<T>(); }
};

// get component in a component's object or its active descendants
template <class T>
struct GetComponentInChildrenFamily {
    static Ref<T> Run(platform::Component& self)
    {
        auto owner = self.gameObject();
        return owner ? owner->GetComponentInChildren<T>(false) : nullptr;
    }
};

// get component of a scene object
template <class T>
struct GetComponentOfObjectFamily {
    static Ref<T> Run(platform::GameObject& self) { return self.GetComponent<T>(); }
};

// add component to a scene object: always a new one; a result not of the type reads as none
template <class T>
struct AddComponentFamily {
    static Ref<T> Run(platform::GameObject& self) { return lang::TryCast<T>(self.AddComponent(T::StaticType())); }
};

} // namespace ops

} // namespace bindings
