/*
 * Holds Ray's compile-time layout check and its ManagedStruct descriptor, which is defined once,
 * on first use.
 */
#include "platform/values/Ray.h"

#include <type_traits>

namespace platform {

static_assert(std::is_trivially_copyable_v<Ray> && std::is_standard_layout_v<Ray>);

const lang::TypeInfo& Ray::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::ManagedStruct, .ns = "Engine", .name = "Ray" });
    return type;
}

} // namespace platform
