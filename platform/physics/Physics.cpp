/*
 * Delivers physics notices to the components of a game object and keeps the table of layer names.
 * Each Send method wraps one receiver callback in a lambda and hands it to Deliver, which finds
 * the listening components, calls them and optionally records the outcome. The recording switch,
 * the records and the layer names share one static state. The type descriptions of the collider
 * and hit classes are defined here too.
 */
#include "platform/physics/Physics.h"

#include "platform/Log.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ControllerColliderHit.h"
#include "platform/physics/PhysicsMessageReceiver.h"
#include "platform/scene/GameObject.h"

#include <array>

namespace platform {

namespace {

const lang::TypeInfo& EngineType(const char* name, const lang::TypeInfo& base)
{
    return lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Engine", .name = name, .baseType = &base });
}

struct PhysicsState {
    bool recording = false;
    std::vector<Physics::Record> records;
    std::array<std::u16string, 32> layerNames;
};

// Layer 0 alone starts with a name; an empty string marks a layer without one.
std::array<std::u16string, 32> DefaultLayerNames()
{
    std::array<std::u16string, 32> names;
    names[0] = u"Default";
    return names;
}

PhysicsState& S()
{
    static PhysicsState state { .recording = false, .records = {}, .layerNames = DefaultLayerNames() };
    return state;
}

// Gives an empty name for null and for objects that are not an EngineObject.
std::u16string NameOf(const lang::Ref<lang::Object>& object)
{
    auto engineObject = std::dynamic_pointer_cast<EngineObject>(object);
    return engineObject ? engineObject->GetName() : std::u16string();
}

// Returns how many components were called. A handler that throws still counts, and a component
// destroyed by an earlier handler does not: with three listeners, where the first destroys the
// second and the third throws, the result is 2.
template <class Call>
int32_t Deliver(PhysicsNotice notice, const lang::Ref<GameObject>& receiver, const lang::Ref<Collider>& other, Call&& call)
{
    int32_t reached = 0;
    if (IsAlive(receiver)) {
        // A copy, because handlers may add or remove components during the loop. Its references
        // also keep each component in existence until the loop ends.
        const std::vector<lang::Ref<Component>> components = receiver->Components();
        for (const lang::Ref<Component>& component : components) {
            auto* target = dynamic_cast<PhysicsMessageReceiver*>(component.get());
            if (!target || component->IsDestroyed())
                continue;
            ++reached;
            try {
                call(*target);
            } catch (...) {
                // Logged rather than passed on, so one failing handler does not keep the notice
                // from the components after it.
                Debug::LogException(lang::CurrentExceptionObject());
            }
        }
    }
    // Recorded even when nobody was reached, with a count of 0. Since this comes after the calls,
    // a notice sent from inside a handler is recorded before the one that caused it.
    if (S().recording)
        S().records.push_back({ notice, receiver ? receiver->GetName() : std::u16string(), NameOf(other), reached });
    return reached;
}

// The null test matters because Deliver's arguments are evaluated up front, even if no component
// will be called.
lang::Ref<Collider> OtherOf(const lang::Ref<Collision>& collision) { return collision ? collision->collider() : nullptr; }
lang::Ref<Collider> OtherOf(const lang::Ref<ControllerColliderHit>& hit) { return hit ? hit->collider() : nullptr; }

} // namespace

const lang::TypeInfo& Collider::StaticType()
{
    static const lang::TypeInfo& type = EngineType("Collider", Component::StaticType());
    return type;
}

const lang::TypeInfo& CharacterController::StaticType()
{
    static const lang::TypeInfo& type = EngineType("CharacterController", Collider::StaticType());
    return type;
}

const lang::TypeInfo& Collision::StaticType()
{
    static const lang::TypeInfo& type = EngineType("Collision", lang::Object::StaticType());
    return type;
}

// Looked up through the collider on each call, not stored when the contact record is made.
lang::Ref<GameObject> Collision::gameObject() const { return m_collider ? m_collider->gameObject() : nullptr; }

const lang::TypeInfo& ControllerColliderHit::StaticType()
{
    static const lang::TypeInfo& type = EngineType("ControllerColliderHit", lang::Object::StaticType());
    return type;
}

lang::Ref<GameObject> ControllerColliderHit::gameObject() const { return m_collider ? m_collider->gameObject() : nullptr; }

int32_t Physics::SendCollisionEnter(const lang::Ref<GameObject>& receiver, const lang::Ref<Collision>& collision)
{
    // Capturing by reference is sound because Deliver runs the lambda before it returns and does
    // not store it.
    return Deliver(PhysicsNotice::CollisionEnter, receiver, OtherOf(collision), [&](PhysicsMessageReceiver& r) { r.OnCollisionEnter(collision); });
}

int32_t Physics::SendCollisionStay(const lang::Ref<GameObject>& receiver, const lang::Ref<Collision>& collision)
{
    return Deliver(PhysicsNotice::CollisionStay, receiver, OtherOf(collision), [&](PhysicsMessageReceiver& r) { r.OnCollisionStay(collision); });
}

int32_t Physics::SendCollisionExit(const lang::Ref<GameObject>& receiver, const lang::Ref<Collision>& collision)
{
    return Deliver(PhysicsNotice::CollisionExit, receiver, OtherOf(collision), [&](PhysicsMessageReceiver& r) { r.OnCollisionExit(collision); });
}

int32_t Physics::SendTriggerEnter(const lang::Ref<GameObject>& receiver, const lang::Ref<Collider>& other)
{
    return Deliver(PhysicsNotice::TriggerEnter, receiver, other, [&](PhysicsMessageReceiver& r) { r.OnTriggerEnter(other); });
}

int32_t Physics::SendTriggerStay(const lang::Ref<GameObject>& receiver, const lang::Ref<Collider>& other)
{
    return Deliver(PhysicsNotice::TriggerStay, receiver, other, [&](PhysicsMessageReceiver& r) { r.OnTriggerStay(other); });
}

int32_t Physics::SendTriggerExit(const lang::Ref<GameObject>& receiver, const lang::Ref<Collider>& other)
{
    return Deliver(PhysicsNotice::TriggerExit, receiver, other, [&](PhysicsMessageReceiver& r) { r.OnTriggerExit(other); });
}

int32_t Physics::SendControllerColliderHit(const lang::Ref<GameObject>& receiver, const lang::Ref<ControllerColliderHit>& hit)
{
    return Deliver(PhysicsNotice::ControllerColliderHit, receiver, OtherOf(hit),
                   [&](PhysicsMessageReceiver& r) { r.OnControllerColliderHit(hit); });
}

// Switching recording off keeps the records made so far; ClearRecords removes them.
void Physics::SetRecording(bool on) { S().recording = on; }
std::vector<Physics::Record> Physics::Records() { return S().records; }
void Physics::ClearRecords() { S().records.clear(); }

// Layers run from 0 to 31. Outside that range the result is the same empty string as for an
// unnamed layer.
std::u16string LayerNames::LayerToName(int32_t layer)
{
    if (layer < 0 || layer > 31)
        return {};
    return S().layerNames[static_cast<size_t>(layer)];
}

// Unnamed layers are skipped, so an empty name gives -1 instead of the first free slot. If two
// layers share a name, the lower number wins: with the same name on 8 and 12, the result is 8.
int32_t LayerNames::NameToLayer(std::u16string_view name)
{
    for (size_t i = 0; i < S().layerNames.size(); ++i)
        if (!S().layerNames[i].empty() && S().layerNames[i] == name)
            return static_cast<int32_t>(i);
    return -1;
}

// An out-of-range layer is ignored. Setting an empty name makes the layer unnamed again, and
// NameToLayer then passes over it.
void LayerNames::SetLayerName(int32_t layer, std::u16string name)
{
    if (layer < 0 || layer > 31)
        return;
    S().layerNames[static_cast<size_t>(layer)] = std::move(name);
}

// Restores the layer names only; the recording flag and the records are left as they are.
void LayerNames::ResetForTests() { S().layerNames = DefaultLayerNames(); }

} // namespace platform
