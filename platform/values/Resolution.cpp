/*
 * Holds the compile-time layout check for Resolution and the descriptor that each StaticType call
 * returns, defined on the first one.
 */
#include "platform/values/Resolution.h"

#include <type_traits>

namespace platform {

static_assert(std::is_trivially_copyable_v<Resolution> && std::is_standard_layout_v<Resolution>);

const lang::TypeInfo& Resolution::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::ManagedStruct, .ns = "Engine", .name = "Resolution" });
    return type;
}

} // namespace platform
