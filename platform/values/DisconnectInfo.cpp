/*
 * Fails the build if the record stops being trivially copyable, for instance by owning its reader,
 * and supplies its ReliableUdp descriptor.
 */
#include "platform/values/DisconnectInfo.h"

#include <type_traits>

namespace platform {

static_assert(std::is_trivially_copyable_v<DisconnectInfo> && std::is_standard_layout_v<DisconnectInfo>);

const lang::TypeInfo& DisconnectInfo::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::ManagedStruct, .ns = "ReliableUdp", .name = "DisconnectInfo" });
    return type;
}

} // namespace platform
