#include "platform/render/Skybox.h"

namespace platform {

const lang::TypeInfo& Skybox::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Engine", .name = "Skybox",
        .baseType = &Behaviour::StaticType() });
    return type;
}

} // namespace platform
