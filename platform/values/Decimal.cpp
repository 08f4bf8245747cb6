/*
 * Guards Decimal's plain layout at compile time and defines its System descriptor once; later
 * StaticType calls return the same one.
 */
#include "platform/values/Decimal.h"

#include <type_traits>

namespace platform {

static_assert(std::is_trivially_copyable_v<Decimal> && std::is_standard_layout_v<Decimal>);

const lang::TypeInfo& Decimal::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::ManagedStruct, .ns = "System", .name = "Decimal" });
    return type;
}

} // namespace platform
