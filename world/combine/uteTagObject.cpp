/*
 * Defines the script type of the editor's tag and registers the function that fills a tag from a
 * template's fields.
 */
#include "world/combine/uteTagObject.h"

#include "platform/bundles/GameObjectTemplate.h"

namespace world {

const lang::TypeInfo& uteTagObject::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "", .name = "uteTagObject",
        .baseType = &platform::ScriptComponent::StaticType() });
    return type;
}

void RegisterCombineTemplateReaders()
{
    platform::TemplateReaders::Register<uteTagObject>([](uteTagObject& tag, const platform::TemplateFields& f) {
        // The strings are the names looked up in the template data, so a member can be renamed in
        // C++ only if its string stays as it is.
        tag.objPath = f.GetString("objPath");
        tag.isStatic = f.GetBool("isStatic");
        tag.isTC = f.GetBool("isTC");
        tag.layerName = f.GetString("layerName");
        tag.isPattern = f.GetBool("isPattern");
        tag.editorNoCollision = f.GetInt("editorNoCollision");
    });
}

} // namespace world
