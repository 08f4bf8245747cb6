/*
 * Checks IntPtr's layout at compile time and hands out its System descriptor, which is defined on
 * the first StaticType call.
 */
#include "platform/values/IntPtr.h"

#include <type_traits>

namespace platform {

static_assert(std::is_trivially_copyable_v<IntPtr> && std::is_standard_layout_v<IntPtr>);

const lang::TypeInfo& IntPtr::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::ManagedStruct, .ns = "System", .name = "IntPtr" });
    return type;
}

} // namespace platform
