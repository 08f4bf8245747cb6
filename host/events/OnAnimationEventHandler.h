// The animation-event forwarder: an animation event of its scene object that calls the
// function "OnAnimationEvent" is sent as "OnAnimationEvent" with the event's text parameter.
// Other function names are not this component's. No start work. Main thread only.
#pragma once

#include "platform/animation/AnimationEventReceiver.h"
#include "platform/scene/ScriptComponent.h"

#include <string>

namespace host {

class OnAnimationEventHandler final : public platform::ScriptComponent, public platform::AnimationEventReceiver {
    MORVANE_OBJECT_TYPE(OnAnimationEventHandler)
public:
    void OnAnimationEvent(const std::u16string& text);

    bool InvokeAnimationFunction(std::u16string_view functionName, const lang::Ref<platform::AnimationEvent>& animationEvent) override;
};

} // namespace host
