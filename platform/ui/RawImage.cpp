#include "platform/ui/RawImage.h"

#include "lang/TypeInfo.h"

namespace platform {

const lang::TypeInfo& RawImage::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Engine.UI", .name = "RawImage",
        .baseType = &Behaviour::StaticType() });
    return type;
}

} // namespace platform
