// Checked conversions between references. Host code never dereferences a reference that
// may be null: deref raises a NullReferenceException instead, and cast an InvalidCastException.
#pragma once

#include "lang/Exception.h"

#include <type_traits>
#include <typeinfo>

namespace lang {

// Null stays null; an object of another type raises InvalidCastException.
template <class T, class U>
Ref<T> cast(const Ref<U>& ref)
{
    if (!ref)
        return nullptr;
    if constexpr (std::is_final_v<T>) {
        // An exact type test is enough for a final type, and much cheaper.
        if (typeid(*ref) == typeid(T))
            return std::static_pointer_cast<T>(ref);
    } else if (auto result = std::dynamic_pointer_cast<T>(ref)) {
        return result;
    }
    Throw<InvalidCastException>();
}

// Null, or an object of another type, gives null.
template <class T, class U>
Ref<T> TryCast(const Ref<U>& ref)
{
    return std::dynamic_pointer_cast<T>(ref);
}

// A reference that cannot be null; a null raises NullReferenceException.
template <class T>
T& deref(const Ref<T>& ref)
{
    if (!ref)
        Throw<NullReferenceException>();
    return *ref;
}

template <class T>
T& deref(T* ptr)
{
    if (!ptr)
        Throw<NullReferenceException>();
    return *ptr;
}

} // namespace lang
