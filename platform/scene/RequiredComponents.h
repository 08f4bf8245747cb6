// Components a component type requires on its object. A type declares them in its public
// part, for instance `using RequiredComponents = platform::Requires<MeshFilter, MeshRenderer>;`;
// adding a component of that type (GameObject::AddComponent<T>, or by type through
// ComponentTypes) first adds, in the order given, each required component the object lacks
// (one of that type or of a derived type counts). Copies (Instantiate) and components attached
// with AddComponentInstance get none: a copy carries the copies of the original's. Main thread only.
#pragma once

#include "platform/scene/GameObject.h"

namespace platform {

template <class... Required>
struct Requires {
    static void AddMissing(GameObject& object)
    {
        (AddOne<Required>(object), ...);
    }

private:
    template <class R>
    static void AddOne(GameObject& object)
    {
        if (!object.GetComponent<R>())
            object.AddComponent<R>();
    }
};

} // namespace platform
