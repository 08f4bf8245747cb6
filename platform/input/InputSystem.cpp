/*
 * Defines the runtime types of the keyboard classes and creates key controls on demand.
 */
#include "platform/input/InputSystem.h"

#include "lang/TypeInfo.h"

namespace platform {

const lang::TypeInfo& KeyControl::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Engine.InputSystem.Controls", .name = "KeyControl",
        .baseType = &lang::Object::StaticType() });
    return type;
}

const lang::TypeInfo& Keyboard::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Engine.InputSystem", .name = "Keyboard",
        .baseType = &lang::Object::StaticType() });
    return type;
}

lang::Ref<KeyControl> Keyboard::Control(Key key)
{
    // A reference to the map slot, so the assignment below stores the new control. Later calls
    // return the same object, and its pressed state is shared by all holders.
    lang::Ref<KeyControl>& control = m_controls[key];
    if (!control)
        control = lang::MakeRef<KeyControl>(key, static_cast<int32_t>(key));
    return control;
}

} // namespace platform
