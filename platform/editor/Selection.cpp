/*
 * Holds the selection as a weak reference, so selecting an object does not keep it in memory.
 * Reads go through activeGameObject, which checks the mode and that the object is alive, and the
 * gizmo pass starts from its answer.
 */
#include "platform/editor/Selection.h"

#include "platform/Log.h"
#include "platform/editor/Gizmos.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ScriptComponent.h"

namespace platform {

void Selection::SetEditorMode(bool editor)
{
    s_editorMode = editor;
    if (!editor)
        s_selected.reset();
}

lang::Ref<GameObject> Selection::activeGameObject()
{
    auto selected = s_selected.lock();
    return s_editorMode && IsAlive(selected) ? selected : nullptr;
}

void Selection::SetActiveGameObject(const lang::Ref<GameObject>& selected)
{
    if (s_editorMode)
        s_selected = selected;
}

void Selection::DrawSelectedGizmos()
{
    // Cleared before the selection is checked, so a pass with nothing selected leaves an empty
    // record.
    Gizmos::Clear();
    auto selected = activeGameObject();
    if (!selected)
        return;
    // A copy: a gizmo call may add or remove components.
    const auto components = selected->Components();
    for (const auto& component : components) {
        auto script = std::dynamic_pointer_cast<ScriptComponent>(component);
        // Checked at each turn, since an earlier script's call may have destroyed or disabled this
        // one.
        if (!script || !IsAlive(script) || !script->isActiveAndEnabled())
            continue;
        Gizmos::matrix = Matrix4x4::Identity();
        Gizmos::color = Color { 1, 1, 1, 1 };
        try {
            script->OnDrawGizmosSelected();
        } catch (...) {
            // Logged and swallowed, so one throwing script does not stop the ones after it.
            Debug::LogException(lang::CurrentExceptionObject());
        }
    }
    Gizmos::matrix = Matrix4x4::Identity();
    Gizmos::color = Color { 1, 1, 1, 1 };
}

void Selection::ResetForTests()
{
    s_editorMode = false;
    s_selected.reset();
    Gizmos::Clear();
}

} // namespace platform
