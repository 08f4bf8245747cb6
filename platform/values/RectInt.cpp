/*
 * Checks RectInt's layout at compile time and defines its ManagedStruct descriptor once, when
 * StaticType is first called.
 */
#include "platform/values/RectInt.h"

#include <type_traits>

namespace platform {

static_assert(std::is_trivially_copyable_v<RectInt> && std::is_standard_layout_v<RectInt>);

const lang::TypeInfo& RectInt::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::ManagedStruct, .ns = "Engine", .name = "RectInt" });
    return type;
}

} // namespace platform
