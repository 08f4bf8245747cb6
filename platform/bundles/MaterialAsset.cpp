/*
 * Turns JSON text into a Material: the key names are checked first, then each value is checked
 * just before it is set. The material exists before its optional values are read, so a later
 * failure drops the half-filled object and returns null. The texture comes through the caller's
 * resolver, which is called at most once.
 */
#include "platform/bundles/MaterialAsset.h"

#include "lang/TextCodec.h"
#include "platform/render/Texture.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace platform {

lang::Ref<Material> MaterialAsset::Read(std::u16string name, std::string_view json, const GameObjectTemplate::AssetResolver& assets,
    std::string* error)
{
    auto fail = [&](std::string what) -> lang::Ref<Material> {
        if (error)
            *error = std::move(what);
        return nullptr;
    };
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        return fail("not a JSON object");
    // An unlisted key fails the whole asset, so a misspelt optional key is reported instead of
    // ignored. A new key has to be added here as well as read below.
    for (const auto& [key, value] : doc.items())
        if (key != "shader" && key != "color" && key != "mainTexture" && key != "renderQueue")
            return fail("unknown key \"" + key + "\"");
    auto shader = doc.find("shader");
    if (shader == doc.end() || !shader->is_string())
        return fail("\"shader\" is missing or not a string");
    auto material = lang::MakeRef<Material>(std::move(name), lang::text::DecodeUtf8Lossy(shader->get<std::string>()));
    if (auto color = doc.find("color"); color != doc.end()) {
        if (!color->is_array() || color->size() < 3 || color->size() > 4)
            return fail("\"color\" is not a list of 3 or 4 numbers");
        // Alpha keeps this 1 when the list has three numbers: [1, 0, 0] sets 1, 0, 0, 1.
        float c[4] = { 0, 0, 0, 1 };
        for (size_t i = 0; i < color->size(); ++i) {
            if (!(*color)[i].is_number() || !std::isfinite((*color)[i].get<float>()))
                return fail("\"color\" holds something that is not a number");
            c[i] = (*color)[i].get<float>();
        }
        material->SetColor({ c[0], c[1], c[2], c[3] });
    }
    if (auto queue = doc.find("renderQueue"); queue != doc.end()) {
        // 2000.0 is refused, being a float in JSON terms. An unsigned value too large for int64_t
        // turns negative in get and fails the lower bound.
        if (!queue->is_number_integer() || queue->get<int64_t>() < 0 || queue->get<int64_t>() > 5000)
            return fail("\"renderQueue\" is not an integer in 0 to 5000");
        material->SetRenderQueue(static_cast<int32_t>(queue->get<int64_t>()));
    }
    // JSON null counts as absent here, while a null "color" or "renderQueue" fails.
    if (auto texture = doc.find("mainTexture"); texture != doc.end() && !texture->is_null()) {
        if (!texture->is_string())
            return fail("\"mainTexture\" is not an asset name");
        const std::string textureName = texture->get<std::string>();
        auto asset = assets ? assets(lang::text::DecodeUtf8Lossy(textureName)) : nullptr;
        // The cast of a null pointer is null, so the one check below covers an empty resolver, an
        // unknown name and an asset of another type.
        auto typed = std::dynamic_pointer_cast<Texture>(asset);
        if (!typed)
            return fail("\"mainTexture\" names no texture of the bundle: \"" + textureName + "\"");
        material->SetMainTexture(std::move(typed));
    }
    return material;
}

} // namespace platform
