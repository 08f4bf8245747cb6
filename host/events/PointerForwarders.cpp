// The drag forwarder, the animation-event forwarder and the event-trigger sample.
#include "host/HostEvents.h"
#include "host/events/DraggableEvents.h"
#include "host/events/EventTriggerDelegateExample.h"
#include "host/events/OnAnimationEventHandler.h"
#include "lang/Cast.h"
#include "platform/animation/AnimationEvent.h"
#include "platform/eventsystems/BaseEventData.h"
#include "platform/eventsystems/EventTrigger.h"
#include "platform/scene/GameObject.h"

namespace host {

namespace {

// Shared by the three StaticType methods of this file; the static in each one keeps the definition
// to a single run per class.
const lang::TypeInfo& HostComponentType(const char* name)
{
    return lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Morvane", .name = name,
                              .baseType = &platform::ScriptComponent::StaticType() });
}

} // namespace

const lang::TypeInfo& DraggableEvents::StaticType()
{
    static const lang::TypeInfo& type = HostComponentType("DraggableEvents");
    return type;
}

// The three drag methods differ only in the event name. Each passes on the received event object
// itself, so the receiver gets the same object the event system delivered.
void DraggableEvents::OnBeginDrag(const lang::Ref<platform::PointerEventData>& eventData)
{
    HostEvents::SendToCpp(u"OnBeginDrag", gameObject(), { eventData });
}

void DraggableEvents::OnDrag(const lang::Ref<platform::PointerEventData>& eventData)
{
    HostEvents::SendToCpp(u"OnDrag", gameObject(), { eventData });
}

void DraggableEvents::OnEndDrag(const lang::Ref<platform::PointerEventData>& eventData)
{
    HostEvents::SendToCpp(u"OnEndDrag", gameObject(), { eventData });
}

const lang::TypeInfo& OnAnimationEventHandler::StaticType()
{
    static const lang::TypeInfo& type = HostComponentType("OnAnimationEventHandler");
    return type;
}

void OnAnimationEventHandler::OnAnimationEvent(const std::u16string& text)
{
    // The text is wrapped as a language string because the value list carries object references,
    // not native strings.
    HostEvents::SendToCpp(u"OnAnimationEvent", gameObject(), { lang::Str(text) });
}

// The result tells the caller whether the name was handled here. The comparison is exact and
// case-sensitive: "onAnimationEvent" gives false and sends nothing.
bool OnAnimationEventHandler::InvokeAnimationFunction(std::u16string_view functionName,
                                                      const lang::Ref<platform::AnimationEvent>& animationEvent)
{
    if (functionName != u"OnAnimationEvent")
        return false;
    // The event is dereferenced only after the name has matched, so a null event does no harm
    // under another function name.
    OnAnimationEvent(lang::deref(animationEvent).stringParameter);
    return true;
}

const lang::TypeInfo& EventTriggerDelegateExample::StaticType()
{
    static const lang::TypeInfo& type = HostComponentType("EventTriggerDelegateExample");
    return type;
}

void EventTriggerDelegateExample::Start()
{
    // The trigger component has to be on the scene object before this step runs; without it the
    // null reference is met here and no entry is built.
    platform::EventTrigger& trigger = lang::deref(GetComponent<platform::EventTrigger>());
    platform::EventTrigger::Entry entry;
    entry.eventID = platform::EventTriggerType::PointerDown;
    // The listener captures nothing, so it does not depend on this component staying alive.
    entry.callback->AddListener([](const lang::Ref<platform::BaseEventData>& data) {
        // The check is the whole of the sample's handler.
        lang::cast<platform::PointerEventData>(data);
    });
    // Added last, once kind and listener are set; the move leaves the local entry unfit for
    // further use.
    trigger.triggers.push_back(std::move(entry));
}

} // namespace host
