/*
 * Checks at compile time that the drive stays trivially copyable with standard layout, and defines
 * its FullStruct descriptor once, on first use.
 */
#include "platform/values/ArticulationDrive.h"

#include <type_traits>

namespace platform {

static_assert(std::is_trivially_copyable_v<ArticulationDrive> && std::is_standard_layout_v<ArticulationDrive>);

const lang::TypeInfo& ArticulationDrive::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::FullStruct, .ns = "Engine", .name = "ArticulationDrive" });
    return type;
}

} // namespace platform
