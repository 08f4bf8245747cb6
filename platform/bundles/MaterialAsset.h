// "Material" assets of the bundle container: a JSON object {"shader": name, "color": [r, g, b]
// or [r, g, b, a], "mainTexture": asset name, "renderQueue": n}, every key but "shader"
// optional. The main texture is a texture asset of the same bundle. Main thread only.
#pragma once

#include "platform/bundles/GameObjectTemplate.h"
#include "platform/render/Material.h"

namespace platform {

class MaterialAsset {
public:
    // The material, or null with *error set when the text is not one.
    static lang::Ref<Material> Read(std::u16string name, std::string_view json, const GameObjectTemplate::AssetResolver& assets,
        std::string* error = nullptr);
};

} // namespace platform
