#include "host/HostCursors.h"

#include "lang/TypeInfo.h"

namespace host {

const lang::TypeInfo& HostCursors::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Morvane", .name = "HostCursors",
        .baseType = &platform::ScriptComponent::StaticType() });
    return type;
}

void HostCursors::Awake() { Instance = SelfRef<HostCursors>(); }

lang::Ref<platform::EngineObject> HostCursors::GetCursor(const std::u16string& name) const
{
    for (const auto& cursor : cursors)
        if (cursor && cursor->GetName() == name)
            return cursor;
    return nullptr;
}

} // namespace host
