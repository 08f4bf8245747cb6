/*
 * Defines the keyboard's runtime type and opens keyboards, recording each one.
 */
#include "platform/input/TouchScreenKeyboard.h"

#include "lang/TypeInfo.h"

namespace platform {

const lang::TypeInfo& TouchScreenKeyboard::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Engine", .name = "TouchScreenKeyboard",
        .baseType = &lang::Object::StaticType() });
    return type;
}

lang::Ref<TouchScreenKeyboard> TouchScreenKeyboard::Open(std::u16string text, TouchScreenKeyboardType type, bool autocorrection,
    bool multiline, bool secure)
{
    auto keyboard = lang::MakeRef<TouchScreenKeyboard>(std::move(text), type, autocorrection, multiline, secure);
    // The record shares ownership, so a keyboard stays alive and listed after its caller drops it,
    // until ResetForTests clears the list.
    s_opened.push_back(keyboard);
    return keyboard;
}

} // namespace platform
