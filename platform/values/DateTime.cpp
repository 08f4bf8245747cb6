/*
 * Holds the compile-time layout check for DateTime and its descriptor in the System namespace,
 * defined on the first StaticType call.
 */
#include "platform/values/DateTime.h"

#include <type_traits>

namespace platform {

static_assert(std::is_trivially_copyable_v<DateTime> && std::is_standard_layout_v<DateTime>);

const lang::TypeInfo& DateTime::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::ManagedStruct, .ns = "System", .name = "DateTime" });
    return type;
}

} // namespace platform
