/*
 * Bakes a list of placed meshes into one in two passes: the first adds up vertices and indices,
 * the second fills arrays of those sizes instance by instance. Both passes must skip the same
 * instances and count alike, since the second writes at running offsets without checking bounds.
 * If no instance has a live mesh, the result is an empty mesh, not null.
 */
#include "worldfiles/mesh/MeshCombineUtility.h"

#include "platform/scene/EngineObject.h"

#include <algorithm>

namespace worldfiles {

using platform::Matrix4x4;
using platform::Mesh;
using platform::Vector3;
using platform::Vector4;

lang::Ref<Mesh> MeshCombineUtility::Combine(std::span<const MeshInstance> instances, bool /*generateStrips*/)
{
    size_t vertexCount = 0;
    size_t indexCount = 0;
    for (const MeshInstance& instance : instances)
        if (platform::IsAlive(instance.mesh)) {
            vertexCount += static_cast<size_t>(instance.mesh->vertexCount());
            indexCount += instance.mesh->GetIndices(instance.subMeshIndex).size();
        }

    std::vector<Vector3> vertices(vertexCount);
    std::vector<Vector3> normals(vertexCount);
    std::vector<Vector4> tangents(vertexCount);
    std::vector<platform::Vector2> uv(vertexCount);
    std::vector<platform::Vector2> uv1(vertexCount);
    std::vector<platform::Color> colors(vertexCount);
    std::vector<int32_t> triangles(indexCount);

    size_t offset = 0;
    size_t indexOffset = 0;
    for (const MeshInstance& instance : instances) {
        if (!platform::IsAlive(instance.mesh))
            continue;
        const Mesh& mesh = *instance.mesh;
        const auto count = static_cast<size_t>(mesh.vertexCount());
        const Matrix4x4& m = instance.transform;
        const std::vector<Vector3>& positions = mesh.vertices();
        // Copies no more than the counted vertices, so a position list of another length cannot
        // spill into the next instance's range.
        const size_t placed = std::min(count, positions.size());
        for (size_t i = 0; i < placed; ++i)
            vertices[offset + i] = m.MultiplyPoint3x4(positions[i]);
        // An attribute counts as present only with exactly one entry per vertex; a partial list is
        // treated like a missing one.
        const bool hasNormals = mesh.normals().size() == count;
        const bool hasTangents = mesh.tangents().size() == count;
        if (hasNormals || hasTangents) {
            // The inverse transpose keeps normals perpendicular under uneven scale: with scale (2,
            // 1, 1), the normal direction (1, 1, 0) becomes (0.5, 1, 0) before it is normalised.
            // It is worked out only when there is something to turn.
            const Matrix4x4 invTranspose = m.Inverse().Transpose();
            if (hasNormals) {
                const Vector3* from = mesh.normals().data();
                Vector3* to = normals.data() + offset;
                for (size_t i = 0; i < count; ++i)
                    to[i] = invTranspose.MultiplyVector(from[i]).Normalized();
            }
            if (hasTangents) {
                const Vector4* from = mesh.tangents().data();
                Vector4* to = tangents.data() + offset;
                for (size_t i = 0; i < count; ++i) {
                    const Vector3 d = invTranspose.MultiplyVector({ from[i].x, from[i].y, from[i].z }).Normalized();
                    to[i] = { d.x, d.y, d.z, from[i].w };
                }
            }
        }
        if (mesh.uv().size() == count)
            std::copy(mesh.uv().begin(), mesh.uv().end(), uv.begin() + static_cast<ptrdiff_t>(offset));
        if (mesh.uv2().size() == count)
            std::copy(mesh.uv2().begin(), mesh.uv2().end(), uv1.begin() + static_cast<ptrdiff_t>(offset));
        if (mesh.colors().size() == count)
            std::copy(mesh.colors().begin(), mesh.colors().end(), colors.begin() + static_cast<ptrdiff_t>(offset));

        // Taken before offset advances: if the first instance has 4 vertices, index 2 of the
        // second becomes 6.
        const auto base = static_cast<int32_t>(offset);
        for (int32_t index : mesh.GetIndices(instance.subMeshIndex))
            triangles[indexOffset++] = index + base;
        offset += count;
    }

    auto combined = lang::MakeRef<Mesh>();
    combined->SetName(u"Combined Mesh");
    // The width is chosen before SetTriangles hands over the indices, which may then exceed 16
    // bits.
    if (vertexCount > 65535)
        combined->SetIndexFormat(platform::IndexFormat::UInt32);
    combined->SetVertices(std::move(vertices));
    combined->SetNormals(std::move(normals));
    combined->SetColors(std::move(colors));
    combined->SetUVs(std::move(uv));
    combined->SetUV2s(std::move(uv1));
    combined->SetTangents(std::move(tangents));
    combined->SetTriangles(std::move(triangles));
    return combined;
}

} // namespace worldfiles
