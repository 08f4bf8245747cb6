#include "platform/animation/Animator.h"

#include "platform/bundles/GameObjectTemplate.h"

namespace platform {

const lang::TypeInfo& Animator::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Engine", .name = "Animator",
        .baseType = &Behaviour::StaticType() });
    return type;
}

void Animator::Update(float deltaTime)
{
    m_advances.push_back(deltaTime);
    m_advancedTime += deltaTime;
}

void Animator::RegisterTemplateReader()
{
    TemplateReaders::Register<Animator>([](Animator& animator, const TemplateFields& f) {
        animator.SetEnabled(f.GetBool("enabled", true));
        animator.SetSpeed(f.GetFloat("speed", animator.speed()));
    });
}

} // namespace platform
