// A mesh of the stand-in engine: per-vertex positions, texture coordinates, optional
// colours and normals, one index list per submesh with its topology, and a
// native vertex buffer: one block of memory per mesh, at an address that never changes once
// the mesh has vertices, which native code may write directly.
//
// Vertex buffer layout (stream 0), interleaved, little-endian 32-bit floats, one record per
// vertex in vertex order:
//   position x, y, z        bytes 0-11
//   colour r, g, b, a       bytes 12-27, only when the mesh has colours (0..1 each)
//   texture coordinate u, v the last 8 bytes of the record
// so a record is 20 bytes without colours and 36 with. UploadMeshData writes the arrays
// given to the mesh into the block; afterwards whoever holds the address may overwrite it.
// The block is sized when the first positions arrive and keeps its size and address for the
// mesh's life (later positions of another count are refused with an error line).
// The 3D tools use the rest of the engine's mesh: tangents, a second texture-coordinate set,
// several submeshes, the bounding box (recalculated when triangles are set, or on request),
// recalculated normals (area-weighted face normals per vertex), copies, and 16- or 32-bit
// indices: a mesh in the 16-bit format refuses an index past 65,535 with an error line and
// keeps its previous list, as the engine does.
// Threads: the mesh's settings on the main thread; the block's bytes are written by the
// native core on its render thread and read by the command-buffer executor.
#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"
#include "platform/values/Bounds.h"
#include "platform/scene/EngineObject.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace platform {

enum class MeshTopology : int32_t {
    Triangles = 0,
    Quads = 2,
    Lines = 3,
    LineStrip = 4,
    Points = 5,
};

enum class IndexFormat : int32_t {
    UInt16 = 0,
    UInt32 = 1,
};

class Mesh final : public EngineObject {
    MORVANE_OBJECT_TYPE(Mesh)
public:
    Mesh();

    // A new mesh with the same arrays, submeshes, bounds, index format and name (no vertex
    // buffer: the copy is readable and has none until uploaded).
    lang::Ref<Mesh> Copy() const;

    void MarkDynamic() { m_dynamic = true; }
    bool isDynamic() const { return m_dynamic; }
    IndexFormat indexFormat() const { return m_indexFormat; }
    void SetIndexFormat(IndexFormat format) { m_indexFormat = format; }

    int32_t vertexCount() const { return m_vertexCount; }
    bool hasColors() const { return !m_colors.empty(); }
    void SetVertices(std::span<const Vector3> positions);
    void SetUVs(std::span<const Vector2> uvs);
    // An empty span clears the colours.
    void SetColors(std::span<const Color> colors);
    // An empty span clears the normals.
    void SetNormals(std::span<const Vector3> normals) { m_normals.assign(normals.begin(), normals.end()); }
    void ClearNormals() { m_normals.clear(); }
    bool hasNormals() const { return !m_normals.empty(); }
    // The same setters taking the arrays over without a copy (the combiner builds each array
    // once at its final size).
    void SetVertices(std::vector<Vector3>&& positions);
    void SetNormals(std::vector<Vector3>&& normals) { m_normals = std::move(normals); }
    void SetUVs(std::vector<Vector2>&& uvs) { m_uvs = std::move(uvs); }
    void SetColors(std::vector<Color>&& colors) { m_colors = std::move(colors); }
    void SetTangents(std::vector<Vector4>&& tangents) { m_tangents = std::move(tangents); }
    void SetUV2s(std::vector<Vector2>&& uvs) { m_uv2 = std::move(uvs); }
    void SetTriangles(std::vector<int32_t>&& triangles, int32_t submesh = 0);
    // An empty span clears them.
    void SetTangents(std::span<const Vector4> tangents) { m_tangents.assign(tangents.begin(), tangents.end()); }
    void SetUV2s(std::span<const Vector2> uvs) { m_uv2.assign(uvs.begin(), uvs.end()); }
    // The arrays as set, while the mesh is readable (empty once it no longer is).
    const std::vector<Vector3>& vertices() const { return m_positions; }
    const std::vector<Vector3>& normals() const { return m_normals; }
    const std::vector<Vector2>& uv() const { return m_uvs; }
    const std::vector<Vector2>& uv2() const { return m_uv2; }
    const std::vector<Vector4>& tangents() const { return m_tangents; }
    const std::vector<Color>& colors() const { return m_colors; }

    int32_t subMeshCount() const { return static_cast<int32_t>(m_submeshes.size()); }
    // Fewer submeshes drop the last lists; more add empty ones (at least one stays).
    void SetSubMeshCount(int32_t count);

    // The box of the vertices (zero for a mesh without vertices).
    Bounds bounds() const { return m_bounds; }
    void RecalculateBounds();
    // Each vertex gets the normalised sum of the (area-weighted) normals of the triangles
    // that use it; a vertex in no triangle gets zero.
    void RecalculateNormals();
    // The index lists of all submeshes, one after the other, in submesh order.
    std::vector<int32_t> GetTriangles() const;
    // Sets one submesh's list as triangles.
    void SetTriangles(std::span<const int32_t> triangles, int32_t submesh = 0) { SetIndices(triangles, MeshTopology::Triangles, submesh); }
    void SetIndices(std::span<const int32_t> indices, MeshTopology topology, int32_t submesh);
    const std::vector<int32_t>& GetIndices(int32_t submesh = 0) const;
    MeshTopology GetTopology(int32_t submesh = 0) const;
    int32_t indexSetCount() const { return m_indexSets; }

    // Writes the arrays into the vertex buffer; the arrays are dropped when the mesh is no
    // longer to be readable (the buffer keeps the data).
    void UploadMeshData(bool markNoLongerReadable);
    int32_t uploadCount() const { return m_uploads; }
    bool isReadable() const { return m_readable; }

    // The vertex buffer of stream 0 (only stream 0 exists): null until positions were set.
    void* GetNativeVertexBufferPtr(int32_t stream) const;
    int32_t vertexStride() const { return (m_buffer ? m_layoutHasColors : !m_colors.empty()) ? 36 : 20; }
    size_t vertexBufferSize() const { return m_bufferSize; }
    // The vertex buffer record of vertex i, read back (executors and tests).
    Vector3 BufferPosition(int32_t i) const;
    Vector2 BufferUV(int32_t i) const;
    Color BufferColor(int32_t i) const;

    // Meshes made since the last reset (pool tests and benchmarks).
    static int64_t CreatedCount() { return s_created; }
    static void ResetForTests() { s_created = 0; }

private:
    struct Submesh {
        std::vector<int32_t> indices;
        MeshTopology topology = MeshTopology::Triangles;
    };
    const uint8_t* Record(int32_t i) const;
    bool IndicesFit(std::span<const int32_t> indices) const;

    bool m_dynamic = false;
    bool m_readable = true;
    bool m_layoutHasColors = false;
    IndexFormat m_indexFormat = IndexFormat::UInt16;
    int32_t m_vertexCount = 0;
    int32_t m_uploads = 0;
    int32_t m_indexSets = 0;
    std::vector<Vector3> m_positions;
    std::vector<Vector2> m_uvs;
    std::vector<Vector3> m_normals;
    std::vector<Vector2> m_uv2;
    std::vector<Vector4> m_tangents;
    std::vector<Color> m_colors;
    Bounds m_bounds {};
    std::vector<Submesh> m_submeshes;
    std::unique_ptr<uint8_t[]> m_buffer;
    size_t m_bufferSize = 0;
    static inline int64_t s_created = 0;
};

} // namespace platform
