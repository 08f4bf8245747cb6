// Firing an animation event on a scene object, as the animation system does when its clip
// passes the event: every live component that implements AnimationEventReceiver is offered
// the event's function, in component order; one that fails is logged as an exception and the
// next is still offered it. When no component has the function an error is logged.
// Answers how many components ran it. Main thread only.
#pragma once

#include "lang/Ref.h"
#include "platform/scene/Forward.h"

#include <cstdint>
#include <string>

namespace platform {

class AnimationEvent;

class AnimationEvents {
public:
    static int32_t Fire(const lang::Ref<GameObject>& target, const lang::Ref<AnimationEvent>& animationEvent);
    // An event calling `functionName` with a text parameter.
    static int32_t FireText(const lang::Ref<GameObject>& target, std::u16string functionName, std::u16string stringParameter);
};

} // namespace platform
