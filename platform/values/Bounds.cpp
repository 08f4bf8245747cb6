#include "platform/values/Bounds.h"

#include <type_traits>

namespace platform {

static_assert(std::is_trivially_copyable_v<Bounds> && std::is_standard_layout_v<Bounds>);

const lang::TypeInfo& Bounds::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::ManagedStruct, .ns = "Engine", .name = "Bounds" });
    return type;
}

} // namespace platform
