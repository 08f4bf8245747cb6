// Sprite sheets of the bundles: the ".sheet" text a packer reads (the texture's size and one
// rectangle per sprite, docs/BUNDLES.md) and the entry data it writes for the sheet's texture
// and its sprites, which the bundle reads back when the assets are loaded. Pure; any thread.
#pragma once

#include "lang/Ref.h"
#include "platform/math/Rect.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Sprite;
class Texture;
class Texture2D;

struct SheetSprite {
    std::string name;
    int32_t x = 0, y = 0, width = 0, height = 0;
};

struct Sheet {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<SheetSprite> sprites;
};

class SheetAsset {
public:
    // Textures of a sheet are at most this wide and high.
    static constexpr int32_t kMaxSize = 8192;

    // The ".sheet" text; nothing (and the reason, naming the line) when it is not one.
    static std::optional<Sheet> ReadSheet(std::string_view text, std::string* error = nullptr);

    // Entry data: the texture's "sheet <width> <height>", a sprite's "<x> <y> <width> <height>".
    static std::string TextureData(const Sheet& sheet);
    static std::string SpriteData(const SheetSprite& sprite);

    // The sheet's blank texture of its size; null when the data is not a sheet texture's.
    static lang::Ref<Texture2D> ReadTexture(std::u16string name, std::string_view data);
    // A sprite cut from the sheet's texture; null (and the reason) when the data is no
    // rectangle inside the texture or there is no texture.
    static lang::Ref<Sprite> ReadSprite(std::u16string name, std::string_view data, const lang::Ref<Texture>& texture,
                                        std::string* error = nullptr);
};

} // namespace platform
