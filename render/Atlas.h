// One texture atlas: its number, the root of its packing tree, the wrapper of its engine
// texture (no id) and how many textures it holds. Main thread only.
#pragma once

#include "lang/Ref.h"

#include <cstdint>

namespace render {

class TextureAtlasNode;
class Texture2DWrapper;

struct Atlas {
    int32_t number = 0;
    TextureAtlasNode* root = nullptr;
    lang::Ref<Texture2DWrapper> texWrapper;
    int32_t numberOfTextures = 0;
};

} // namespace render
