/*
 * Checks the plain layout of the six distances at compile time and defines their descriptor, of
 * kind FullStruct, on first use.
 */
#include "platform/values/FrustumPlanes.h"

#include <type_traits>

namespace platform {

static_assert(std::is_trivially_copyable_v<FrustumPlanes> && std::is_standard_layout_v<FrustumPlanes>);

const lang::TypeInfo& FrustumPlanes::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::FullStruct, .ns = "Engine", .name = "FrustumPlanes" });
    return type;
}

} // namespace platform
