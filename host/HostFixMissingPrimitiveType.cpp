/*
 * Registers the component's runtime type once, on the first StaticType call, with the script
 * component type as its base.
 */
#include "host/HostFixMissingPrimitiveType.h"

#include "lang/TypeInfo.h"

namespace host {

const lang::TypeInfo& HostFixMissingPrimitiveType::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Morvane",
        .name = "HostFixMissingPrimitiveType", .baseType = &platform::ScriptComponent::StaticType() });
    return type;
}

} // namespace host
