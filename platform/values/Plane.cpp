#include "platform/values/Plane.h"

#include <type_traits>

namespace platform {

static_assert(std::is_trivially_copyable_v<Plane> && std::is_standard_layout_v<Plane>);

const lang::TypeInfo& Plane::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::ManagedStruct, .ns = "Engine", .name = "Plane" });
    return type;
}

} // namespace platform
