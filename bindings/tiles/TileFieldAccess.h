// Field entries as operations: Field<&C::member>::Get reads one field of the receiver and
// Field<&C::member>::Set writes it, with nothing else done. Objects cross as they are held (no
// copy); texts held as UTF-16 text cross as string objects: a read makes a string of the text
// (an equal string already held keeps its handle), a write takes the string's text, and a
// field that may be absent reads as null and takes null as absent. A text field that cannot be
// absent takes null as the empty text. Main thread (the fields belong to scene components and
// records).
#pragma once

#include "lang/String.h"

#include <optional>
#include <string>

namespace bindings::tiles {

template <class T>
struct FieldCrossing {
    using Crossed = T;
    static T Out(const T& value) { return value; }
    static T In(T value) { return value; }
};

template <>
struct FieldCrossing<std::u16string> {
    using Crossed = lang::Ref<lang::String>;
    static Crossed Out(const std::u16string& value) { return lang::String::FromUtf16(value); }
    static std::u16string In(const Crossed& value) { return value ? value->Units() : std::u16string(); }
};

template <>
struct FieldCrossing<std::optional<std::u16string>> {
    using Crossed = lang::Ref<lang::String>;
    static Crossed Out(const std::optional<std::u16string>& value) { return value ? lang::String::FromUtf16(*value) : nullptr; }
    static std::optional<std::u16string> In(const Crossed& value)
    {
        return value ? std::optional<std::u16string>(value->Units()) : std::nullopt;
    }
};

// The text of a string argument for an operation that takes a text; null gives the empty text.
inline std::u16string TextOf(const lang::Ref<lang::String>& value) { return FieldCrossing<std::u16string>::In(value); }

template <auto Member>
struct Field;

template <class C, class T, T C::*Member>
struct Field<Member> {
    using Crossed = typename FieldCrossing<T>::Crossed;
    static Crossed Get(C& self) { return FieldCrossing<T>::Out(self.*Member); }
    static void Set(C& self, Crossed value) { self.*Member = FieldCrossing<T>::In(std::move(value)); }
};

// A class-wide field: no receiver.
template <auto Member>
struct StaticField;

template <class T, T* Member>
struct StaticField<Member> {
    static T Get() { return *Member; }
    static void Set(T value) { *Member = value; }
};

} // namespace bindings::tiles
