/*
 * Checks at compile time that the baking record stays a plain value and defines its descriptor, of
 * kind FullStruct, on first use.
 */
#include "platform/values/LightBakingOutput.h"

#include <type_traits>

namespace platform {

static_assert(std::is_trivially_copyable_v<LightBakingOutput> && std::is_standard_layout_v<LightBakingOutput>);

const lang::TypeInfo& LightBakingOutput::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::FullStruct, .ns = "Engine", .name = "LightBakingOutput" });
    return type;
}

} // namespace platform
