// A reference to an object kept alive for the rest of the process by a reference of its own,
// that counts nothing: copying and dropping it change no reference count. For immutable values
// handed out often (boxes of answers and enumeration values).
#pragma once

#include "lang/Ref.h"

namespace lang {

template <class T>
Ref<T> UncountedRef(T* kept)
{
    return Ref<T>(Ref<T>(), kept);
}

} // namespace lang
