/*
 * Checks at compile time that Touch stays trivially copyable with standard layout, and defines its
 * descriptor on first use.
 */
#include "platform/values/Touch.h"

#include <type_traits>

namespace platform {

static_assert(std::is_trivially_copyable_v<Touch> && std::is_standard_layout_v<Touch>);

const lang::TypeInfo& Touch::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::ManagedStruct, .ns = "Engine", .name = "Touch" });
    return type;
}

} // namespace platform
