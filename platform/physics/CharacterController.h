// A character controller: a capsule collider that moves by Move() calls instead of forces; the
// hits of a move are reported as controller hits (Physics::SendControllerColliderHit).
// Main thread only.
#pragma once

#include "platform/physics/Collider.h"

namespace platform {

class CharacterController final : public Collider {
    MORVANE_OBJECT_TYPE(CharacterController)
    MORVANE_DECLARED_FIELDS(CharacterController, height)
public:
    CharacterController() = default;
    CharacterController(const CharacterController& other) = default;
    MORVANE_COMPONENT_CLONE(CharacterController)

    float radius = 0.5f;
    float height = 2.0f;
};

} // namespace platform
