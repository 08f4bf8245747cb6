/*
 * Keeps LayerMask trivially copyable through a compile-time check and defines its ManagedStruct
 * descriptor once, when StaticType is first called.
 */
#include "platform/values/LayerMask.h"

#include <type_traits>

namespace platform {

static_assert(std::is_trivially_copyable_v<LayerMask> && std::is_standard_layout_v<LayerMask>);

const lang::TypeInfo& LayerMask::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::ManagedStruct, .ns = "Engine", .name = "LayerMask" });
    return type;
}

} // namespace platform
