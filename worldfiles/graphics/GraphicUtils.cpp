/*
 * Parses a texture name into the public fields of an AnimatedTexture with two splits: one at '_'
 * to find the token, one at '-' to read its parts. Failures are thrown inside and end in a single
 * catch, so the caller sees just true or false.
 */
#include "worldfiles/graphics/GraphicUtils.h"

#include "lang/Exception.h"
#include "lang/TextCodec.h"
#include "platform/Log.h"
#include "worldfiles/WorldNumberText.h"
#include "worldfiles/graphics/AnimatedTexture.h"

#include <vector>

namespace worldfiles {
namespace {

// The parts are views into the text and must not outlive it. Empty parts are kept: "a--b" gives
// "a", "" and "b", and an empty text gives one empty part.
std::vector<std::u16string_view> Split(std::u16string_view text, char16_t separator)
{
    std::vector<std::u16string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::u16string_view::npos ? std::u16string_view::npos : at - start));
        if (at == std::u16string_view::npos)
            return parts;
        start = at + 1;
    }
}

} // namespace

bool GraphicUtils::RetrieveAnimatedTextureParamsFromTextureName(std::u16string_view textureName, AnimatedTexture& animatedTexture)
{
    try {
        std::u16string_view token;
        bool found = false;
        for (std::u16string_view t : Split(textureName, u'_')) {
            if (t.find(u"ANIMATED") != std::u16string_view::npos) {
                token = t;
                found = true;
                break;
            }
        }
        if (!found)
            lang::Throw<lang::NullReferenceException>();
        for (std::u16string_view part : Split(token, u'-')) {
            if (part.empty())
                lang::Throw<lang::IndexOutOfRangeException>();
            int32_t* target = nullptr;
            // A plain "ANIMATED" part starts with 'A' and ends in the default case. "X4" selects
            // the columns and parses "4"; when a letter occurs twice, the later part wins.
            switch (part.front()) {
            case u'X': target = &animatedTexture.numberOfHorizontalTilesInTexture; break;
            case u'Y': target = &animatedTexture.numberOfVerticalTilesInTexture; break;
            case u'B': target = &animatedTexture.firstTileOffset; break;
            case u'E': target = &animatedTexture.lastTileOffset; break;
            case u'S': target = &animatedTexture.timeForTileSwitchInMs; break;
            default: break;
            }
            if (target)
                *target = ParseInt32Text(lang::text::EncodeUtf8(part.substr(1)));
        }
        return true;
    } catch (...) {
        // Caught here so that a badly named texture does not throw into the caller's Start.
        platform::Debug::Log(lang::CurrentExceptionObject()->Message());
        return false;
    }
}

} // namespace worldfiles
