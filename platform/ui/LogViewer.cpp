/*
 * Registers the log viewer's run-time type, with ScriptComponent as its base, when StaticType()
 * first runs.
 */
#include "platform/ui/LogViewer.h"

#include "lang/TypeInfo.h"

namespace platform {

const lang::TypeInfo& LogViewer::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Engine", .name = "LogViewer",
        .baseType = &ScriptComponent::StaticType() });
    return type;
}

} // namespace platform
