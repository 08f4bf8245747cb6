// An animation clip of the stand-in: a name and a length in seconds. Nothing is sampled; the
// animator's states play clips by their lengths. Main thread only.
#pragma once

#include "platform/scene/EngineObject.h"

namespace platform {

class AnimationClip final : public EngineObject {
    MORVANE_OBJECT_TYPE(AnimationClip)
public:
    AnimationClip(std::u16string name, float length);

    float length() const { return m_length; }

private:
    float m_length;
};

} // namespace platform
