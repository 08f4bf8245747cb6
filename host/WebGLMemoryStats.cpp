/*
 * Registers the component type under ScriptComponent and lets each woken component take over
 * Instance; the settings themselves are not touched here.
 */
#include "host/WebGLMemoryStats.h"

#include "lang/TypeInfo.h"

namespace host {

const lang::TypeInfo& WebGLMemoryStats::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Morvane", .name = "WebGLMemoryStats",
        .baseType = &platform::ScriptComponent::StaticType() });
    return type;
}

void WebGLMemoryStats::Awake() { Instance = SelfRef<WebGLMemoryStats>(); }

} // namespace host
