// The editor's gizmo drawing, recorded: what components draw in OnDrawGizmosSelected while
// their object is the editor's selection (Selection.h). Lines go through `matrix` into world
// space and carry `color`; both are back to identity and white before each component draws.
// The record holds the lines of the last frame's gizmo pass (the frame loop clears it at the
// start of each pass), read by tests beside the draws the command buffers record.
// Main thread only.
#pragma once

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"

#include <vector>

namespace platform {

struct GizmoLine {
    Vector3 from;
    Vector3 to;
    Color color;
};

class Gizmos {
public:
    static inline Matrix4x4 matrix = Matrix4x4::Identity();
    static inline Color color { 1, 1, 1, 1 };

    static void DrawLine(Vector3 from, Vector3 to);
    // The twelve edges of the box of that centre and size.
    static void DrawWireCube(Vector3 center, Vector3 size);

    static const std::vector<GizmoLine>& RecordedLines() { return s_lines; }
    // Empties the record and puts matrix and colour back (the gizmo pass, tests).
    static void Clear();

private:
    static inline std::vector<GizmoLine> s_lines;
};

} // namespace platform
