// The physics notices of the stand-in, raised by the caller (a test, a scripted scene) on the
// receiving scene object: each goes to every live component of that object that implements
// PhysicsMessageReceiver, in component order. A receiver that fails is logged as an exception
// and the next still runs. Each call answers how many receivers it reached and records the
// notice (kind, receiver, other party) so tests can read what physics delivered.
// Main thread only.
#pragma once

#include "lang/Ref.h"
#include "platform/scene/Forward.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class Collider;
class Collision;
class ControllerColliderHit;

enum class PhysicsNotice : int32_t {
    CollisionEnter,
    CollisionStay,
    CollisionExit,
    TriggerEnter,
    TriggerStay,
    TriggerExit,
    ControllerColliderHit,
};

class Physics {
public:
    struct Record {
        PhysicsNotice notice;
        std::u16string receiver;
        std::u16string other;
        int32_t receivers;
    };

    static int32_t SendCollisionEnter(const lang::Ref<GameObject>& receiver, const lang::Ref<Collision>& collision);
    static int32_t SendCollisionStay(const lang::Ref<GameObject>& receiver, const lang::Ref<Collision>& collision);
    static int32_t SendCollisionExit(const lang::Ref<GameObject>& receiver, const lang::Ref<Collision>& collision);
    static int32_t SendTriggerEnter(const lang::Ref<GameObject>& receiver, const lang::Ref<Collider>& other);
    static int32_t SendTriggerStay(const lang::Ref<GameObject>& receiver, const lang::Ref<Collider>& other);
    static int32_t SendTriggerExit(const lang::Ref<GameObject>& receiver, const lang::Ref<Collider>& other);
    static int32_t SendControllerColliderHit(const lang::Ref<GameObject>& receiver, const lang::Ref<ControllerColliderHit>& hit);

    // Recording is off unless a test turns it on (stay notices come every physics step).
    static void SetRecording(bool on);
    static std::vector<Record> Records();
    static void ClearRecords();
};

// The names of the 32 layers: 0 "Default", the others "" until a scene names them.
class LayerNames {
public:
    static std::u16string LayerToName(int32_t layer);
    // -1 when no layer has that name.
    static int32_t NameToLayer(std::u16string_view name);
    // Outside 0..31 does nothing.
    static void SetLayerName(int32_t layer, std::u16string name);
    static void ResetForTests();
};

} // namespace platform
