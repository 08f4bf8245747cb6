// The operations behind the Box, Unbox and Release entries: Box copies a value (for a
// struct-store type, the value under its handle) into a new boxed object; Unbox copies the
// value out of a boxed object of exactly that type (a new struct handle for a struct-store
// type); Release frees a struct handle, ignoring 0. Any thread.
#pragma once

#include "bindings/runtime/Crossing.h"
#include "lang/Box.h"

namespace bindings::ops {

template <class T>
lang::Ref<lang::Object> Box(T val)
{
    return lang::BoxValue<T>(val);
}

template <class T>
T Unbox(const lang::Ref<lang::Object>& valHandle)
{
    return lang::Unbox<T>(valHandle);
}

template <ManagedStructType T>
void Release(int32_t handle)
{
    StructStore<T>::Remove(handle);
}

} // namespace bindings::ops
