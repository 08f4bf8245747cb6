// The crossing kinds of the binding table as caster traits: for each kind of operation
// parameter, its native form, how it is read (which may fail: the wrapper's failure path
// takes over), what is written back after a successful call, and what an output gets after a
// failure. A read failure the caster detects itself (a null instance, a wrong type, a null
// pointer) is recorded in the call's ReadFailure instead of thrown; once one is recorded, the
// later arguments are not read. Result<R> turns a result into its native form and never fails, except that a full
// store answers handle 0 with its own error line.
//
// Parameter forms an operation may declare:
//   Ref<T> / const Ref<T>&   object handle, null allowed, wrong type is an invalid cast
//   T& (T an object type)    instance: null is a null reference
//   T (struct-store type)    struct handle, 0 gives the zero value
//   T& (struct-store type)   instance: a copy, written back under its handle after success
//   const T& (struct)        instance of a getter: a copy (struct store) or read through the pointer
//   T (full struct)          pointer to the native copy, read
//   T& (full struct)         pointer to the native copy, changed in place (instance or by reference)
//   enums, primitives        by value; bool as a 32-bit word, char16_t as one byte
//   Out<T>, InOut<T>         pointer to a native variable (output / by reference)
// Threads: any; the stores guard themselves.
#pragma once

#include "bindings/runtime/ObjectStore.h"
#include "bindings/runtime/StructKinds.h"
#include "bindings/runtime/StructStore.h"
#include "lang/Cast.h"

#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace bindings {

// An output parameter: the operation assigns `value`.
template <class T>
struct Out {
    T& value;
};

// A by-reference parameter: the operation reads and may change `value`.
template <class T>
struct InOut {
    T& value;
};

template <class T>
struct Arg;

// The failure an argument read detected; its exception object is made on the failure path.
struct ReadFailure {
    enum class Kind : uint8_t { None, NullReference, InvalidCast };
    Kind kind = Kind::None;
    explicit operator bool() const noexcept { return kind != Kind::None; }
    template <class E>
    void Set() noexcept
    {
        static_assert(std::is_same_v<E, lang::NullReferenceException> || std::is_same_v<E, lang::InvalidCastException>);
        kind = std::is_same_v<E, lang::NullReferenceException> ? Kind::NullReference : Kind::InvalidCast;
    }
    lang::Ref<lang::Exception> MakeException() const
    {
        if (kind == Kind::NullReference)
            return lang::MakeRef<lang::NullReferenceException>();
        return lang::MakeRef<lang::InvalidCastException>();
    }
};

// The object as a T, or null when it is another type.
template <ObjectType T>
T* AsType(lang::Object* obj)
{
    if constexpr (std::is_same_v<T, lang::Object>)
        return obj;
    else if constexpr (std::is_final_v<T>) { // an exact type test is enough, and cheaper
        const std::type_info& type = typeid(*obj);
        if (&type == &typeid(T)) [[likely]]
            return static_cast<T*>(obj);
        return type == typeid(T) ? static_cast<T*>(obj) : nullptr;
    }
    else
        return dynamic_cast<T*>(obj);
}

// The object as a T without another reference count step; null stays null, another type is
// an invalid cast.
template <ObjectType T>
lang::Ref<T> CastObject(lang::Ref<lang::Object>&& obj, ReadFailure& failure)
{
    if constexpr (std::is_same_v<T, lang::Object>) {
        return std::move(obj);
    } else {
        if (!obj)
            return nullptr;
        T* typed = AsType<T>(obj.get());
        if (!typed) {
            failure.Set<lang::InvalidCastException>();
            return nullptr;
        }
        return lang::Ref<T>(std::move(obj), typed);
    }
}

// The native variable behind a pointer; a null pointer is a null reference.
template <class P>
P* Target(P* p, ReadFailure& failure)
{
    if (!p)
        failure.Set<lang::NullReferenceException>();
    return p;
}

// The native form of a by-value primitive, boolean, character or enum.
template <class T>
struct ScalarNative {
    using Type = T;
};
template <>
struct ScalarNative<bool> {
    using Type = int32_t;
};
template <>
struct ScalarNative<char16_t> {
    using Type = uint8_t;
};
template <EnumType E>
struct ScalarNative<E> {
    using Type = std::underlying_type_t<E>;
};

template <class T>
concept Scalar = std::is_arithmetic_v<T> || std::is_enum_v<T>;

template <Scalar T>
T FromNativeScalar(typename ScalarNative<T>::Type n)
{
    if constexpr (std::is_same_v<T, bool>)
        return n != 0;
    else if constexpr (std::is_same_v<T, char16_t>)
        return static_cast<char16_t>(n & 0xFF);
    else
        return static_cast<T>(n);
}

