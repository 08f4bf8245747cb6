// The UI event system of the stand-in: the raycast of a screen point against the UI graphics
// (raw images and texts whose rectangle holds the point, on active objects with the widget
// enabled), top-most first: later in hierarchy order draws over earlier, children over their
// parents. Every frame it follows the mouse: the top-most hit object and its ancestors are
// hovered, and objects that start or stop being hovered get pointer enter or exit (each of
// their handling components, as ExecuteEvents delivers). current() is the most recently
// enabled system. The raycast walks only active subtrees, and none at all while no graphic
// is enabled on an active object. Main thread only.
#pragma once

#include "platform/eventsystems/BaseEventData.h"
#include "platform/scene/ScriptComponent.h"

#include <vector>

namespace platform {

struct RaycastResult {
    lang::Ref<GameObject> gameObject;
    // 0 for the top-most hit, counting down.
    int32_t index = 0;
};

class EventSystem final : public ScriptComponent {
    MORVANE_OBJECT_TYPE(EventSystem)
public:
    EventSystem() = default;
    // A copy hovers nothing yet.
    EventSystem(const EventSystem& other) : ScriptComponent(other) {}
    MORVANE_COMPONENT_CLONE(EventSystem)

    static lang::Ref<EventSystem> current();

    void RaycastAll(const lang::Ref<PointerEventData>& eventData, std::vector<RaycastResult>& results) const;
    // The UI graphics (raw images and texts) list themselves here as they are attached, so
    // that a raycast with none enabled on an active object walks no scene.
    static void AddRaycastGraphic(const Behaviour& graphic);
    // The objects hovered now, innermost first.
    const std::vector<lang::WeakRef<GameObject>>& Hovered() const { return m_hovered; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    std::vector<lang::WeakRef<GameObject>> m_hovered;
};

} // namespace platform
