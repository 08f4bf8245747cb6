// Character constants of the engine's text rules, and the masks of input sources and
// modifier keys (left and right key one bit each, the pair their union). Constants only;
// any thread.
#pragma once

#include <cstdint>
#include <string_view>

namespace host {

class TStringConstants {
public:
    static constexpr char16_t spacecharacter = u' ';
    static constexpr char16_t nullcharacter = u'0';
    static constexpr char16_t decimalpoint = u'.';
    static constexpr char16_t minuscharacter = u'-';
    static constexpr char16_t oldstringlineend = u'\u00A7';

    // The characters that end a word, in this order (U+00A7 and the acute accent U+00B4 included).
    static constexpr std::u16string_view wordborder = u" .,;:-_><|!\"\u00A7$%&/\\()=?`\u00B4{[]}+*~#'";
    static constexpr std::u16string_view hexchars = u"0123456789abcdef";
    static constexpr std::u16string_view hexchars_upper = u"0123456789ABCDEF";

    static constexpr int32_t SI_UNKNOWN = 1;
    static constexpr int32_t SI_BUTTON = 2;
    static constexpr int32_t SI_POV = 3;
    static constexpr int32_t SI_KEY = 10;
    static constexpr int32_t SI_ANY = 255;

    static constexpr int32_t SI_LSHIFT = 1;
    static constexpr int32_t SI_RSHIFT = 2;
    static constexpr int32_t SI_SHIFT = SI_LSHIFT | SI_RSHIFT;
    static constexpr int32_t SI_LCTRL = 4;
    static constexpr int32_t SI_RCTRL = 8;
    static constexpr int32_t SI_CTRL = SI_LCTRL | SI_RCTRL;
    static constexpr int32_t SI_LALT = 16;
    static constexpr int32_t SI_RALT = 32;
    static constexpr int32_t SI_ALT = SI_LALT | SI_RALT;
    static constexpr int32_t SI_MAC_LOPT = 64;
    static constexpr int32_t SI_MAC_ROPT = 128;
    static constexpr int32_t SI_MAC_OPT = SI_MAC_LOPT | SI_MAC_ROPT;
};

static_assert(TStringConstants::wordborder.size() == 33);

} // namespace host
