// What a component implements to hear the physics notices of its scene object: contacts
// (begin, continue, end), trigger notices (another collider enters, stays in, leaves) and
// controller hits. Every notice goes to every live component of the object that implements
// this; the defaults ignore it.
#pragma once

#include "lang/Ref.h"

namespace platform {

class Collider;
class Collision;
class ControllerColliderHit;

class PhysicsMessageReceiver {
public:
    virtual ~PhysicsMessageReceiver() = default;

    virtual void OnCollisionEnter(const lang::Ref<Collision>& /*collision*/) {}
    virtual void OnCollisionStay(const lang::Ref<Collision>& /*collision*/) {}
    virtual void OnCollisionExit(const lang::Ref<Collision>& /*collision*/) {}
    virtual void OnTriggerEnter(const lang::Ref<Collider>& /*other*/) {}
    virtual void OnTriggerStay(const lang::Ref<Collider>& /*other*/) {}
    virtual void OnTriggerExit(const lang::Ref<Collider>& /*other*/) {}
    virtual void OnControllerColliderHit(const lang::Ref<ControllerColliderHit>& /*hit*/) {}
};

} // namespace platform
