// Providing a table entry from a module above the binding runtime, checked at compile time:
// ProvideOperation<&op, MorvaneFn_Name>(MORVANE_ENTRY_Name) instantiates the wrapper template
// for the operation, checks that its native form is the C function type the generated header
// declares for that entry (full structs compared by size and alignment, since the header has
// C copies of them), and provides it (ProvidedEntries.h). Main thread, before Open.
#pragma once

#include "bindings/runtime/ProvidedEntries.h"
#include "bindings/runtime/Wrapper.h"

#include <cstddef>
#include <type_traits>

namespace bindings {

template <size_t Size, size_t Align>
struct LayoutOf {};

// A native type with structs replaced by their layout, so a host struct and its C copy compare equal.
template <class T>
struct CanonicalNative {
    using Type = std::conditional_t<std::is_class_v<T>, LayoutOf<sizeof(T), alignof(T)>, T>;
};
template <>
struct CanonicalNative<void> {
    using Type = void;
};
template <class T>
struct CanonicalNative<T*> {
    using Type = typename CanonicalNative<T>::Type*;
};
template <class T>
struct CanonicalNative<const T*> {
    using Type = const typename CanonicalNative<T>::Type*;
};

template <class F>
struct CanonicalFunction;
template <class R, class... A>
struct CanonicalFunction<R (*)(A...)> {
    using Type = typename CanonicalNative<R>::Type (*)(typename CanonicalNative<A>::Type...);
};
template <class R, class... A>
struct CanonicalFunction<R (*)(A...) noexcept> : CanonicalFunction<R (*)(A...)> {};

template <auto Op, class CFunction, ResultHandle Policy = ResultHandle::Existing>
void ProvideOperation(int32_t index)
{
    using W = Wrapper<Op, Policy>;
    static_assert(std::is_same_v<typename CanonicalFunction<decltype(&W::Call)>::Type, typename CanonicalFunction<CFunction>::Type>,
                  "the operation does not match the entry's C function type");
    ProvideEntry(index, reinterpret_cast<EntryFunction>(&W::Call));
}

} // namespace bindings
