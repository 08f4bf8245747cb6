/*
 * Keeps the selection, the pseudo-scenes and the subscribers of a hierarchy view. Select and
 * Deselect store the new selection first and then notify through RaiseSelectionChanged, so a
 * handler that asks CurrentSelection() gets the new value. Pseudo-scenes are independent of the
 * selection and raise no notice.
 */
#include "platform/inspector/RuntimeHierarchy.h"

#include "lang/Exception.h"
#include "platform/Log.h"

#include <algorithm>

namespace platform {

const lang::TypeInfo& RuntimeHierarchy::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "RuntimeInspectorNamespace",
        .name = "RuntimeHierarchy", .baseType = &Component::StaticType() });
    return type;
}

void RuntimeHierarchy::Select(const lang::Ref<Transform>& selection, bool forceSelection)
{
    if (!forceSelection && selection == m_selection)
        return;
    m_selection = selection;
    RaiseSelectionChanged(m_selection);
}

void RuntimeHierarchy::Deselect()
{
    // Deselecting with nothing selected raises no notice.
    if (!m_selection)
        return;
    m_selection = nullptr;
    RaiseSelectionChanged(nullptr);
}

void RuntimeHierarchy::AddToPseudoScene(const std::u16string& scene, const lang::Ref<Transform>& transform)
{
    // Indexing creates the pseudo-scene on first use. A transform already in it is not added
    // twice.
    auto& members = m_pseudoScenes[scene];
    if (std::find(members.begin(), members.end(), transform) == members.end())
        members.push_back(transform);
}

void RuntimeHierarchy::RemoveFromPseudoScene(const std::u16string& scene, const lang::Ref<Transform>& transform, bool deleteIfEmpty)
{
    auto it = m_pseudoScenes.find(scene);
    if (it == m_pseudoScenes.end())
        return;
    std::erase(it->second, transform);
    // Without deleteIfEmpty the emptied pseudo-scene stays, and HasPseudoScene still answers true.
    if (deleteIfEmpty && it->second.empty())
        m_pseudoScenes.erase(it);
}

std::vector<lang::Ref<Transform>> RuntimeHierarchy::PseudoScene(const std::u16string& scene) const
{
    auto it = m_pseudoScenes.find(scene);
    return it == m_pseudoScenes.end() ? std::vector<lang::Ref<Transform>> {} : it->second;
}

void RuntimeHierarchy::RemoveSelectionChanged(SelectionHandler handler)
{
    for (auto it = m_handlers.rbegin(); it != m_handlers.rend(); ++it)
        if (*it == handler) {
            // Converts the reverse iterator to the forward one that erase needs. For {A, B, A} and
            // handler A, it points at index 2, leaving {A, B}.
            m_handlers.erase(std::next(it).base());
            return;
        }
}

void RuntimeHierarchy::RaiseSelectionChanged(const lang::Ref<Transform>& selection)
{
    // A copy: a subscriber may subscribe or unsubscribe while the notice runs.
    const std::vector<SelectionHandler> handlers = m_handlers;
    for (SelectionHandler handler : handlers) {
        try {
            handler(selection);
        } catch (const lang::ThrownException& e) {
            Debug::LogException(e.Object());
        } catch (const std::exception& e) {
            // The message is widened char by char to UTF-16 units, with no decoding.
            Debug::LogError(u"RuntimeHierarchy: a selection handler failed: " + std::u16string(e.what(), e.what() + std::char_traits<char>::length(e.what())));
        }
    }
}

} // namespace platform
