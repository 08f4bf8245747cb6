/*
 * Keeps at most one live forwarder component of each kind on a scene object for event
 * subscriptions. The public operations resolve their argument to a scene object and then go
 * through Ensure or RemoveFrom, which both search with Present. Since a destroy takes effect
 * later, RemoveFrom notes the forwarder in the list behind Removed, and Present passes over those
 * noted there.
 */
#include "host/EventManager.h"

#include "host/events/DraggableEvents.h"
#include "host/events/OnAnimationEventHandler.h"
#include "host/events/PhysicsForwarders.h"
#include "host/events/WidgetForwarders.h"
#include "lang/Cast.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Dropdown.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/ScrollRect.h"
#include "platform/widgets/Scrollbar.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Toggle.h"

#include <algorithm>
#include <vector>

namespace host {

namespace {

// Forwarders removed and not destroyed yet: the engine destroys at the end of the frame, and
// until then the removed one still looks live. An add in that frame must not take it.
std::vector<lang::WeakRef<platform::Component>>& Removed()
{
    // One list serves all forwarder kinds, since entries are matched by address. The references
    // are weak, so being listed does not keep a component alive.
    static std::vector<lang::WeakRef<platform::Component>> removed;
    return removed;
}

bool IsRemoved(const platform::Component& component)
{
    auto& removed = Removed();
    // Trimming on each query keeps the list from growing. An entry goes once its component is
    // freed or destroyed, even if something else still holds a reference to it.
    std::erase_if(removed, [](const lang::WeakRef<platform::Component>& weak) {
        const auto c = weak.lock();
        return !c || c->IsDestroyed();
    });
    return std::any_of(removed.begin(), removed.end(), [&](const auto& weak) { return weak.lock().get() == &component; });
}

// The scene object's forwarder of that kind that is not on its way out, if any.
template <class Forwarder>
lang::Ref<Forwarder> Present(const platform::GameObject& go)
{
    // The search goes past the first match because a remove and an add in one frame leave two
    // components on the object: the old one, noted as removed, and the new one, which is the one
    // to return.
    for (lang::Ref<Forwarder>& c : go.GetComponents<Forwarder>())
        if (!IsRemoved(*c))
            return c;
    return nullptr;
}

// An existing forwarder comes back with its settings untouched; callers that need a setting write
// it on the result.
template <class Forwarder>
lang::Ref<Forwarder> Ensure(platform::GameObject& go)
{
    if (lang::Ref<Forwarder> present = Present<Forwarder>(go))
        return present;
    return go.AddComponent<Forwarder>();
}

// A second removal in the same frame finds nothing through Present and does nothing, so a
// forwarder is neither destroyed nor listed twice.
template <class Forwarder>
void RemoveFrom(const platform::GameObject& go)
{
    if (lang::Ref<Forwarder> present = Present<Forwarder>(go)) {
        platform::EngineObject::Destroy(present);
        Removed().push_back(present);
    }
}

// The scene object of a widget; a null widget is a null reference.
template <class Widget>
platform::GameObject& SceneObjectOf(const lang::Ref<Widget>& widget)
{
    // Two checks in one: a null widget raises at the inner deref, a widget without a scene object
    // at the outer one.
    return lang::deref(lang::deref(widget).gameObject());
}

} // namespace

const lang::TypeInfo& EventManager::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Morvane", .name = "EventManager",
                                                           .baseType = &lang::Object::StaticType() });
    return type;
}

// Adds are not counted: after two adds, a single remove ends the forwarding for both subscribers.
// The same holds for the other add and remove pairs below.
void EventManager::AddDraggableEventsHandler(const lang::Ref<platform::GameObject>& go) { Ensure<DraggableEvents>(lang::deref(go)); }
void EventManager::RemoveDraggableEventsHandler(const lang::Ref<platform::GameObject>& go) { RemoveFrom<DraggableEvents>(lang::deref(go)); }

