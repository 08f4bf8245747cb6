#include "world/loading/SimpleLoadMap.h"

namespace Morvane3D {

const lang::TypeInfo& SimpleLoadMap::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Morvane3D", .name = "SimpleLoadMap",
        .baseType = &platform::ScriptComponent::StaticType() });
    return type;
}

} // namespace Morvane3D
