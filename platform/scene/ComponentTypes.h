// Component types that can be added by their type descriptor (for callers that know the
// type only at run time, such as a generic "add component of this type" operation). A type
// is registered once with Register<T>(); T must be default-constructible. Register<T> also
// records the components T requires (RequiredComponents.h), which adding by type puts on the
// object first. Main thread only.
#pragma once

#include "lang/TypeInfo.h"
#include "platform/scene/Component.h"

#include <functional>

namespace platform {

class ComponentTypes {
public:
    using Factory = std::function<lang::Ref<Component>()>;
    // Adds to an object the components a type requires that it lacks.
    using AddRequired = std::function<void(GameObject&)>;

    template <class T>
    static void Register()
    {
        static_assert(std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>);
        AddRequired required;
        if constexpr (requires { typename T::RequiredComponents; })
            required = [](GameObject& object) { T::RequiredComponents::AddMissing(object); };
        Register(T::StaticType(), [] { return lang::MakeRef<T>(); }, std::move(required));
    }
    static void Register(const lang::TypeInfo& type, Factory factory, AddRequired required = {});
    static bool IsRegistered(const lang::TypeInfo& type);
    // A new, unattached component; ArgumentException for a type that is not registered.
    static lang::Ref<Component> Create(const lang::TypeInfo& type);
    // Puts on the object the components the registered type requires and it lacks.
    static void AddRequiredComponents(const lang::TypeInfo& type, GameObject& object);
};

} // namespace platform
