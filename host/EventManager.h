// Subscriptions of the native scripts to the events of scene objects: each operation puts the
// matching forwarder component on the scene object (of the widget) unless a live one is there,
// or destroys it (the engine's ordinary, end-of-frame destroy) if one is there; a forwarder
// removed earlier in the frame is not there, so removing and adding again in one frame leaves
// exactly one live forwarder, the new one. A scene object
// has at most one forwarder of each kind, shared by every subscriber; adding a physics
// forwarder again only sets its layer number. A null scene object or widget is a
// NullReferenceException. Reached by the native core through the binding table only.
// Main thread only.
#pragma once

#include "lang/Object.h"
#include "platform/scene/GameObject.h"

#include <cstdint>

namespace platform {
class Button;
class Dropdown;
class InputField;
class ScrollRect;
class Scrollbar;
class Slider;
class Toggle;
} // namespace platform

namespace host {

class EventManager final : public lang::Object {
    MORVANE_OBJECT_TYPE(EventManager)
public:
    EventManager() = default;

    static void AddDraggableEventsHandler(const lang::Ref<platform::GameObject>& go);
    static void RemoveDraggableEventsHandler(const lang::Ref<platform::GameObject>& go);

    static void AddEventHandlerTo(const lang::Ref<platform::InputField>& var);
    static void AddEventHandlerTo(const lang::Ref<platform::Dropdown>& var);
    static void AddEventHandlerTo(const lang::Ref<platform::Button>& var);
    static void AddEventHandlerTo(const lang::Ref<platform::Toggle>& var);
    static void AddEventHandlerTo(const lang::Ref<platform::Slider>& var);
    static void AddEventHandlerTo(const lang::Ref<platform::ScrollRect>& var);
    static void AddEventHandlerTo(const lang::Ref<platform::Scrollbar>& var);

    // No overload for the scrollbar: its forwarder goes only with its scene object.
    static void RemoveEventHandleFrom(const lang::Ref<platform::InputField>& var);
    static void RemoveEventHandleFrom(const lang::Ref<platform::Dropdown>& var);
    static void RemoveEventHandleFrom(const lang::Ref<platform::Button>& var);
    static void RemoveEventHandleFrom(const lang::Ref<platform::Toggle>& var);
    static void RemoveEventHandleFrom(const lang::Ref<platform::Slider>& var);
    static void RemoveEventHandleFrom(const lang::Ref<platform::ScrollRect>& var);

    static void AddOnCollisionHandlerTo(const lang::Ref<platform::GameObject>& var, int32_t layerMask);
    static void AddOnTriggerHandlerTo(const lang::Ref<platform::GameObject>& var, int32_t layerMask);
    static void AddOnControllerColliderHitHandlerTo(const lang::Ref<platform::GameObject>& var, int32_t layerMask);
    static void RemoveOnCollisionHandlerFrom(const lang::Ref<platform::GameObject>& var);
    static void RemoveOnTriggerHandlerFrom(const lang::Ref<platform::GameObject>& var);
    static void RemoveOnControllerColliderHitHandleFrom(const lang::Ref<platform::GameObject>& var);

    static void AddOnAnimationEventHandlerTo(const lang::Ref<platform::GameObject>& var);
    static void RemoveAnimationEventHandlerFrom(const lang::Ref<platform::GameObject>& var);
};

} // namespace host