// The overload picks the forwarder kind from the widget's static type, so widgets of different
// kinds on one scene object each get their own forwarder.
void EventManager::AddEventHandlerTo(const lang::Ref<platform::InputField>& var) { Ensure<InputFieldEvents>(SceneObjectOf(var)); }
void EventManager::AddEventHandlerTo(const lang::Ref<platform::Dropdown>& var) { Ensure<DropdownEvents>(SceneObjectOf(var)); }
void EventManager::AddEventHandlerTo(const lang::Ref<platform::Button>& var) { Ensure<ButtonEvents>(SceneObjectOf(var)); }
void EventManager::AddEventHandlerTo(const lang::Ref<platform::Toggle>& var) { Ensure<ToggleEvents>(SceneObjectOf(var)); }
void EventManager::AddEventHandlerTo(const lang::Ref<platform::Slider>& var) { Ensure<SliderEvents>(SceneObjectOf(var)); }
void EventManager::AddEventHandlerTo(const lang::Ref<platform::ScrollRect>& var) { Ensure<ScrollRectEvents>(SceneObjectOf(var)); }
void EventManager::AddEventHandlerTo(const lang::Ref<platform::Scrollbar>& var) { Ensure<ScrollbarEvents>(SceneObjectOf(var)); }

void EventManager::RemoveEventHandleFrom(const lang::Ref<platform::InputField>& var) { RemoveFrom<InputFieldEvents>(SceneObjectOf(var)); }
void EventManager::RemoveEventHandleFrom(const lang::Ref<platform::Dropdown>& var) { RemoveFrom<DropdownEvents>(SceneObjectOf(var)); }
void EventManager::RemoveEventHandleFrom(const lang::Ref<platform::Button>& var) { RemoveFrom<ButtonEvents>(SceneObjectOf(var)); }
void EventManager::RemoveEventHandleFrom(const lang::Ref<platform::Toggle>& var) { RemoveFrom<ToggleEvents>(SceneObjectOf(var)); }
void EventManager::RemoveEventHandleFrom(const lang::Ref<platform::Slider>& var) { RemoveFrom<SliderEvents>(SceneObjectOf(var)); }
void EventManager::RemoveEventHandleFrom(const lang::Ref<platform::ScrollRect>& var) { RemoveFrom<ScrollRectEvents>(SceneObjectOf(var)); }

// The value is written whether the forwarder is new or was already there, and it replaces the old
// one without combining: adding with 8 and then with 12 leaves one forwarder holding 12.
void EventManager::AddOnCollisionHandlerTo(const lang::Ref<platform::GameObject>& var, int32_t layerMask)
{
    Ensure<OnCollisionHandler>(lang::deref(var))->layermask = layerMask;
}

void EventManager::AddOnTriggerHandlerTo(const lang::Ref<platform::GameObject>& var, int32_t layerMask)
{
    Ensure<OnTriggerHandler>(lang::deref(var))->layermask = layerMask;
}

void EventManager::AddOnControllerColliderHitHandlerTo(const lang::Ref<platform::GameObject>& var, int32_t layerMask)
{
    Ensure<OnControllerColliderHitHandler>(lang::deref(var))->layermask = layerMask;
}

// The layer value goes with the forwarder; a later add creates a new component and sets the value
// from its own argument.
void EventManager::RemoveOnCollisionHandlerFrom(const lang::Ref<platform::GameObject>& var) { RemoveFrom<OnCollisionHandler>(lang::deref(var)); }
void EventManager::RemoveOnTriggerHandlerFrom(const lang::Ref<platform::GameObject>& var) { RemoveFrom<OnTriggerHandler>(lang::deref(var)); }

void EventManager::RemoveOnControllerColliderHitHandleFrom(const lang::Ref<platform::GameObject>& var)
{
    RemoveFrom<OnControllerColliderHitHandler>(lang::deref(var));
}

// Carries no layer value, so adding again while one is live changes nothing.
void EventManager::AddOnAnimationEventHandlerTo(const lang::Ref<platform::GameObject>& var) { Ensure<OnAnimationEventHandler>(lang::deref(var)); }

void EventManager::RemoveAnimationEventHandlerFrom(const lang::Ref<platform::GameObject>& var)
{
    RemoveFrom<OnAnimationEventHandler>(lang::deref(var));
}

} // namespace host
