#include "platform/render/Material.h"

namespace platform {

const lang::TypeInfo& Material::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Engine", .name = "Material",
        .baseType = &EngineObject::StaticType() });
    return type;
}

Material::Material(std::u16string name, std::u16string shaderName, int32_t passCount)
    : EngineObject(std::move(name)), m_shaderName(std::move(shaderName)), m_passCount(passCount)
{
}

} // namespace platform
