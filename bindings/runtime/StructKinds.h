// How a C++ value type crosses the binding table: the nine small fixed-layout value types
// cross by pointer in and by value out (full structs); every other value type with a
// descriptor crosses as a struct handle of its own struct store. Compile-time only.
#pragma once

#include "lang/Object.h"
#include "lang/Primitives.h"

#include <type_traits>

namespace bindings {

// Specialised (true) for the nine full structs, in FullStructs.h.
template <class T>
struct IsFullStructType : std::false_type {};

template <class T>
concept ObjectType = std::is_base_of_v<lang::Object, T>;

template <class T>
concept FullStructType = IsFullStructType<T>::value;

template <class T>
concept ManagedStructType = std::is_class_v<T> && !ObjectType<T> && !FullStructType<T> && lang::HasStaticType<T>
    && std::is_trivially_copyable_v<T>;

// Primitives other than boolean and character, which have crossing rules of their own.
template <class T>
concept PlainPrimitive = std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char16_t>;

template <class T>
concept EnumType = std::is_enum_v<T>;

} // namespace bindings
