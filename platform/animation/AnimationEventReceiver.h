// What a component implements to take the animation events of its scene object: it answers
// whether it has a function of the event's name, and runs it when it has.
#pragma once

#include "lang/Ref.h"

#include <string_view>

namespace platform {

class AnimationEvent;

class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    // True when this component has the function the event calls (it has then run it).
    virtual bool InvokeAnimationFunction(std::u16string_view functionName, const lang::Ref<AnimationEvent>& animationEvent) = 0;
};

} // namespace platform
