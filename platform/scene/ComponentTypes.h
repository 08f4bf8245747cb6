// Component types that can be added by their type descriptor (for callers that know the
// type only at run time, such as a generic "add component of this type" operation). A type
// is registered once with Register<T>(); T must be default-constructible. Main thread only.
#pragma once

#include "lang/TypeInfo.h"
#include "platform/scene/Component.h"

#include <functional>

namespace platform {

class ComponentTypes {
public:
    using Factory = std::function<lang::Ref<Component>()>;

    template <class T>
    static void Register()
    {
        static_assert(std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>);
        Register(T::StaticType(), [] { return lang::MakeRef<T>(); });
    }
    static void Register(const lang::TypeInfo& type, Factory factory);
    static bool IsRegistered(const lang::TypeInfo& type);
    // A new, unattached component; ArgumentException for a type that is not registered.
    static lang::Ref<Component> Create(const lang::TypeInfo& type);
};

} // namespace platform
