/*
 * Defines the component's runtime type under Behaviour and registers the reader that fills it from
 * template fields.
 */
#include "platform/render/Skybox.h"

#include "platform/bundles/GameObjectTemplate.h"

namespace platform {

const lang::TypeInfo& Skybox::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Engine", .name = "Skybox",
        .baseType = &Behaviour::StaticType() });
    return type;
}

void Skybox::RegisterTemplateReader()
{
    TemplateReaders::Register<Skybox>([](Skybox& skybox, const TemplateFields& f) {
        skybox.SetEnabled(f.GetBool("enabled", true));
        // Without the key the material stays as it was, whereas a missing "enabled" falls back to
        // true.
        if (f.Has("material"))
            skybox.SetMaterial(f.GetAsset<Material>("material"));
    });
}

} // namespace platform
