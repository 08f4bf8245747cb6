/*
 * Fails the build if the hit record gains a member that is not trivially copyable, and defines its
 * descriptor on first use.
 */
#include "platform/values/RaycastHit.h"

#include <type_traits>

namespace platform {

static_assert(std::is_trivially_copyable_v<RaycastHit> && std::is_standard_layout_v<RaycastHit>);

const lang::TypeInfo& RaycastHit::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::ManagedStruct, .ns = "Engine", .name = "RaycastHit" });
    return type;
}

} // namespace platform
