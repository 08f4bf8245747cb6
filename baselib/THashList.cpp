#include "baselib/THashList.h"

namespace baselib {

namespace {

constexpr uint16_t kScrambleConstant = 0xA5;

uint16_t RotateLowByteLeft(uint16_t v) { return static_cast<uint16_t>((v & 0xFF00u) | (((v << 2) | ((v & 0xFFu) >> 6)) & 0xFFu)); }
uint16_t RotateLowByteRight(uint16_t v) { return static_cast<uint16_t>((v & 0xFF00u) | ((((v & 0xFFu) >> 2) | (v << 6)) & 0xFFu)); }

} // namespace

std::u16string EncodeSimpleText(std::u16string_view value)
{
    std::u16string out(value.size(), u'\0');
    const uint16_t length = static_cast<uint16_t>(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        const uint16_t shifted = RotateLowByteLeft(static_cast<uint16_t>(value[i] + i));
        out[i] = static_cast<char16_t>(static_cast<uint16_t>(kScrambleConstant - shifted - length));
    }
    return out;
}

std::u16string DecodeSimpleText(const NullableText& str)
{
    if (!str)
        return {};
    std::u16string out(str->size(), u'\0');
    const uint16_t length = static_cast<uint16_t>(str->size());
    for (size_t i = 0; i < str->size(); ++i) {
        const uint16_t shifted = static_cast<uint16_t>(kScrambleConstant - static_cast<uint16_t>((*str)[i]) - length);
        out[i] = static_cast<char16_t>(static_cast<uint16_t>(RotateLowByteRight(shifted) - i));
    }
    return out;
}

} // namespace baselib
