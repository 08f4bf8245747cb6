#include "platform/eventsystems/BaseEventData.h"
#include "platform/eventsystems/DragHandlers.h"
#include "platform/eventsystems/EventTrigger.h"
#include "platform/eventsystems/ExecuteEvents.h"

#include "platform/Log.h"
#include "platform/scene/GameObject.h"

namespace platform {

namespace {

const lang::TypeInfo& EventSystemsType(const char* name, const lang::TypeInfo& base)
{
    return lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Engine.EventSystems", .name = name, .baseType = &base });
}

template <class Handler, class Call>
int32_t Deliver(const lang::Ref<GameObject>& target, Call&& call)
{
    if (!IsAlive(target))
        return 0;
    const std::vector<lang::Ref<Component>> components = target->Components();
    int32_t called = 0;
    for (const lang::Ref<Component>& component : components) {
        auto* handler = dynamic_cast<Handler*>(component.get());
        if (!handler || component->IsDestroyed())
            continue;
        ++called;
        try {
            call(*handler);
        } catch (...) {
            Debug::LogException(lang::CurrentExceptionObject());
        }
    }
    return called;
}

} // namespace

const lang::TypeInfo& BaseEventData::StaticType()
{
    static const lang::TypeInfo& type = EventSystemsType("BaseEventData", lang::Object::StaticType());
    return type;
}

const lang::TypeInfo& PointerEventData::StaticType()
{
    static const lang::TypeInfo& type = EventSystemsType("PointerEventData", BaseEventData::StaticType());
    return type;
}

int32_t ExecuteEvents::BeginDrag(const lang::Ref<GameObject>& target, const lang::Ref<PointerEventData>& eventData)
{
    if (eventData) {
        eventData->dragging = true;
        eventData->pointerDrag = target;
    }
    return Deliver<IBeginDragHandler>(target, [&](IBeginDragHandler& h) { h.OnBeginDrag(eventData); });
}

int32_t ExecuteEvents::Drag(const lang::Ref<GameObject>& target, const lang::Ref<PointerEventData>& eventData)
{
    return Deliver<IDragHandler>(target, [&](IDragHandler& h) { h.OnDrag(eventData); });
}

int32_t ExecuteEvents::EndDrag(const lang::Ref<GameObject>& target, const lang::Ref<PointerEventData>& eventData)
{
    const int32_t called = Deliver<IEndDragHandler>(target, [&](IEndDragHandler& h) { h.OnEndDrag(eventData); });
    if (eventData)
        eventData->dragging = false;
    return called;
}

const lang::TypeInfo& EventTrigger::StaticType()
{
    static const lang::TypeInfo& type = EventSystemsType("EventTrigger", Behaviour::StaticType());
    return type;
}

int32_t EventTrigger::Raise(EventTriggerType kind, const lang::Ref<BaseEventData>& eventData) const
{
    const std::vector<Entry> entries = triggers;
    int32_t raised = 0;
    for (const Entry& entry : entries) {
        if (entry.eventID != kind || !entry.callback)
            continue;
        ++raised;
        entry.callback->Invoke(eventData);
    }
    return raised;
}

} // namespace platform
