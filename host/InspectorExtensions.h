// Drives the runtime hierarchy and inspector windows for the native scripts. The windows sit
// under the scene object "SceneGraphCanvas"; the hierarchy view is the RuntimeHierarchy
// component of the scene object "RuntimeHierarchy". Both are looked up by name at every call,
// and an operation does nothing when its object is missing; an object "RuntimeHierarchy"
// without the view fails as a null reference. Selection changes reach the native scripts as the
// event "onHierarchySelectionChanged", sent through HostEvents2 with the view's scene object as
// sender: a null selection (a cleared one) or a missing sender fails the send, which the view's
// notice logs; nothing is sent then. No state of its own. Main thread only.
#pragma once

#include "lang/String.h"
#include "platform/scene/Transform.h"

namespace host {

class InspectorExtensions final : public lang::Object {
    MORVANE_OBJECT_TYPE(InspectorExtensions)
public:
    // The native scripts may make instances; they have no state.
    InspectorExtensions() = default;

    static void ShowInspector();
    static void HideInspector();
    static void InspectorSelect(const lang::Ref<platform::Transform>& selection);
    static void InspectorDeselect();
    static void InspectorAddToPseudoScene(const lang::Ref<lang::String>& pseudoscenenName, const lang::Ref<platform::Transform>& selection);
    static void InspectorRemoveFromPseudoScene(const lang::Ref<lang::String>& pseudoscenenName,
                                               const lang::Ref<platform::Transform>& selection, bool deletePseudoSceneIfEmpty);
    // Each call subscribes once more; each removal takes one subscription away.
    static void AddOnHierarchySelectionChangedEvent();
    static void RemoveOnHierarchySelectionChangedEvent();
    static void onHierarchySelectionChanged(const lang::Ref<platform::Transform>& selection);
};

} // namespace host
