// Character classes and trimming shared by the base library's text functions: the
// platform's white-space set (used where the engine trims "white space") and the plain
// blank (character 32, used where the engine trims blanks only). Pure; any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace baselib {

// The platform's white space: U+0009..U+000D, U+0020, U+0085, U+00A0, U+1680,
// U+2000..U+200A, U+2028, U+2029, U+202F, U+205F, U+3000.
bool IsWhiteSpace(char16_t c);

std::u16string_view TrimWhiteSpace(std::u16string_view text);
std::u16string_view TrimWhiteSpaceStart(std::u16string_view text);
std::u16string_view TrimWhiteSpaceEnd(std::u16string_view text);

// Blanks (character 32) only.
std::u16string_view TrimBlanks(std::u16string_view text);

// 'A'..'Z' become 'a'..'z'; nothing else changes.
inline char16_t FoldAscii(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }
inline std::u16string FoldAscii(std::u16string_view text)
{
    std::u16string folded(text);
    for (char16_t& c : folded)
        c = FoldAscii(c);
    return folded;
}

} // namespace baselib

namespace baselib {

// A text that may be null (nullopt), as the engine's texts may be.
using NullableText = std::optional<std::u16string_view>;

} // namespace baselib
