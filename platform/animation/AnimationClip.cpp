/*
 * Registers the clip type under EngineObject, whose base also keeps the clip's name; only the
 * length is stored here.
 */
#include "platform/animation/AnimationClip.h"

namespace platform {

const lang::TypeInfo& AnimationClip::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Engine", .name = "AnimationClip",
        .baseType = &EngineObject::StaticType() });
    return type;
}

AnimationClip::AnimationClip(std::u16string name, float length) : m_length(length) { SetName(std::move(name)); }

} // namespace platform
