// The hit record of a character controller's move: the controller that moved, the collider it
// hit (and that collider's scene object), the hit point and normal, and the move direction
// and length. A new record is made for every hit. Main thread.
#pragma once

#include "lang/Object.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Forward.h"

namespace platform {

class CharacterController;
class Collider;

class ControllerColliderHit final : public lang::Object {
    MORVANE_OBJECT_TYPE(ControllerColliderHit)
public:
    ControllerColliderHit(lang::Ref<CharacterController> controller, lang::Ref<Collider> collider)
        : m_controller(std::move(controller)), m_collider(std::move(collider)) {}

    const lang::Ref<CharacterController>& controller() const { return m_controller; }
    const lang::Ref<Collider>& collider() const { return m_collider; }
    lang::Ref<GameObject> gameObject() const;

    Vector3 point {};
    Vector3 normal {};
    Vector3 moveDirection {};
    float moveLength = 0.0f;

private:
    lang::Ref<CharacterController> m_controller;
    lang::Ref<Collider> m_collider;
};

} // namespace platform