template <Scalar T>
typename ScalarNative<T>::Type ToNativeScalar(T v) noexcept
{
    if constexpr (std::is_same_v<T, bool>)
        return v ? 1 : 0;
    else if constexpr (std::is_same_v<T, char16_t>)
        return static_cast<uint8_t>(v & 0xFF);
    else
        return static_cast<typename ScalarNative<T>::Type>(v);
}

// Scalars by value.
template <Scalar T>
struct Arg<T> {
    using Native = typename ScalarNative<T>::Type;
    Arg(Native n, ReadFailure&) : m_value(FromNativeScalar<T>(n)) {}
    T Get() { return m_value; }
    void Commit() {}
    static void ZeroOnFailure(Native) noexcept {}
    T m_value;
};

// Object handles, null allowed.
template <ObjectType T>
struct Arg<lang::Ref<T>> {
    using Native = int32_t;
    Arg(Native h, ReadFailure& failure)
    {
        if (!failure)
            m_value = CastObject<T>(ObjectStore::Get(h), failure);
    }
    const lang::Ref<T>& Get() { return m_value; }
    void Commit() {}
    static void ZeroOnFailure(Native) noexcept {}
    lang::Ref<T> m_value;
};
template <ObjectType T>
struct Arg<const lang::Ref<T>&> : Arg<lang::Ref<T>> {
    using Arg<lang::Ref<T>>::Arg;
};

// Class instance: a null instance is a null reference. Pinned for the call, so its reference
// count does not change.
template <ObjectType T>
struct Arg<T&> {
    using Native = int32_t;
    Arg(Native h, ReadFailure& failure) : m_pin(failure ? ObjectStore::Pinned() : ObjectStore::Pin(h))
    {
        if (failure) [[unlikely]]
            return;
        if (!m_pin.get()) [[unlikely]]
            failure.Set<lang::NullReferenceException>();
        else if (!(m_value = AsType<T>(m_pin.get()))) [[unlikely]]
            failure.Set<lang::InvalidCastException>();
    }
    Arg(Arg&&) noexcept = default;
    T& Get() { return *m_value; }
    void Commit() {}
    static void ZeroOnFailure(Native) noexcept {}
    ObjectStore::Pinned m_pin;
    T* m_value = nullptr;
};

// Struct-store value by handle.
template <ManagedStructType T>
struct Arg<T> {
    using Native = int32_t;
    Arg(Native h, ReadFailure& failure)
    {
        if (!failure)
            m_value = StructStore<T>::Get(h);
    }
    T Get() { return m_value; }
    void Commit() {}
    static void ZeroOnFailure(Native) noexcept {}
    T m_value{};
};

// Struct-store instance: a copy, written back under its handle after every successful call.
template <ManagedStructType T>
struct Arg<T&> {
    using Native = int32_t;
    Arg(Native h, ReadFailure& failure) : m_handle(h)
    {
        if (!failure)
            m_value = StructStore<T>::Get(h);
    }
    T& Get() { return m_value; }
    void Commit() { StructStore<T>::Replace(m_handle, m_value); }
    static void ZeroOnFailure(Native) noexcept {}
    int32_t m_handle;
    T m_value{};
};

// Struct-store instance of a getter: a copy, nothing written back.
template <ManagedStructType T>
struct Arg<const T&> : Arg<T> {
    using Arg<T>::Arg;
};

// Full struct read through the native pointer; a null pointer is a null reference.
template <FullStructType T>
struct Arg<T> {
    using Native = const T*;
    Arg(Native p, ReadFailure& failure)
    {
        if (!failure && Target(p, failure))
            m_value = *p;
    }
    T Get() { return m_value; }
    void Commit() {}
    static void ZeroOnFailure(Native) noexcept {}
    T m_value{};
};

// Full struct changed in place through the native pointer (instance or by reference).
template <FullStructType T>
struct Arg<T&> {
    using Native = T*;
    Arg(Native p, ReadFailure& failure) : m_value(failure ? nullptr : Target(p, failure)) {}
    T& Get() { return *m_value; }
    void Commit() {}
    static void ZeroOnFailure(Native) noexcept {}
    T* m_value;
};

// Full-struct instance of a getter: read through the pointer.
template <FullStructType T>
struct Arg<const T&> : Arg<T> {
    using Arg<T>::Arg;
};

