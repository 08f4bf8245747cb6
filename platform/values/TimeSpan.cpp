/*
 * Guards TimeSpan's plain layout at compile time and defines its System descriptor on the first
 * call of StaticType.
 */
#include "platform/values/TimeSpan.h"

#include <type_traits>

namespace platform {

static_assert(std::is_trivially_copyable_v<TimeSpan> && std::is_standard_layout_v<TimeSpan>);

const lang::TypeInfo& TimeSpan::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::ManagedStruct, .ns = "System", .name = "TimeSpan" });
    return type;
}

} // namespace platform
