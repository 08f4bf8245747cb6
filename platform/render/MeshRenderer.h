// The component that draws its object's mesh filter with one material per submesh, in submesh
// order. Main thread only.
#pragma once

#include "platform/render/Material.h"
#include "platform/scene/Component.h"

#include <vector>

namespace platform {

class MeshRenderer final : public Component {
    MORVANE_OBJECT_TYPE(MeshRenderer)
public:
    MeshRenderer() = default;
    std::vector<lang::Ref<Material>> sharedMaterials;
};

} // namespace platform
