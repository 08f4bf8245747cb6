// The wrapper of the tile entries (the tile component and its subclasses, the parameter
// records, the decal, and the generic entries of the tile types): the binding wrapper template
// with the order of checks these entries promise their callers. First every handle is looked
// up, the receiver's first and then the arguments' in order (the store's lines for empty
// handles come in that order); then the object-handle arguments are tested against their
// types from the last to the first; then the receiver (an empty one is a null reference,
// another class an invalid cast); values behind pointers are read last. So a value of the
// wrong class is the failure reported even beside an empty receiver, and a vector is read only
// once the receiver has passed. The failure path, the result conversion and the native forms
// are the runtime's (Wrapper.h, Crossing.h); other entries keep the runtime's own order.
//
// Parameter forms: scalars, Ref<T> / const Ref<T>& (object handle, null allowed), T& as the
// first parameter (the receiver), struct-store values by handle and full structs by pointer.
// Threads: any; a wrapper takes no lock of its own.
#pragma once

#include "bindings/runtime/Provide.h"

#include <utility>

namespace bindings::tiles {

template <class A>
struct Staged;

// Scalars by value: nothing to look up or test.
template <Scalar T>
struct Staged<T> {
    using Native = typename ScalarNative<T>::Type;
    explicit Staged(Native n) : m_value(FromNativeScalar<T>(n)) {}
    void TestArgument(ReadFailure&) {}
    void TestReceiver(ReadFailure&) {}
    void ReadBehindPointer(ReadFailure&) {}
    T Get() { return m_value; }
    T m_value;
};

// Object-handle argument: looked up now, tested with the other arguments.
template <ObjectType T>
struct Staged<lang::Ref<T>> {
    using Native = int32_t;
    explicit Staged(Native h) : m_object(ObjectStore::Get(h)) {}
    void TestArgument(ReadFailure& failure)
    {
        if (!failure)
            m_value = CastObject<T>(std::move(m_object), failure);
    }
    void TestReceiver(ReadFailure&) {}
    void ReadBehindPointer(ReadFailure&) {}
    const lang::Ref<T>& Get() { return m_value; }
    lang::Ref<lang::Object> m_object;
    lang::Ref<T> m_value;
};
template <ObjectType T>
struct Staged<const lang::Ref<T>&> : Staged<lang::Ref<T>> {
    using Staged<lang::Ref<T>>::Staged;
};

// The receiver: pinned for the call, tested after the arguments.
template <ObjectType T>
struct Staged<T&> {
    using Native = int32_t;
    explicit Staged(Native h) : m_pin(ObjectStore::Pin(h)) {}
    void TestArgument(ReadFailure&) {}
    void TestReceiver(ReadFailure& failure)
    {
        if (failure)
            return;
        if (!m_pin.get())
            failure.Set<lang::NullReferenceException>();
        else if (!(m_value = AsType<T>(m_pin.get())))
            failure.Set<lang::InvalidCastException>();
    }
    void ReadBehindPointer(ReadFailure&) {}
    T& Get() { return *m_value; }
    ObjectStore::Pinned m_pin;
    T* m_value = nullptr;
};

// Struct-store value by handle, fetched with the lookups (handle 0 gives the zero value).
template <ManagedStructType T>
struct Staged<T> {
    using Native = int32_t;
    explicit Staged(Native h) : m_value(StructStore<T>::Get(h)) {}
    void TestArgument(ReadFailure&) {}
    void TestReceiver(ReadFailure&) {}
    void ReadBehindPointer(ReadFailure&) {}
    T Get() { return m_value; }
    T m_value;
};

// Full struct behind the native pointer: read last, a null pointer refused as a null reference.
template <FullStructType T>
struct Staged<T> {
    using Native = const T*;
    explicit Staged(Native p) : m_pointer(p) {}
    void TestArgument(ReadFailure&) {}
    void TestReceiver(ReadFailure&) {}
    void ReadBehindPointer(ReadFailure& failure)
    {
        if (!failure && Target(m_pointer, failure))
            m_value = *m_pointer;
    }
    T Get() { return m_value; }
    const T* m_pointer;
    T m_value{};
};

// The staged arguments of one call; members are made in the order they are declared, so the
// lookups run from left to right.
template <class... A>
struct StagedList;

template <>
struct StagedList<> {
    StagedList() = default;
    void TestArguments(ReadFailure&) {}
    void TestReceiver(ReadFailure&) {}
    void ReadBehindPointers(ReadFailure&) {}
    template <class F, class... Done>
    decltype(auto) Apply(F&& f, Done&&... done) { return f(std::forward<Done>(done)...); }
};

template <class H, class... T>
struct StagedList<H, T...> {
    template <class N, class... Ns>
    explicit StagedList(N native, Ns... natives) : head(native), tail(natives...) {}
    // From the last argument to the first.
    void TestArguments(ReadFailure& failure)
    {
        tail.TestArguments(failure);
        head.TestArgument(failure);
    }
    void TestReceiver(ReadFailure& failure) { head.TestReceiver(failure); }
    void ReadBehindPointers(ReadFailure& failure)
    {
        head.ReadBehindPointer(failure);
        tail.ReadBehindPointers(failure);
    }
    template <class F, class... Done>
    decltype(auto) Apply(F&& f, Done&&... done)
    {
        return tail.Apply(std::forward<F>(f), std::forward<Done>(done)..., head.Get());
    }
    Staged<H> head;
    StagedList<T...> tail;
};

template <auto Op, ResultHandle Policy = ResultHandle::Existing, class Sig = decltype(Op)>
struct TileWrapper;

template <auto Op, ResultHandle Policy, class R, class... A>
struct TileWrapper<Op, Policy, R (*)(A...)> {
    using NativeResult = typename Result<R>::Native;

