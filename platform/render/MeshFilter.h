// The component that gives a scene object its mesh. sharedMesh is the mesh as assigned
// (possibly shared with other objects); mesh() is the object's own copy: on first access
// the shared mesh is copied (named name + " Instance"), the copy becomes the shared mesh and
// is handed out from then on, until another mesh is assigned. Main thread only.
#pragma once

#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

namespace platform {

class MeshFilter final : public Component {
    MORVANE_OBJECT_TYPE(MeshFilter)
    MORVANE_DECLARED_FIELDS(MeshFilter, m_sharedMesh)
public:
    MeshFilter() = default;
    // A copy for Instantiate shares the mesh as its shared mesh.
    MeshFilter(const MeshFilter& other) : Component(other), m_sharedMesh(other.m_sharedMesh) {}
    MORVANE_COMPONENT_CLONE(MeshFilter)

    const lang::Ref<Mesh>& sharedMesh() const { return m_sharedMesh; }
    void SetSharedMesh(lang::Ref<Mesh> mesh);
    // The object's own mesh (null when there is no mesh at all).
    lang::Ref<Mesh> mesh();

    // Reads "mesh" (a mesh asset) from a template.
    static void RegisterTemplateReader();
    // Assigns the mesh as the object's own (no copy is made of it later).
    void SetMesh(lang::Ref<Mesh> mesh);

private:

    lang::Ref<Mesh> m_sharedMesh;
    bool m_ownsMesh = false;
};

} // namespace platform
