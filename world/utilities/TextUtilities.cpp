/*
 * Three independent static helpers: a search that walks from one find of a text to the next, an
 * encoder that puts a one-unit length code before a text, and a wrapping add or subtract. They
 * share no state.
 */
#include "world/utilities/TextUtilities.h"

#include "lang/Cast.h"

namespace world {

int32_t Extensions::IndexOfNth(const lang::Ref<lang::String>& str, const lang::Ref<lang::String>& value, int32_t nth)
{
    const std::u16string& text = lang::deref(str).Units();
    const std::u16string& needle = lang::deref(value).Units();
    size_t offset = text.find(needle);
    for (int32_t i = 0; i < nth; ++i) {
        // Finds may overlap: "aa" in "aaa" is at 0 for nth 0, at 1 for nth 1, and gives -1 for nth
        // 2.
        if (offset == std::u16string::npos)
            return -1;
        // An empty value is found at every position, the end included; one past the end has
        // nothing more to find.
        offset = offset + 1 > text.size() ? std::u16string::npos : text.find(needle, offset + 1);
    }
    return offset == std::u16string::npos ? -1 : static_cast<int32_t>(offset);
}

lang::Ref<lang::String> TOrvelConnection::Get1PlusTextNetString(const lang::Ref<lang::String>& text)
{
    const std::u16string& units = lang::deref(text).Units();
    std::u16string out;
    if (units.size() > static_cast<size_t>(MAX1BYTEVALUE)) {
        out.reserve(MAX1BYTEVALUE + 1);
        out.push_back(char16_t { 255 });
        out.append(units, 0, MAX1BYTEVALUE);
    } else {
        out.reserve(units.size() + 1);
        // An empty text gets code 32, and 223 units give 255, the code a cut text also carries.
        out.push_back(static_cast<char16_t>(units.size() + 32));
        out.append(units);
    }
    return lang::String::FromUtf16(std::move(out));
}

int32_t MyPublicRuntimeExampleClass::CountThingsAndDoStuff(int32_t parameter1, int32_t parameter2, bool parameter3)
{
    // Unsigned arithmetic wraps where signed overflow would be undefined: 2147483647 + 1 gives
    // -2147483648.
    const auto a = static_cast<uint32_t>(parameter1);
    const auto b = static_cast<uint32_t>(parameter2);
    return static_cast<int32_t>(parameter3 ? a + b : a - b);
}

} // namespace world
