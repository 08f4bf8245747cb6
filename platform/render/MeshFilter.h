// The component that gives a scene object its mesh (the stand-in keeps the one shared mesh).
// Main thread only.
#pragma once

#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

namespace platform {

class MeshFilter final : public Component {
    MORVANE_OBJECT_TYPE(MeshFilter)
public:
    MeshFilter() = default;
    lang::Ref<Mesh> sharedMesh;
};

} // namespace platform
