// Descriptors of the language's primitive types and TypeOf<T>, which finds the descriptor of
// any type that can be boxed: primitives here, classes and value types through their
// StaticType(), enumerations through an ADL function `TypeOfEnum(E*)` declared beside them.
#pragma once

#include "lang/Object.h"

#include <concepts>
#include <cstdint>
#include <type_traits>

namespace lang {

const TypeInfo& PrimitiveType(const char* simpleName);

template <class T>
concept HasStaticType = requires { { T::StaticType() } -> std::same_as<const TypeInfo&>; };

template <class T>
const TypeInfo& TypeOf()
{
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<U, bool>) return PrimitiveType("Boolean");
    else if constexpr (std::is_same_v<U, int8_t>) return PrimitiveType("SByte");
    else if constexpr (std::is_same_v<U, uint8_t>) return PrimitiveType("Byte");
    else if constexpr (std::is_same_v<U, int16_t>) return PrimitiveType("Int16");
    else if constexpr (std::is_same_v<U, uint16_t>) return PrimitiveType("UInt16");
    else if constexpr (std::is_same_v<U, int32_t>) return PrimitiveType("Int32");
    else if constexpr (std::is_same_v<U, uint32_t>) return PrimitiveType("UInt32");
    else if constexpr (std::is_same_v<U, int64_t>) return PrimitiveType("Int64");
    else if constexpr (std::is_same_v<U, uint64_t>) return PrimitiveType("UInt64");
    else if constexpr (std::is_same_v<U, char16_t>) return PrimitiveType("Char");
    else if constexpr (std::is_same_v<U, float>) return PrimitiveType("Single");
    else if constexpr (std::is_same_v<U, double>) return PrimitiveType("Double");
    else if constexpr (std::is_same_v<U, intptr_t> && !std::is_same_v<intptr_t, int64_t>) return PrimitiveType("IntPtr");
    else if constexpr (HasStaticType<U>) return U::StaticType();
    else if constexpr (std::is_enum_v<U>) return TypeOfEnum(static_cast<U*>(nullptr));
    else static_assert(sizeof(U) == 0, "type has no descriptor");
}

// Defines an enumeration's descriptor from its members.
const TypeInfo& DefineEnumType(std::string ns, std::string name, std::vector<EnumMember> members,
                               const TypeInfo* declaringType = nullptr);

} // namespace lang
