/*
 * Turns physics notices into host events. Each notice method leads to one filter step, which finds
 * the other party's scene object through SceneObjectOf, compares its layer with layermask and, on
 * a match, calls HostEvents::SendToCpp. Nothing is kept between notices, so a changed layermask
 * takes effect from the next one.
 */
#include "host/events/PhysicsForwarders.h"

#include "host/HostEvents.h"
#include "platform/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ControllerColliderHit.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"

namespace host {

namespace {

// Defines a type on every call, so each caller keeps the result in a function-local static, which
// runs this once per class.
const lang::TypeInfo& ForwarderType(const char* name)
{
    return lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Morvane", .name = name,
                              .baseType = &platform::ScriptComponent::StaticType() });
}

// The scene object of a collider; a missing one is a null reference.
platform::GameObject& SceneObjectOf(const lang::Ref<platform::Collider>& collider)
{
    // Two references can be null here: the collider itself and the scene object it reports.
    return lang::deref(lang::deref(collider).gameObject());
}

} // namespace

const lang::TypeInfo& OnCollisionHandler::StaticType()
{
    static const lang::TypeInfo& type = ForwarderType("OnCollisionHandler");
    return type;
}

const lang::TypeInfo& OnTriggerHandler::StaticType()
{
    static const lang::TypeInfo& type = ForwarderType("OnTriggerHandler");
    return type;
}

const lang::TypeInfo& OnControllerColliderHitHandler::StaticType()
{
    static const lang::TypeInfo& type = ForwarderType("OnControllerColliderHitHandler");
    return type;
}

void OnCollisionHandler::OnCollisionEnter(const lang::Ref<platform::Collision>& collision) { Forward(Phase::Enter, collision); }
void OnCollisionHandler::OnCollisionStay(const lang::Ref<platform::Collision>& collision) { Forward(Phase::Stay, collision); }
void OnCollisionHandler::OnCollisionExit(const lang::Ref<platform::Collision>& collision) { Forward(Phase::Exit, collision); }

void OnCollisionHandler::Forward(Phase phase, const lang::Ref<platform::Collision>& collision)
{
    // Indexed by the numeric value of Phase: Enter is 0, Stay 1, Exit 2. Reordering the enum
    // without this table would send events under the wrong names.
    static constexpr std::u16string_view names[] = { u"OnCollisionEnter", u"OnCollisionStay", u"OnCollisionExit" };
    const std::u16string_view name = names[static_cast<int>(phase)];
    // Resolved ahead of the filter, so a null collision or collider is met whatever layermask
    // holds.
    platform::GameObject& other = SceneObjectOf(lang::deref(collision).collider());
    // Traced before the layer test, so contacts that are then dropped show up too; the second
    // trace below covers only those that pass.
    if (DEBUGCOLLISIONS) {
        std::u16string line = std::u16string(name) + u" on" + GetName() + u" with=" + other.ToString();
        if (phase == Phase::Enter)
            line += u" asked layermask=" + platform::LayerNames::LayerToName(layermask);
        platform::Debug::Log(line);
    }
    // With layermask 8 only an object on layer 8 passes; one on layer 3 does not, although 8 is
    // the bit for layer 3.
    if (other.layer() != layermask)
        return;
    if (DEBUGCOLLISIONS) {
        std::u16string line = std::u16string(name) + u" on" + GetName() + u" with=" + other.ToString();
        line += phase == Phase::Enter ? u" on layer=" + platform::LayerNames::LayerToName(other.layer()) + u", sending"
                                      : std::u16string(u" on layer, sending");
        platform::Debug::Log(line);
    }
    // The value is the whole contact record, not just the collider used for the filter.
    HostEvents::SendToCpp(name, gameObject(), { collision });
}

void OnTriggerHandler::OnTriggerEnter(const lang::Ref<platform::Collider>& other) { Forward(u"OnTriggerEnter", other); }
void OnTriggerHandler::OnTriggerStay(const lang::Ref<platform::Collider>& other) { Forward(u"OnTriggerStay", other); }
void OnTriggerHandler::OnTriggerExit(const lang::Ref<platform::Collider>& other) { Forward(u"OnTriggerExit", other); }

void OnTriggerHandler::Forward(std::u16string_view name, const lang::Ref<platform::Collider>& other)
{
    // The layer tested is that of the other object; this component's own layer plays no part.
    if (SceneObjectOf(other).layer() != layermask)
        return;
    HostEvents::SendToCpp(name, gameObject(), { other });
}

void OnControllerColliderHitHandler::OnControllerColliderHit(const lang::Ref<platform::ControllerColliderHit>& hit)
{
    // The hit record is needed twice: its collider decides the filter, then the record itself is
    // sent.
    if (SceneObjectOf(lang::deref(hit).collider()).layer() != layermask)
        return;
    HostEvents::SendToCpp(u"OnControllerColliderHit", gameObject(), { hit });
}

} // namespace host
