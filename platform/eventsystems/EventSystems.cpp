/*
 * Turns the mouse position into hover changes and delivers pointer notifications to components.
 * Each frame EventSystem::Update raycasts, takes the top hit with its ancestors, compares that
 * chain with the one kept from the previous update and sends the differences through
 * ExecuteEvents, whose calls share one delivery template. Two function-local lists are shared by
 * all systems: the enabled systems, searched from the back by current(), and the registered
 * graphics, which let a raycast stop early. EventTrigger::Raise works separately, on the entries
 * of its own component.
 */
#include "platform/eventsystems/BaseEventData.h"
#include "platform/eventsystems/DragHandlers.h"
#include "platform/eventsystems/EventTrigger.h"
#include "platform/eventsystems/EventSystem.h"
#include "platform/eventsystems/ExecuteEvents.h"
#include "platform/eventsystems/PointerHandlers.h"
#include "platform/input/Input.h"
#include "platform/scene/BehaviourList.h"
#include "platform/scene/FindObjects.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/widgets/Text.h"

#include "platform/Log.h"
#include "platform/scene/GameObject.h"

#include <algorithm>

namespace platform {

namespace {

// Defines a type anew on each call, so callers keep the result in a function-local static.
const lang::TypeInfo& EventSystemsType(const char* name, const lang::TypeInfo& base)
{
    return lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Engine.EventSystems", .name = name, .baseType = &base });
}

// Handlers are found by dynamic_cast, so implementing the interface is enough to be called. A
// target that is not alive yields 0.
template <class Handler, class Call>
int32_t Deliver(const lang::Ref<GameObject>& target, Call&& call)
{
    if (!IsAlive(target))
        return 0;
    // This list holds its own references, so a handler may add or remove components without
    // disturbing the loop or freeing the one being called.
    const std::vector<lang::Ref<Component>> components = target->Components();
    int32_t called = 0;
    for (const lang::Ref<Component>& component : components) {
        auto* handler = dynamic_cast<Handler*>(component.get());
        // Checked at each turn, so a component destroyed by an earlier handler of the same
        // delivery is skipped.
        if (!handler || component->IsDestroyed())
            continue;
        // Counted before the call: with three handlers of which the second throws, the answer is
        // still 3.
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

// The data is marked before delivery so that handlers already see the drag and its target. This
// happens even when no handler takes the call and the answer is 0.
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

// The flag is cleared only after delivery, so OnEndDrag still sees the drag as running;
// pointerDrag keeps its target.
int32_t ExecuteEvents::EndDrag(const lang::Ref<GameObject>& target, const lang::Ref<PointerEventData>& eventData)
{
    const int32_t called = Deliver<IEndDragHandler>(target, [&](IEndDragHandler& h) { h.OnEndDrag(eventData); });
    if (eventData)
        eventData->dragging = false;
    return called;
}

int32_t ExecuteEvents::PointerEnter(const lang::Ref<GameObject>& target, const lang::Ref<PointerEventData>& eventData)
{
    return Deliver<IPointerEnterHandler>(target, [&](IPointerEnterHandler& h) { h.OnPointerEnter(eventData); });
}

int32_t ExecuteEvents::PointerExit(const lang::Ref<GameObject>& target, const lang::Ref<PointerEventData>& eventData)
{
    return Deliver<IPointerExitHandler>(target, [&](IPointerExitHandler& h) { h.OnPointerExit(eventData); });
}

namespace {

// In enabling order, the newest last. The weak references keep no system alive, so readers must
// expect expired entries.
std::vector<lang::WeakRef<EventSystem>>& EnabledSystems()
{
    static std::vector<lang::WeakRef<EventSystem>> systems;
    return systems;
}

BehaviourList& RaycastGraphics()
{
    static BehaviourList graphics;
    return graphics;
}

// One enabled raw image or text is enough; disabled ones are passed over and the search goes on.
bool IsRaycastTarget(const GameObject& object)
{
    for (const lang::Ref<Component>& component : object.Components()) {
        auto* behaviour = dynamic_cast<Behaviour*>(component.get());
        if (behaviour && (dynamic_cast<RawImage*>(behaviour) || dynamic_cast<Text*>(behaviour)) && behaviour->isActiveAndEnabled())
            return true;
    }
    return false;
}

} // namespace

const lang::TypeInfo& EventSystem::StaticType()
{
    static const lang::TypeInfo& type = EventSystemsType("EventSystem", ScriptComponent::StaticType());
    return type;
}

// Drops expired and destroyed entries from the back until a live one is found. With A then B
// enabled and B destroyed, B is popped and A is returned; null means that none is left.
lang::Ref<EventSystem> EventSystem::current()
{
    auto& systems = EnabledSystems();
    while (!systems.empty()) {
        if (auto system = systems.back().lock(); system && !system->IsDestroyed())
            return system;
        systems.pop_back();
    }
    return nullptr;
}

void EventSystem::OnEnable()
{
    EnabledSystems().push_back(std::static_pointer_cast<EventSystem>(shared_from_this()));
}

void EventSystem::OnDisable()
{
    auto& systems = EnabledSystems();
    // Removes this system wherever it stands in the list, and expired entries along with it.
    std::erase_if(systems, [this](const lang::WeakRef<EventSystem>& s) {
        auto system = s.lock();
        return !system || system.get() == this;
    });
}

void EventSystem::AddRaycastGraphic(const Behaviour& graphic) { RaycastGraphics().Add(graphic); }

// The results are cleared first, so a null event or no active graphic leaves them empty. Three
// hits get the indices 0, -1 and -2, top-most first.
void EventSystem::RaycastAll(const lang::Ref<PointerEventData>& eventData, std::vector<RaycastResult>& results) const
{
    results.clear();
    if (!eventData || !RaycastGraphics().AnyActiveAndEnabled())
        return;
    std::vector<lang::Ref<GameObject>> hits;
    ForEachActiveObject([&](const lang::Ref<GameObject>& object) {
        if (!IsRaycastTarget(*object))
            return;
        // A graphic without a RectTransform is never hit.
        const auto rect = object->GetComponent<RectTransform>();
        if (rect && rect->ContainsScreenPoint(eventData->position))
            hits.push_back(object);
    });
    // Hierarchy order is draw order: the last drawn is on top.
    int32_t index = 0;
    for (auto it = hits.rbegin(); it != hits.rend(); ++it)
        results.push_back({ *it, index-- });
}

void EventSystem::Update()
{
    auto data = lang::MakeRef<PointerEventData>();
    data->pointerId = -1;
    const Vector3 mouse = Input::mousePosition();
    data->position = { mouse.x, mouse.y };
    std::vector<RaycastResult> hits;
    RaycastAll(data, hits);
    std::vector<lang::Ref<GameObject>> now;
    // Walking up from the top hit lists the innermost object first. Lower hits play no part in
    // hovering.
    if (!hits.empty())
        for (auto t = hits.front().gameObject->transform(); t; t = t->parent())
            now.push_back(t->gameObject());
    // Objects freed since the last update drop out here and get no exit.
    std::vector<lang::Ref<GameObject>> before;
    for (const auto& weak : m_hovered)
        if (auto object = weak.lock())
            before.push_back(object);
    const auto contains = [](const std::vector<lang::Ref<GameObject>>& list, const lang::Ref<GameObject>& object) {
        return std::find(list.begin(), list.end(), object) != list.end();
    };
    // Stored before any notification, so a handler that reads Hovered() sees the new chain. The
    // loops below run on local lists.
    m_hovered.assign(now.begin(), now.end());
    // Exits come before enters, child before parent. Moving from A to B under one panel compares
    // {A, panel} with {B, panel}: A exits, B enters and the panel gets neither.
    for (const auto& object : before)
        if (!contains(now, object))
            ExecuteEvents::PointerExit(object, data);
    // Reversed, so that parents are entered before their children.
    for (auto it = now.rbegin(); it != now.rend(); ++it)
        if (!contains(before, *it))
            ExecuteEvents::PointerEnter(*it, data);
}

const lang::TypeInfo& EventTrigger::StaticType()
{
    static const lang::TypeInfo& type = EventSystemsType("EventTrigger", Behaviour::StaticType());
    return type;
}

// Works on a copy of the entries, so a listener may edit triggers during the run. An entry without
// a callback is neither run nor counted.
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
