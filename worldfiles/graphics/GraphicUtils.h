// Reading the sprite-sheet parameters out of an animated texture's name. Main thread only.
#pragma once

#include <string_view>

namespace worldfiles {

class AnimatedTexture;

class GraphicUtils {
public:
    // Splits the name at '_', takes the first token with "ANIMATED", splits it at '-'; a part
    // starting with X, Y, B, E or S sets the columns, rows, first frame, last frame or
    // milliseconds per frame from the integer after the letter; other parts are ignored. Any
    // failure (no such token, an empty part, no integer after the letter) logs its exception
    // text and answers false; numbers set before it stay set.
    static bool RetrieveAnimatedTextureParamsFromTextureName(std::u16string_view textureName, AnimatedTexture& animatedTexture);
};

} // namespace worldfiles