// Output and by-reference scalars: the value is written to the native variable after success.
template <Scalar T>
struct Arg<Out<T>> {
    using Native = typename ScalarNative<T>::Type*;
    Arg(Native p, ReadFailure& failure) : m_target(failure ? nullptr : Target(p, failure)), m_value{} {}
    Out<T> Get() { return { m_value }; }
    void Commit() { *m_target = ToNativeScalar(m_value); }
    static void ZeroOnFailure(Native p) noexcept
    {
        if (p)
            *p = {};
    }
    typename ScalarNative<T>::Type* m_target;
    T m_value;
};
template <Scalar T>
struct Arg<InOut<T>> {
    using Native = typename ScalarNative<T>::Type*;
    Arg(Native p, ReadFailure& failure) : m_target(failure ? nullptr : Target(p, failure))
    {
        if (m_target)
            m_value = FromNativeScalar<T>(*m_target);
    }
    InOut<T> Get() { return { m_value }; }
    void Commit() { *m_target = ToNativeScalar(m_value); }
    static void ZeroOnFailure(Native) noexcept {}
    typename ScalarNative<T>::Type* m_target;
    T m_value{};
};

// Struct-store output or by-reference: the variable's handle is read and its value fetched
// (also for an output); after success the variable receives a new handle of the result.
template <ManagedStructType T>
struct Arg<Out<T>> {
    using Native = int32_t*;
    Arg(Native p, ReadFailure& failure) : m_target(failure ? nullptr : Target(p, failure))
    {
        if (m_target)
            m_value = StructStore<T>::Get(*m_target);
    }
    Out<T> Get() { return { m_value }; }
    void Commit() { *m_target = StructStore<T>::Store(m_value); }
    static void ZeroOnFailure(Native p) noexcept
    {
        if (p)
            *p = 0;
    }
    int32_t* m_target;
    T m_value{};
};
template <ManagedStructType T>
struct Arg<InOut<T>> : Arg<Out<T>> {
    using Arg<Out<T>>::Arg;
    InOut<T> Get() { return { this->m_value }; }
    static void ZeroOnFailure(int32_t*) noexcept {}
};

// Class by reference: after success the variable receives the handle of the resulting object.
template <ObjectType T>
struct Arg<InOut<lang::Ref<T>>> {
    using Native = int32_t*;
    Arg(Native p, ReadFailure& failure) : m_target(failure ? nullptr : Target(p, failure))
    {
        if (m_target)
            m_value = CastObject<T>(ObjectStore::Get(*m_target), failure);
    }
    InOut<lang::Ref<T>> Get() { return { m_value }; }
    void Commit() { *m_target = ObjectStore::GetHandle(m_value); }
    static void ZeroOnFailure(Native) noexcept {}
    int32_t* m_target;
    lang::Ref<T> m_value;
};

// Full struct output or by reference: the operation writes the native copy directly.
template <FullStructType T>
struct Arg<Out<T>> {
    using Native = T*;
    Arg(Native p, ReadFailure& failure) : m_target(failure ? nullptr : Target(p, failure)) {}
    Out<T> Get() { return { *m_target }; }
    void Commit() {}
    static void ZeroOnFailure(Native p) noexcept
    {
        if (p)
            *p = T{};
    }
    T* m_target;
};
template <FullStructType T>
struct Arg<InOut<T>> {
    using Native = T*;
    Arg(Native p, ReadFailure& failure) : m_target(failure ? nullptr : Target(p, failure)) {}
    InOut<T> Get() { return { *m_target }; }
    void Commit() {}
    static void ZeroOnFailure(Native) noexcept {}
    T* m_target;
};

// Whether an object result keeps an existing handle (GetHandle) or always gets a new one (Store).
enum class ResultHandle { Existing, New };

template <class R>
struct Result;

template <>
struct Result<void> {
    using Native = void;
};

template <Scalar T>
struct Result<T> {
    using Native = typename ScalarNative<T>::Type;
    template <ResultHandle>
    static Native ToNative(T v) { return ToNativeScalar(v); }
};

template <ObjectType T>
struct Result<lang::Ref<T>> {
    using Native = int32_t;
    template <ResultHandle Policy>
    static Native ToNative(const lang::Ref<T>& v)
    {
        if constexpr (Policy == ResultHandle::New)
            return ObjectStore::Store(v);
        else
            return ObjectStore::GetHandle(v);
    }
};

// Struct-store results always get a new handle, also for a value equal to one already stored.
template <ManagedStructType T>
struct Result<T> {
    using Native = int32_t;
    template <ResultHandle>
    static Native ToNative(const T& v) { return StructStore<T>::Store(v); }
};

template <FullStructType T>
struct Result<T> {
    using Native = T;
    template <ResultHandle>
    static Native ToNative(const T& v) { return v; }
};

} // namespace bindings