    static NativeResult Call(typename Staged<A>::Native... natives) noexcept
    {
        auto nothingToZero = [] {};
        return Guarded<NativeResult>(
            [&]() -> NativeResult {
                StagedList<A...> args(natives...);
                ReadFailure failure;
                args.TestArguments(failure);
                args.TestReceiver(failure);
                args.ReadBehindPointers(failure);
                if (failure) [[unlikely]]
                    return FailRead<NativeResult>(failure, nothingToZero);
                if constexpr (std::is_void_v<R>) {
                    args.Apply([](auto&&... a) { Op(std::forward<decltype(a)>(a)...); });
                } else {
                    R result = args.Apply([](auto&&... a) -> R { return Op(std::forward<decltype(a)>(a)...); });
                    return Result<R>::template ToNative<Policy>(result);
                }
            },
            nothingToZero);
    }
};

// Provides the entry `index` with the wrapper of `Op`, checked against the entry's C function
// type from the generated header, as ProvideOperation does for the runtime's own template.
template <auto Op, class CFunction, ResultHandle Policy = ResultHandle::Existing>
void ProvideTileOperation(int32_t index)
{
    using W = TileWrapper<Op, Policy>;
    static_assert(std::is_same_v<typename CanonicalFunction<decltype(&W::Call)>::Type, typename CanonicalFunction<CFunction>::Type>,
                  "the operation does not match the entry's C function type");
    ProvideEntry(index, reinterpret_cast<EntryFunction>(&W::Call));
}

// The same for an operation whose object result always gets a new handle (constructors, Box).
template <auto Op, class CFunction>
void ProvideTileConstructor(int32_t index)
{
    ProvideTileOperation<Op, CFunction, ResultHandle::New>(index);
}

} // namespace bindings::tiles

// Provides the entry of that wrapper name from the generated header with operation `op`.
#define MORVANE_PROVIDE_TILE_ENTRY(name, op) \
    ::bindings::tiles::ProvideTileOperation<op, MorvaneFn_##name>(MORVANE_ENTRY_##name)
#define MORVANE_PROVIDE_TILE_NEW(name, op) \
    ::bindings::tiles::ProvideTileConstructor<op, MorvaneFn_##name>(MORVANE_ENTRY_##name)
