/*
 * Trimming only narrows a view of the caller's text, so a result must not outlive that text, and a
 * text made up of trimmed characters alone gives an empty view.
 */
#include "baselib/TextRules.h"

namespace baselib {

bool IsWhiteSpace(char16_t c)
{
    if (c == 0x20 || (c >= 0x09 && c <= 0x0D))
        return true;
    // Settles the remaining ASCII characters early.
    if (c < 0x85)
        return false;
    return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029
        || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::u16string_view TrimWhiteSpaceStart(std::u16string_view text)
{
    size_t begin = 0;
    while (begin < text.size() && IsWhiteSpace(text[begin]))
        ++begin;
    return text.substr(begin);
}

std::u16string_view TrimWhiteSpaceEnd(std::u16string_view text)
{
    size_t end = text.size();
    while (end > 0 && IsWhiteSpace(text[end - 1]))
        --end;
    return text.substr(0, end);
}

std::u16string_view TrimWhiteSpace(std::u16string_view text)
{
    return TrimWhiteSpaceEnd(TrimWhiteSpaceStart(text));
}

std::u16string_view TrimBlanks(std::u16string_view text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    // The bound is begin, not 0: for three blanks both ends meet at 3 and the length is 0.
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.substr(begin, end - begin);
}

} // namespace baselib
