// The editor's selection: the one selected scene object, which exists only in editor mode
// (outside it the selection reads as none and setting it is ignored). Each frame, after the
// render callbacks, the frame loop runs the gizmo pass: it clears the gizmo record and, in
// editor mode, calls OnDrawGizmosSelected of the enabled script components of the selected
// object (a live one), in the order they were added. Main thread only.
#pragma once

#include "lang/Ref.h"
#include "platform/scene/Forward.h"

namespace platform {

class Selection {
public:
    static bool editorMode() { return s_editorMode; }
    // Leaving editor mode drops the selection.
    static void SetEditorMode(bool editor);

    // None outside editor mode or once the object is destroyed.
    static lang::Ref<GameObject> activeGameObject();
    static void SetActiveGameObject(const lang::Ref<GameObject>& selected);

    // The frame loop's gizmo pass.
    static void DrawSelectedGizmos();

    static void ResetForTests();

private:
    static inline bool s_editorMode = false;
    static inline lang::WeakRef<GameObject> s_selected;
};

} // namespace platform
