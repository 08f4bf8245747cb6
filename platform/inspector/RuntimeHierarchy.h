// The runtime hierarchy view of the stand-in: the component of the scene window that lists the
// scene's objects. It holds a selection (select without forcing, deselect), named pseudo-scenes
// (groups the view shows like scenes) and a selection-changed notice. The notice calls its
// subscribers in subscription order; a subscriber that fails is logged as an exception and the
// rest still run. Subscribing the same function twice makes it run twice; each removal takes
// away one. Main thread only.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

#include <map>
#include <string>
#include <vector>

namespace platform {

class RuntimeHierarchy final : public Component {
    MORVANE_OBJECT_TYPE(RuntimeHierarchy)
public:
    using SelectionHandler = void (*)(const lang::Ref<Transform>& selection);

    RuntimeHierarchy() = default;

    // Without forcing, selecting the transform that is already selected raises no notice.
    void Select(const lang::Ref<Transform>& selection, bool forceSelection = false);
    void Deselect();
    lang::Ref<Transform> CurrentSelection() const { return m_selection; }

    void AddToPseudoScene(const std::u16string& scene, const lang::Ref<Transform>& transform);
    void RemoveFromPseudoScene(const std::u16string& scene, const lang::Ref<Transform>& transform, bool deleteIfEmpty);
    bool HasPseudoScene(const std::u16string& scene) const { return m_pseudoScenes.contains(scene); }
    std::vector<lang::Ref<Transform>> PseudoScene(const std::u16string& scene) const;

    void AddSelectionChanged(SelectionHandler handler) { m_handlers.push_back(handler); }
    // Removes the last subscription of that function, if any.
    void RemoveSelectionChanged(SelectionHandler handler);
    int32_t SelectionChangedCount() const { return static_cast<int32_t>(m_handlers.size()); }
    // Raises the selection-changed notice (the view does on every change; tests may directly).
    void RaiseSelectionChanged(const lang::Ref<Transform>& selection);

private:
    lang::Ref<Transform> m_selection;
    std::map<std::u16string, std::vector<lang::Ref<Transform>>> m_pseudoScenes;
    std::vector<SelectionHandler> m_handlers;
};

} // namespace platform
