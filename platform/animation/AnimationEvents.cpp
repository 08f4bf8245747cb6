/*
 * Offers an animation event to the target's components and counts those that took it. FireText
 * wraps a name and a text in a new event and hands it to Fire, which does all the work.
 */
#include "platform/animation/AnimationEvents.h"

#include "platform/Log.h"
#include "platform/animation/AnimationEvent.h"
#include "platform/animation/AnimationEventReceiver.h"
#include "platform/scene/GameObject.h"

namespace platform {

const lang::TypeInfo& AnimationEvent::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Engine",
        .name = "AnimationEvent", .baseType = &lang::Object::StaticType() });
    return type;
}

int32_t AnimationEvents::Fire(const lang::Ref<GameObject>& target, const lang::Ref<AnimationEvent>& animationEvent)
{
    if (!IsAlive(target) || !animationEvent)
        return 0;
    // A local copy that holds references, so a receiver may add or remove components while the
    // loop runs; those destroyed on the way are skipped below.
    const std::vector<lang::Ref<Component>> components = target->Components();
    int32_t ran = 0;
    for (const lang::Ref<Component>& component : components) {
        auto* receiver = dynamic_cast<AnimationEventReceiver*>(component.get());
        if (!receiver || component->IsDestroyed())
            continue;
        try {
            if (receiver->InvokeAnimationFunction(animationEvent->functionName, animationEvent))
                ++ran;
        } catch (...) {
            // A receiver that threw counts as having the function, so its failure is logged once
            // and not also reported as a missing function.
            ++ran;
            Debug::LogException(lang::CurrentExceptionObject());
        }
    }
    if (ran == 0)
        Debug::LogError(u"AnimationEvent " + animationEvent->functionName + u" on " + target->GetName() + u" found no function to call");
    return ran;
}

int32_t AnimationEvents::FireText(const lang::Ref<GameObject>& target, std::u16string functionName, std::u16string stringParameter)
{
    auto animationEvent = lang::MakeRef<AnimationEvent>();
    animationEvent->functionName = std::move(functionName);
    animationEvent->stringParameter = std::move(stringParameter);
    return Fire(target, animationEvent);
}

} // namespace platform
