/*
 * Finds shaders and reference materials by testing whether a name contains a word from a table.
 * Both lookups scan the tables held by State and stop at the first match. GetReferenceMaterial
 * goes one step further and loads the asset whose path was found.
 */
#include "worldfiles/graphics/TextureToShaders.h"

#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/resources/Resources.h"
#include "worldfiles/files/VellFileUtilities.h"

namespace worldfiles {

// The initializer runs on the first call only; later calls return the same tables. Code outside
// the class sees them through const references.
TextureToShaders::Tables& TextureToShaders::State()
{
    static Tables tables = [] {
        Tables t;
        // A word that contains another must stand before it: with "OPA" ahead of "OPA_LIGHT", the
        // longer word would never be reached.
        t.shaders = {
            { u"WATER", u"Vell/WaterTransp" },
            { u"OPA_LIGHT", u"Vell/MobileDiffuse" },
            { u"OPA", std::u16string(platform::Shader::UnlitLightmap) },
            { u"TRANSP_LIGHT", std::u16string(platform::Shader::TransparentDiffuse) },
            { u"TRANSP", std::u16string(platform::Shader::UnlitTransparent) },
            { u"COLOR", std::u16string(platform::Shader::UnlitColor) },
            { u"DEFAULT", std::u16string(platform::Shader::UnlitTexture) },
        };
        t.materials = { { u"WATER", u"Assets/Resources/FXs/Water/TRANSP_LIGHT_WATER_WATER01.mat" } };
        return t;
    }();
    return tables;
}

const TextureToShaders::Table& TextureToShaders::nomenclatureToShaders() { return State().shaders; }
const TextureToShaders::Table& TextureToShaders::nomenclatureToMaterial() { return State().materials; }

// Builds the tables ahead of the first lookup; once they exist the call does nothing.
void TextureToShaders::MakeNomenclatureToShadersDictionary() { State(); }

std::u16string TextureToShaders::findShader(std::u16string_view name)
{
    for (const auto& [word, shader] : nomenclatureToShaders())
        if (name.find(word) != std::u16string_view::npos)
            return shader;
    // The same shader as the "DEFAULT" entry, so a name with that word and a name with none of the
    // words end up alike.
    return std::u16string(platform::Shader::UnlitTexture);
}

std::optional<std::u16string> TextureToShaders::FindReferenceMaterial(std::u16string_view name)
{
    for (const auto& [word, path] : nomenclatureToMaterial())
        if (name.find(word) != std::u16string_view::npos)
            return path;
    return std::nullopt;
}

lang::Ref<platform::Material> TextureToShaders::GetReferenceMaterial(std::u16string_view name)
{
    const auto path = FindReferenceMaterial(name);
    if (!path)
        return nullptr;
    std::u16string resource = VellFileUtilities::GetAssetPathFromResources(*path, true);
    // Resource paths are relative to the resources folder: the reference path names the
    // folder itself, which no load would find.
    constexpr std::u16string_view root = u"Assets/Resources/";
    // Removed only where the path still starts with it: "Assets/Resources/FXs/Water" becomes
    // "FXs/Water", while a path already relative stays as it is.
    if (resource.starts_with(root))
        resource.erase(0, root.size());
    return std::dynamic_pointer_cast<platform::Material>(platform::Resources::Load(resource, platform::Material::StaticType()));
}

std::u16string TextureToShaders::GetShaderNameForMaterialWithoutTexture() { return std::u16string(platform::Shader::UnlitColor); }

} // namespace worldfiles
