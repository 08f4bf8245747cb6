// A collider shaped by a mesh: the stand-in has no physics, so it only holds the mesh (and
// the convex flag) for the code that builds or reads colliders. Main thread only.
#pragma once

#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

namespace platform {

class MeshCollider final : public Component {
    MORVANE_OBJECT_TYPE(MeshCollider)
    MORVANE_DECLARED_FIELDS(MeshCollider, m_sharedMesh, m_convex)
public:
    MeshCollider() = default;
    MeshCollider(const MeshCollider& other) = default;
    MORVANE_COMPONENT_CLONE(MeshCollider)

    const lang::Ref<Mesh>& sharedMesh() const { return m_sharedMesh; }
    void SetSharedMesh(lang::Ref<Mesh> mesh) { m_sharedMesh = std::move(mesh); }
    bool convex() const { return m_convex; }
    void SetConvex(bool convex) { m_convex = convex; }

private:
    lang::Ref<Mesh> m_sharedMesh;
    bool m_convex = false;
};

} // namespace platform
