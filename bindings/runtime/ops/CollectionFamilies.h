// The operations behind the array, list and enumerator entries of the 50 element types, and the
// two general enumerator entries. A value element type T is a C++ type (primitive or
// struct-store value); a reference element type is given by its descriptor function. Reading a
// reference element keeps an existing handle; reading a struct element gives a new struct handle.
// Any thread, one thread per collection at a time (collections are not synchronised).
#pragma once

#include "bindings/runtime/Crossing.h"
#include "lang/Array.h"
#include "lang/List.h"

#include <atomic>

namespace bindings::ops {

using TypeFn = const lang::TypeInfo& (*)();

// The most memory the elements of one array that the native core asks for may take; a longer
// array is refused with an out-of-memory failure before anything is allocated. A setting:
// change it before the native core runs.
struct ArrayLimits {
    static inline std::atomic<int64_t> maxArrayBytes { int64_t { 2 } << 30 };
};

// Refuses a length whose elements of `elementSize` bytes, with the array object itself
// (`objectSize`), would exceed the limit: so even a byte array of 2^31 - 1 elements does not fit
// 2 GiB. A negative length is left to the array itself.
inline void CheckArrayLength(int32_t length0, size_t elementSize, size_t objectSize)
{
    const int64_t room = ArrayLimits::maxArrayBytes.load() - static_cast<int64_t>(objectSize);
    if (length0 > 0 && (room < 0 || static_cast<int64_t>(length0) > room / static_cast<int64_t>(elementSize)))
        lang::Throw<lang::OutOfMemoryException>(u"Array dimensions exceeded supported range.");
}

// Values (primitives and struct-store types).
template <class T>
lang::Ref<lang::Object> NewValueArray(int32_t length0)
{
    CheckArrayLength(length0, sizeof(T), sizeof(lang::ValueArray<T>));
    return lang::ValueArray<T>::Make(length0);
}

template <class T>
T GetValueItem(lang::ValueArray<T>& self, int32_t index0)
{
    return self.At(index0);
}

template <class T>
void SetValueItem(lang::ValueArray<T>& self, int32_t index0, T item)
{
    self.At(index0) = item;
}

// References.
template <TypeFn Element>
lang::Ref<lang::Object> NewRefArray(int32_t length0)
{
    CheckArrayLength(length0, sizeof(lang::Ref<lang::Object>), sizeof(lang::RefArray));
    return lang::RefArray::Make(Element(), length0);
}

// The object must be an array of the element type or of a type derived from it.
template <TypeFn Element>
lang::RefArray& CheckedRefArray(lang::RefArray& self)
{
    if (!self.ElementType().IsAssignableTo(Element()))
        lang::Throw<lang::InvalidCastException>();
    return self;
}

template <TypeFn Element>
lang::Ref<lang::Object> GetRefItem(lang::RefArray& self, int32_t index0)
{
    return CheckedRefArray<Element>(self).At(index0);
}

template <TypeFn Element>
void SetRefItem(lang::RefArray& self, int32_t index0, const lang::Ref<lang::Object>& itemHandle)
{
    CheckedRefArray<Element>(self);
    if (itemHandle && !itemHandle->GetType().IsAssignableTo(Element()))
        lang::Throw<lang::InvalidCastException>();
    self.Set(index0, itemHandle); // ArrayTypeMismatchException when it does not fit the actual array
}

template <class T>
lang::Ref<lang::Object> NewValueList()
{
    return lang::MakeRef<lang::List<T>>();
}

// A list keeps the element type it was made for, so that its enumerators are checked as an
// array's are.
template <TypeFn Element>
lang::Ref<lang::Object> NewRefList()
{
    return lang::MakeRef<lang::List<lang::Ref<lang::Object>>>(Element());
}

// The enumerable's enumerator. A collection with a declared element type (an array, a list)
// must hold elements of the wanted type: exactly it for a value type, it or a type derived
// from it for a reference type.
inline lang::Ref<lang::Object> EnumeratorOf(lang::Object& self, const lang::TypeInfo& element)
{
    auto* enumerable = dynamic_cast<lang::IEnumerable*>(&self);
    if (!enumerable)
        lang::Throw<lang::InvalidCastException>();
    if (const lang::TypeInfo* held = enumerable->TryElementType()) {
        bool fits = element.IsValueType() ? held == &element : held->IsAssignableTo(element);
        if (!fits)
            lang::Throw<lang::InvalidCastException>();
    }
    return enumerable->GetEnumerator();
}

template <class T>
lang::Ref<lang::Object> GetValueEnumerator(lang::Object& self)
{
    return EnumeratorOf(self, lang::TypeOf<T>());
}

template <TypeFn Element>
lang::Ref<lang::Object> GetRefEnumerator(lang::Object& self)
{
    return EnumeratorOf(self, Element());
}

template <class T>
T ValueCurrent(lang::Enumerator& self)
{
    return lang::Unbox<T>(self.Current());
}

template <TypeFn Element>
lang::Ref<lang::Object> RefCurrent(lang::Enumerator& self)
{
    lang::Ref<lang::Object> current = self.Current();
    if (current && !current->GetType().IsAssignableTo(Element()))
        lang::Throw<lang::InvalidCastException>();
    return current;
}

inline bool EnumeratorMoveNext(lang::Enumerator& self) { return self.MoveNext(); }
// A value element comes as a boxed copy.
inline lang::Ref<lang::Object> EnumeratorCurrent(lang::Enumerator& self) { return self.Current(); }

} // namespace bindings::ops
