// Merges meshes, each with its own 4x4 matrix, into one mesh named "Combined Mesh": positions
// through the matrix as points, normals and tangents' xyz through its inverse-transpose as
// directions and normalised (tangents keep w), both texture-coordinate sets and colours
// copied; every attribute advances by the instance's vertex count even where an instance
// lacks it (its range stays zero). Indices are the chosen submesh's triangles offset by the
// vertices before the instance. Instances without a mesh are skipped. Each output array is
// allocated once at its final size and handed to the mesh without a copy; above 65,535
// vertices the mesh gets 32-bit indices. The strip flag builds the same triangle lists (the
// joined strip form makes no usable triangle list). Main thread only (it makes a mesh).
#pragma once

#include "lang/Ref.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/Mesh.h"

#include <cstdint>
#include <span>

namespace worldfiles {

class MeshCombineUtility {
public:
    struct MeshInstance {
        lang::Ref<platform::Mesh> mesh;
        int32_t subMeshIndex = 0;
        platform::Matrix4x4 transform = platform::Matrix4x4::Identity();
    };

    static lang::Ref<platform::Mesh> Combine(std::span<const MeshInstance> instances, bool generateStrips);
};

} // namespace worldfiles
