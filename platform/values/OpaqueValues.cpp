/*
 * Turns each line of the header's type list into a compile-time size check and a StaticType
 * definition with its own descriptor.
 */
#include "platform/values/OpaqueValues.h"

#include <type_traits>

namespace platform {

// The header has already undefined its macro of this name, so the same list can be expanded here
// with a different body.
#define MORVANE_OPAQUE_VALUE(CppName, Namespace, EngineName, Size)                                          \
    static_assert(sizeof(CppName) == (Size) && std::is_trivially_copyable_v<CppName>);                    \
    const lang::TypeInfo& CppName::StaticType()                                                           \
    {                                                                                                     \
        static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::ManagedStruct, .ns = Namespace, .name = EngineName }); \
        return type;                                                                                      \
    }
MORVANE_OPAQUE_VALUES(MORVANE_OPAQUE_VALUE)
#undef MORVANE_OPAQUE_VALUE

} // namespace platform
