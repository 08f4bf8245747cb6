// An event of an animation clip: the name of the function it calls on the animated scene
// object's components, its parameters (text, float, integer) and its time in the clip.
// A plain object, made per firing. Main thread.
#pragma once

#include "lang/Object.h"

#include <string>

namespace platform {

class AnimationEvent final : public lang::Object {
    MORVANE_OBJECT_TYPE(AnimationEvent)
public:
    std::u16string functionName;
    std::u16string stringParameter;
    float floatParameter = 0.0f;
    int32_t intParameter = 0;
    float time = 0.0f;
};

} // namespace platform
