// The 96 struct stores seen together: sizing them all in their fixed order, and storing a boxed
// value whose struct-store type is known only at run time. Threads: any (InitAll on the main
// thread, at Open).
#pragma once

#include "lang/Object.h"

#include <cstdint>
#include <vector>

namespace bindings {

class StructStoreRegistry {
public:
    static void InitAll(int32_t maxStructs);
    // A new struct handle for a copy of the boxed value; NullReferenceException for null,
    // ArgumentException when the value is not of a struct-store type.
    static int32_t StoreBoxed(const lang::Ref<lang::Object>& boxedValue);
    // The descriptors of the 96 types, in their fixed order.
    static std::vector<const lang::TypeInfo*> Types();
};

} // namespace bindings
