// A component that cuts its object's mesh into square cells of edge `size` on the plane of
// x and the secondary axis (y or z): when it starts (or Split is called) it subdivides a copy
// of the filter's shared mesh until no triangle has an area of 1 or an edge longer than 1,
// hides the object's renderer and makes one child object per non-empty cell, named
// "SubMesh (x, y, z)" after the cell's centre, holding the triangles whose centroid lies in
// the cell (a centroid on a border belongs to both cells), drawn with the object's material,
// no shadows, no motion vectors and no probes, and marked static. A mesh without texture
// coordinates gives the cells zero coordinates. The cells are walked by integer index, and a
// split that would make more than maxCells cells is refused before any cell (the old cells
// stay). Main thread only.
#pragma once

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/ReferenceMap.h"
#include "platform/scene/ScriptComponent.h"

#include <cstdint>
#include <string>
#include <vector>

namespace worldfiles {

class MeshSplit : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(MeshSplit)
    MORVANE_DECLARED_FIELDS(MeshSplit, baseMesh, baseRenderer, size, secondaryAxis, renderLayerIndex, renderLayerName, useSortingLayerFromThisMesh,
        baseVerticles, baseTriangles, baseUvs, meshSubdivideCount, childen)
public:
    MeshSplit() = default;
    MeshSplit(const MeshSplit&) = default;
    MORVANE_COMPONENT_CLONE(MeshSplit)
    enum class Axis : int32_t { y = 0, z = 1 };

    lang::Ref<platform::Mesh> baseMesh;
    lang::Ref<platform::MeshRenderer> baseRenderer;
    float size = 16.0f;
    Axis secondaryAxis = Axis::y;
    int32_t renderLayerIndex = 0;
    std::u16string renderLayerName = u"Default";
    bool useSortingLayerFromThisMesh = true;
    std::vector<platform::Vector3> baseVerticles;
    std::vector<int32_t> baseTriangles;
    std::vector<platform::Vector2> baseUvs;
    int32_t meshSubdivideCount = 0;
    std::vector<lang::Ref<platform::GameObject>> childen;

    // The most cells one split may walk (a setting; 1,048,576 unless set).
    static inline int64_t maxCells = int64_t { 1 } << 20;

    void Start() override { Split(); }
    void RemapReferences(const platform::ReferenceMap& map) override
    {
        map.MapInPlace(baseRenderer);
        map.MapInPlace(childen);
    }

    // Without a mesh filter: prints "Mesh Filter is missing" and makes no cells. Raises
    // ArgumentException, before touching the old cells, when the subdivision refuses the mesh
    // or the cells would pass maxCells.
    void Split();
    // Destroys every cell now, empties childen and shows the object's renderer again (when
    // the object has one).
    void Clear();
    // The larger of the distances on x and on the secondary axis.
    float Distance(platform::Vector3 a, platform::Vector3 b) const;

private:
    void CreateMesh(platform::Vector3 pivot);
    void DestroyCells();
};

} // namespace worldfiles
