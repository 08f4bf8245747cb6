// What the 3D client's camera and streaming front need of the avatar and level code before
// that code exists in this module: the local player's transform (UPlayer3D.Instance's object)
// and the current level's nearest-tile lookup. The 3D bridge fills these hooks when it makes
// the local player and the level manager; empty hooks, or hooks answering null, mean there is
// no local player or no current level. Main thread only.
#pragma once

#include "platform/math/Vector3.h"
#include "platform/scene/Transform.h"

#include <functional>

namespace world {

struct LocalPlayerLink {
    static inline std::function<lang::Ref<platform::Transform>()> transform;

    // The local player's transform, or null.
    static lang::Ref<platform::Transform> Current() { return transform ? transform() : nullptr; }
    static void ResetForTests() { transform = nullptr; }
};

} // namespace world
