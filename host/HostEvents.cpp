#include "host/HostEvents.h"

#include "baselib/TString.h"
#include "host/NativeTypedDelegates.h"
#include "host/UReflection.h"
#include "lang/Cast.h"

namespace host {

namespace {

// Lower case under "en-US": ASCII directly, anything else through the culture's case map.
std::u16string LowerCased(std::u16string_view name)
{
    std::u16string lower(name);
    bool ascii = true;
    for (char16_t& c : lower) {
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c + (u'a' - u'A'));
        else if (c >= 0x80)
            ascii = false;
    }
    if (ascii)
        return lower;
    return std::u16string(baselib::TString(name).ToLower()->View());
}

} // namespace

void HostEvents::SendToCpp(std::u16string_view name, const lang::Ref<platform::GameObject>& sender,
                           std::span<const lang::Ref<lang::Object>> values)
{
    std::u16string text;
    text.reserve(48 + 24 * values.size());
    UReflection::AppendStringFromObject(text, sender);
    for (const lang::Ref<lang::Object>& value : values) {
        text += u'|';
        UReflection::AppendStringFromObject(text, value);
    }
    const int32_t nameLength = static_cast<int32_t>(name.size());
    const int32_t textLength = static_cast<int32_t>(text.size());
    NativeTypedDelegates::MessageReceiveFromComponent(lang::String::FromUtf16(LowerCased(name)), nameLength,
                                                      lang::String::FromUtf16(std::move(text)), textLength);
}

void HostEvents::SendToCpp(const lang::Ref<lang::String>& name, const lang::Ref<platform::GameObject>& sender,
                           const lang::Ref<lang::Array>& values)
{
    std::u16string text;
    UReflection::AppendStringFromObject(text, sender);
    const lang::Array& array = lang::deref(values);
    for (int32_t i = 0; i < array.Length(); ++i) {
        text += u'|';
        UReflection::AppendStringFromObject(text, array.GetBoxed(static_cast<size_t>(i)));
    }
    // The name is read after the values are encoded, as the message is built in that order.
    const std::u16string& given = lang::deref(name).Units();
    const int32_t textLength = static_cast<int32_t>(text.size());
    NativeTypedDelegates::MessageReceiveFromComponent(lang::String::FromUtf16(LowerCased(given)),
                                                      static_cast<int32_t>(given.size()),
                                                      lang::String::FromUtf16(std::move(text)), textLength);
}

} // namespace host
