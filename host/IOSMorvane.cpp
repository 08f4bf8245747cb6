/*
 * Defines the type description of IOSMorvane on the first request and returns that same one
 * afterwards.
 */
#include "host/IOSMorvane.h"

#include "lang/TypeInfo.h"

namespace host {

const lang::TypeInfo& IOSMorvane::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Morvane", .name = "IOSMorvane",
        .baseType = &platform::ScriptComponent::StaticType() });
    return type;
}

} // namespace host
