/*
 * Defines the component's runtime type on the first call of StaticType and returns the same
 * reference from then on.
 */
#include "world/render/ScreenTransitionImageEffectScript.h"

namespace world {

const lang::TypeInfo& ScreenTransitionImageEffectScript::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "", .name = "ScreenTransitionImageEffectScript",
        .baseType = &platform::ScriptComponent::StaticType() });
    return type;
}

} // namespace world
