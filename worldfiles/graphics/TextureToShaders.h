// The naming convention of textures and materials: a word in a name picks the shader (the
// first word of the table, in its order, that the name contains; case-sensitive), the shaders
// of see-through houses and of decals, and the reference materials by name. The tables are
// filled once, on first use. Main thread only.
#pragma once

#include "lang/Ref.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {
class Material;
}

namespace worldfiles {

class TextureToShaders {
public:
    static constexpr std::u16string_view shaderForTransparencyHouses = u"Vell/TransparentGhost";
    static constexpr std::u16string_view shaderForTransparencyHousesZWrite = u"Vell/TransparentGhostZWrite";
    static constexpr std::u16string_view shaderForDecals = u"Vell/MobileDiffuse";

    using Table = std::vector<std::pair<std::u16string, std::u16string>>;
    // Word -> shader name, in lookup order.
    static const Table& nomenclatureToShaders();
    // Word -> reference material asset path.
    static const Table& nomenclatureToMaterial();

    // The built-in unlit texture shader when no word matches; so "OPA_LIGHT" wins over "OPA",
    // "TRANSP_LIGHT" over "TRANSP", and a name with "WATER" always gets the water shader.
    static std::u16string findShader(std::u16string_view name);
    static std::optional<std::u16string> FindReferenceMaterial(std::u16string_view name);
    // Loaded from the built-in resources (the path made relative to the resources folder); null when no word matches, nothing loads or the
    // loaded object is no material.
    static lang::Ref<platform::Material> GetReferenceMaterial(std::u16string_view name);
    static bool IsAnimatedTextureMesh(std::u16string_view textureName) { return textureName.find(u"ANIMATED-") != std::u16string_view::npos; }
    static std::u16string GetShaderNameForMaterialWithoutTexture();
    static void MakeNomenclatureToShadersDictionary();

private:
    struct Tables {
        Table shaders;
        Table materials;
    };
    static Tables& State();
};

} // namespace worldfiles
