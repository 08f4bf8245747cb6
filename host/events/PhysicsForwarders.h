// The three physics forwarders. On every notice each takes the layer of the other party's
// scene object (the collider touched, the other collider of the trigger, the collider the
// controller hit) and, only when it equals `layermask` exactly (one layer number, not a bit
// mask), sends the event with its own scene object as sender and the notice's object as value:
//   OnCollisionHandler              "OnCollisionEnter" / "OnCollisionStay" / "OnCollisionExit", the contact record
//   OnTriggerHandler                "OnTriggerEnter" / "OnTriggerStay" / "OnTriggerExit", the other collider
//   OnControllerColliderHitHandler  "OnControllerColliderHit", the hit record
// OnCollisionHandler writes trace lines while its DEBUGCOLLISIONS is on (off; nothing sets it).
// A failed send propagates to the physics delivery, which logs it. Main thread only.
#pragma once

#include "platform/physics/PhysicsMessageReceiver.h"
#include "platform/scene/ScriptComponent.h"

#include <cstdint>
#include <string_view>

namespace host {

class OnCollisionHandler final : public platform::ScriptComponent, public platform::PhysicsMessageReceiver {
    MORVANE_OBJECT_TYPE(OnCollisionHandler)
    MORVANE_DECLARED_FIELDS(OnCollisionHandler, DEBUGCOLLISIONS, layermask)
public:
    bool DEBUGCOLLISIONS = false;
    int32_t layermask = 0;

    void OnCollisionEnter(const lang::Ref<platform::Collision>& collision) override;
    void OnCollisionStay(const lang::Ref<platform::Collision>& collision) override;
    void OnCollisionExit(const lang::Ref<platform::Collision>& collision) override;

private:
    enum class Phase { Enter, Stay, Exit };
    void Forward(Phase phase, const lang::Ref<platform::Collision>& collision);
};

class OnTriggerHandler final : public platform::ScriptComponent, public platform::PhysicsMessageReceiver {
    MORVANE_OBJECT_TYPE(OnTriggerHandler)
    MORVANE_DECLARED_FIELDS(OnTriggerHandler, layermask)
public:
    int32_t layermask = 0;

    void OnTriggerEnter(const lang::Ref<platform::Collider>& other) override;
    void OnTriggerStay(const lang::Ref<platform::Collider>& other) override;
    void OnTriggerExit(const lang::Ref<platform::Collider>& other) override;

private:
    void Forward(std::u16string_view name, const lang::Ref<platform::Collider>& other);
};

class OnControllerColliderHitHandler final : public platform::ScriptComponent, public platform::PhysicsMessageReceiver {
    MORVANE_OBJECT_TYPE(OnControllerColliderHitHandler)
    MORVANE_DECLARED_FIELDS(OnControllerColliderHitHandler, layermask)
public:
    int32_t layermask = 0;

    void OnControllerColliderHit(const lang::Ref<platform::ControllerColliderHit>& hit) override;
};

} // namespace host
