/*
 * Checks RangeInt's plain layout at compile time and defines its descriptor, of kind FullStruct,
 * on the first StaticType call.
 */
#include "platform/values/RangeInt.h"

#include <type_traits>

namespace platform {

static_assert(std::is_trivially_copyable_v<RangeInt> && std::is_standard_layout_v<RangeInt>);

const lang::TypeInfo& RangeInt::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::FullStruct, .ns = "Engine", .name = "RangeInt" });
    return type;
}

} // namespace platform
