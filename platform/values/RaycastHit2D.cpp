/*
 * Keeps the 2D hit a plain value by a compile-time check and defines its own descriptor, separate
 * from RaycastHit's.
 */
#include "platform/values/RaycastHit2D.h"

#include <type_traits>

namespace platform {

static_assert(std::is_trivially_copyable_v<RaycastHit2D> && std::is_standard_layout_v<RaycastHit2D>);

const lang::TypeInfo& RaycastHit2D::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::ManagedStruct, .ns = "Engine", .name = "RaycastHit2D" });
    return type;
}

} // namespace platform
