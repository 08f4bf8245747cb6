/*
 * Show and hide share one helper that switches the canvas's children; the other operations reach
 * the hierarchy view through View(). Calls that take a selection check the scene object and the
 * selection first, while the rest test the pointer from View(). Subscribing and unsubscribing pass
 * the same static function, which sends each selection on to the native scripts.
 */
#include "host/InspectorExtensions.h"

#include "host/HostEvents2.h"
#include "lang/Cast.h"
#include "platform/inspector/RuntimeHierarchy.h"
#include "platform/scene/GameObject.h"

namespace host {

namespace {

constexpr std::u16string_view kCanvasName = u"SceneGraphCanvas";
constexpr std::u16string_view kHierarchyName = u"RuntimeHierarchy";

// Switches the children and leaves the canvas object's own active state alone.
void SetWindowsActive(bool active)
{
    lang::Ref<platform::GameObject> canvas = platform::GameObject::Find(kCanvasName);
    if (!canvas)
        return;
    // A copy: activation callbacks may change the children.
    const std::vector<lang::Ref<platform::Transform>> children = canvas->transform()->Children();
    for (const auto& child : children)
        if (auto go = child->gameObject())
            go->SetActive(active);
}

// The view of the scene object "RuntimeHierarchy"; null when there is no such object, a null
// reference when the object lacks the view.
platform::RuntimeHierarchy* View()
{
    lang::Ref<platform::GameObject> go = platform::GameObject::Find(kHierarchyName);
    if (!go)
        return nullptr;
    return &lang::deref(go->GetComponent<platform::RuntimeHierarchy>());
}

} // namespace

const lang::TypeInfo& InspectorExtensions::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Morvane", .name = "InspectorExtensions",
                                                           .baseType = &lang::Object::StaticType() });
    return type;
}

void InspectorExtensions::ShowInspector() { SetWindowsActive(true); }

void InspectorExtensions::HideInspector() { SetWindowsActive(false); }

void InspectorExtensions::InspectorSelect(const lang::Ref<platform::Transform>& selection)
{
    // The object is checked here because View() returns null without it and its result is used
    // unchecked below. A null selection is ignored and does not clear the current one;
    // InspectorDeselect does that.
    if (!platform::GameObject::Find(kHierarchyName) || !selection)
        return;
    View()->Select(selection, false);
}

void InspectorExtensions::InspectorDeselect()
{
    if (auto* view = View())
        view->Deselect();
}

void InspectorExtensions::InspectorAddToPseudoScene(const lang::Ref<lang::String>& pseudoscenenName,
                                                    const lang::Ref<platform::Transform>& selection)
{
    if (!platform::GameObject::Find(kHierarchyName) || !selection)
        return;
    // The name is dereferenced only after both checks, so a null name fails only when the object
    // and the selection exist.
    View()->AddToPseudoScene(lang::deref(pseudoscenenName).Units(), selection);
}

void InspectorExtensions::InspectorRemoveFromPseudoScene(const lang::Ref<lang::String>& pseudoscenenName,
                                                         const lang::Ref<platform::Transform>& selection, bool deletePseudoSceneIfEmpty)
{
    if (!platform::GameObject::Find(kHierarchyName) || !selection)
        return;
    View()->RemoveFromPseudoScene(lang::deref(pseudoscenenName).Units(), selection, deletePseudoSceneIfEmpty);
}

void InspectorExtensions::AddOnHierarchySelectionChangedEvent()
{
    if (auto* view = View())
        view->AddSelectionChanged(&InspectorExtensions::onHierarchySelectionChanged);
}

void InspectorExtensions::RemoveOnHierarchySelectionChangedEvent()
{
    // Passes the same function as the subscribing call, so that the view can match it.
    if (auto* view = View())
        view->RemoveSelectionChanged(&InspectorExtensions::onHierarchySelectionChanged);
}

void InspectorExtensions::onHierarchySelectionChanged(const lang::Ref<platform::Transform>& selection)
{
    // The callback receives only the selection, so the sender is looked up again by name.
    HostEvents2::SendToCpp(lang::String::FromUtf16(u"onHierarchySelectionChanged"), platform::GameObject::Find(kHierarchyName),
                           HostEvents2::Values({ selection }));
}

} // namespace host
