// A component that subdivides its object's own mesh once when it starts (level 6: one
// 9-split and one 4-split of every triangle, 36 times the triangles). Main thread only.
#pragma once

#include "platform/scene/ScriptComponent.h"

namespace worldfiles {

class SimpleMeshSubdivide : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(SimpleMeshSubdivide)
public:
    SimpleMeshSubdivide() = default;
    SimpleMeshSubdivide(const SimpleMeshSubdivide&) = default;
    MORVANE_COMPONENT_CLONE(SimpleMeshSubdivide)
    // Without a mesh filter this is a null-reference failure (logged by the frame loop).
    void Start() override;
};

} // namespace worldfiles
