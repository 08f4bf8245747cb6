#include "host/VirtualKeyboard.h"

#include "host/NativeTypedDelegates.h"
#include "lang/Cast.h"
#include "lang/TypeInfo.h"

namespace host {

using platform::TouchScreenKeyboardType;

const lang::TypeInfo& VirtualKeyboard::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Morvane", .name = "VirtualKeyboard",
        .baseType = &platform::ScriptComponent::StaticType() });
    return type;
}

TouchScreenKeyboardType VirtualKeyboard::KindOf(const lang::String* inputType, bool& secure)
{
    secure = false;
    if (inputType == nullptr)
        return TouchScreenKeyboardType::Default;
    const std::u16string& type = inputType->Units();
    if (type == u"number")
        return TouchScreenKeyboardType::DecimalPad;
    if (type == u"email")
        return TouchScreenKeyboardType::EmailAddress;
    if (type == u"password") {
        secure = true;
        return TouchScreenKeyboardType::ASCIICapable;
    }
    if (type == u"url")
        return TouchScreenKeyboardType::URL;
    return TouchScreenKeyboardType::Default;
}

void VirtualKeyboard::OpenVirtualKeyboard(const lang::Ref<lang::String>& text, const lang::Ref<lang::String>& inputType)
{
    bool secure = false;
    const TouchScreenKeyboardType kind = KindOf(inputType.get(), secure);
    mobileKeys = platform::TouchScreenKeyboard::Open(text ? text->Units() : std::u16string(), kind, true, false, secure);
}

void VirtualKeyboard::ForceCloseVirtualKeyboard(bool /*withText*/)
{
    if (mobileKeys)
        mobileKeys->SetActive(false);
}

void VirtualKeyboard::SetVirtualKeyboardText(const lang::Ref<lang::String>& text)
{
    const lang::String& s = lang::deref(text);
    NativeTypedDelegates::SetVirtualKeyboardText(text, static_cast<int32_t>(s.LengthInUnits()));
}

void VirtualKeyboard::Update()
{
    if (!mobileKeys)
        return;
    if (mobileKeys->status() != platform::TouchScreenKeyboard::Status::Done)
        return;
    const lang::Ref<platform::TouchScreenKeyboard> done = mobileKeys;
    SetVirtualKeyboardText(lang::String::FromUtf16(done->text()));
    // The native core may have opened the next keyboard while it took the text: keep that one.
    if (mobileKeys == done)
        mobileKeys = nullptr;
}

} // namespace host
