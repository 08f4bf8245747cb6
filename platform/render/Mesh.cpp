/*
 * Keeps a mesh's vertex arrays and index lists, derives bounds and normals from them, and packs
 * positions, colours and texture coordinates into one interleaved block. Setters change only the
 * arrays; the block follows at the next UploadMeshData, whose first run with vertices allocates it
 * and fixes its layout. From then on the vertex count is locked, since the block is never resized.
 * The Buffer readers take their values from the block, not from the arrays.
 */
#include "platform/render/Mesh.h"

#include "platform/Log.h"

#include <algorithm>
#include <cstring>

namespace platform {

const lang::TypeInfo& Mesh::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Engine", .name = "Mesh",
        .baseType = &EngineObject::StaticType() });
    return type;
}

// A new mesh starts with one empty submesh, so submesh 0 is there from the beginning.
Mesh::Mesh() : m_submeshes(1) { ++s_created; }

lang::Ref<Mesh> Mesh::Copy() const
{
    // The fields are assigned one by one, so a new array must be added here too. The dynamic flag
    // and the upload and index-set counters start afresh in the copy.
    auto copy = lang::MakeRef<Mesh>();
    copy->SetName(GetName());
    copy->m_indexFormat = m_indexFormat;
    copy->m_vertexCount = m_vertexCount;
    copy->m_positions = m_positions;
    copy->m_uvs = m_uvs;
    copy->m_normals = m_normals;
    copy->m_uv2 = m_uv2;
    copy->m_tangents = m_tangents;
    copy->m_colors = m_colors;
    copy->m_submeshes = m_submeshes;
    copy->m_bounds = m_bounds;
    return copy;
}

void Mesh::SetSubMeshCount(int32_t count)
{
    m_submeshes.resize(static_cast<size_t>(std::max(count, 1)));
}

void Mesh::RecalculateBounds()
{
    if (m_positions.empty()) {
        m_bounds = {};
        return;
    }
    // Plain comparisons: this runs whenever triangles are set, on meshes of any size.
    Vector3 lo = m_positions.front(), hi = m_positions.front();
    // Both corners start at the first vertex, not at zero, so a mesh far from the origin gets a
    // box that does not reach back to it.
    for (const Vector3& p : m_positions) {
        lo.x = p.x < lo.x ? p.x : lo.x;
        lo.y = p.y < lo.y ? p.y : lo.y;
        lo.z = p.z < lo.z ? p.z : lo.z;
        hi.x = p.x > hi.x ? p.x : hi.x;
        hi.y = p.y > hi.y ? p.y : hi.y;
        hi.z = p.z > hi.z ? p.z : hi.z;
    }
    m_bounds = Bounds::FromMinMax(lo, hi);
}

// Adds each triangle's cross product to its three corners and normalises at the end. The product's
// length is twice the triangle's area, so large faces weigh more; normalising each face first
// would lose that. Submeshes of other topologies add nothing.
void Mesh::RecalculateNormals()
{
    std::vector<Vector3> sums(m_positions.size());
    const auto count = static_cast<int64_t>(m_positions.size());
    for (const Submesh& s : m_submeshes) {
        if (s.topology != MeshTopology::Triangles)
            continue;
        // Written as t + 2 < size so that an incomplete last triangle is dropped and a short list
        // cannot wrap below zero: seven indices give the triangles at 0 and 3.
        for (size_t t = 0; t + 2 < s.indices.size(); t += 3) {
            const int32_t a = s.indices[t], b = s.indices[t + 1], c = s.indices[t + 2];
            // The setters do not compare indices with the vertex count, so a triangle that points
            // outside the positions is skipped here.
            if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count)
                continue;
            const Vector3 pa = m_positions[static_cast<size_t>(a)];
            const Vector3 face = Vector3::Cross(m_positions[static_cast<size_t>(b)] - pa, m_positions[static_cast<size_t>(c)] - pa);
            sums[static_cast<size_t>(a)] += face;
            sums[static_cast<size_t>(b)] += face;
            sums[static_cast<size_t>(c)] += face;
        }
    }
    for (Vector3& n : sums)
        n = n.Normalized();
    m_normals = std::move(sums);
}

void Mesh::SetVertices(std::span<const Vector3> positions)
{
    // The block was sized for the old count and its address may be held elsewhere, so another
    // count is refused and the old positions stay. The same count is accepted.
    if (m_buffer && static_cast<int32_t>(positions.size()) != m_vertexCount) {
        Debug::LogError(u"Mesh.vertices: a mesh keeps its vertex count once its buffer exists");
        return;
    }
    m_positions.assign(positions.begin(), positions.end());
    m_vertexCount = static_cast<int32_t>(positions.size());
}

void Mesh::SetVertices(std::vector<Vector3>&& positions)
{
    if (m_buffer && static_cast<int32_t>(positions.size()) != m_vertexCount) {
        Debug::LogError(u"Mesh.vertices: a mesh keeps its vertex count once its buffer exists");
        return;
    }
    m_positions = std::move(positions);
    // Counted from m_positions, because the argument has been moved from by now.
    m_vertexCount = static_cast<int32_t>(m_positions.size());
}

void Mesh::SetTriangles(std::vector<int32_t>&& triangles, int32_t submesh)
{
    if (submesh < 0 || !IndicesFit(triangles))
        return;
    // Setting submesh 3 on a mesh with one submesh adds three; 1 and 2 stay empty.
    if (static_cast<size_t>(submesh) >= m_submeshes.size())
        m_submeshes.resize(static_cast<size_t>(submesh) + 1);
    m_submeshes[static_cast<size_t>(submesh)].indices = std::move(triangles);
    m_submeshes[static_cast<size_t>(submesh)].topology = MeshTopology::Triangles;
    ++m_indexSets;
    // The box comes from the positions held now, so vertices set after the triangles need another
    // RecalculateBounds.
    RecalculateBounds();
}

bool Mesh::IndicesFit(std::span<const int32_t> indices) const
{
    // 65535 is the largest value 16 bits hold and still passes. The check runs before a setter
    // touches the submeshes, so a refused list leaves the mesh as it was.
    if (m_indexFormat == IndexFormat::UInt16)
        for (int32_t index : indices)
            if (index > 65535) {
                Debug::LogError(u"Mesh.SetIndices: an index past 65535 needs the 32-bit index format.");
                return false;
            }
    return true;
}

void Mesh::SetUVs(std::span<const Vector2> uvs) { m_uvs.assign(uvs.begin(), uvs.end()); }

void Mesh::SetColors(std::span<const Color> colors) { m_colors.assign(colors.begin(), colors.end()); }

void Mesh::SetIndices(std::span<const int32_t> indices, MeshTopology topology, int32_t submesh)
{
    if (submesh < 0 || !IndicesFit(indices))
        return;
    if (static_cast<size_t>(submesh) >= m_submeshes.size())
        m_submeshes.resize(static_cast<size_t>(submesh) + 1);
    m_submeshes[static_cast<size_t>(submesh)].indices.assign(indices.begin(), indices.end());
    m_submeshes[static_cast<size_t>(submesh)].topology = topology;
    ++m_indexSets;
    RecalculateBounds();
}

const std::vector<int32_t>& Mesh::GetIndices(int32_t submesh) const
{
    // Gives the returned reference something lasting to point at when the submesh does not exist.
    static const std::vector<int32_t> none;
    return submesh >= 0 && static_cast<size_t>(submesh) < m_submeshes.size() ? m_submeshes[static_cast<size_t>(submesh)].indices : none;
}

std::vector<int32_t> Mesh::GetTriangles() const
{
    std::vector<int32_t> all;
    // Lists are joined whatever their topology, and the indices are not shifted, since all
    // submeshes share one vertex array.
    for (const Submesh& s : m_submeshes)
        all.insert(all.end(), s.indices.begin(), s.indices.end());
    return all;
}

MeshTopology Mesh::GetTopology(int32_t submesh) const
{
    return submesh >= 0 && static_cast<size_t>(submesh) < m_submeshes.size() ? m_submeshes[static_cast<size_t>(submesh)].topology
                                                                              : MeshTopology::Triangles;
}

void Mesh::UploadMeshData(bool markNoLongerReadable)
{
    ++m_uploads;
    if (!m_buffer && m_vertexCount > 0) {
        // The layout is fixed by the first upload: colours or not.
        m_layoutHasColors = !m_colors.empty();
        // Needs m_layoutHasColors only once m_buffer is set; until then vertexStride looks at
        // m_colors, which gives the same answer here. Four vertices with colours take 4 * 36 = 144
        // bytes, without them 80.
        m_bufferSize = static_cast<size_t>(m_vertexCount) * static_cast<size_t>(vertexStride());
        m_buffer = std::make_unique<uint8_t[]>(m_bufferSize);
        std::memset(m_buffer.get(), 0, m_bufferSize);
    }
    if (m_buffer) {
        const size_t stride = static_cast<size_t>(vertexStride());
        // Texture coordinates close the record: offset 12 in a 20-byte record, 28 in a 36-byte
        // one.
        const size_t uvOffset = stride - 8;
        for (int32_t i = 0; i < m_vertexCount; ++i) {
            uint8_t* record = m_buffer.get() + static_cast<size_t>(i) * stride;
            // An array shorter than the vertex count leaves the remaining records' bytes alone:
            // zero after the first upload, otherwise whatever was last written there.
            if (static_cast<size_t>(i) < m_positions.size())
                std::memcpy(record, &m_positions[static_cast<size_t>(i)], 12);
            // The layout decides, not the current array: colours first given after the block
            // exists are not written, as the record has no room for them.
            if (m_layoutHasColors && static_cast<size_t>(i) < m_colors.size())
                std::memcpy(record + 12, &m_colors[static_cast<size_t>(i)], 16);
            if (static_cast<size_t>(i) < m_uvs.size())
                std::memcpy(record + uvOffset, &m_uvs[static_cast<size_t>(i)], 8);
        }
    }
    // Must come after the packing above, which reads these arrays. The vertex count, index lists
    // and bounds stay, and a later upload without new arrays leaves the block's bytes unchanged.
    if (markNoLongerReadable) {
        m_readable = false;
        m_positions.clear();
        m_uvs.clear();
        m_colors.clear();
        m_normals.clear();
        m_uv2.clear();
        m_tangents.clear();
    }
}

// Null before the first upload that has vertices, even when positions are already set.
void* Mesh::GetNativeVertexBufferPtr(int32_t stream) const { return stream == 0 ? m_buffer.get() : nullptr; }

const uint8_t* Mesh::Record(int32_t i) const
{
    // The one range check for the Buffer readers, which answer a value-initialised result when
    // they get null.
    if (!m_buffer || i < 0 || i >= m_vertexCount)
        return nullptr;
    return m_buffer.get() + static_cast<size_t>(i) * static_cast<size_t>(vertexStride());
}

Vector3 Mesh::BufferPosition(int32_t i) const
{
    Vector3 v{};
    if (const uint8_t* r = Record(i))
        std::memcpy(&v, r, 12);
    return v;
}

Vector2 Mesh::BufferUV(int32_t i) const
{
    Vector2 v{};
    if (const uint8_t* r = Record(i))
        std::memcpy(&v, r + vertexStride() - 8, 8);
    return v;
}

Color Mesh::BufferColor(int32_t i) const
{
    Color c{};
    // Without colours in the layout, byte 12 is where the texture coordinate starts, so the flag
    // must be tested before reading.
    if (const uint8_t* r = Record(i); r && m_layoutHasColors)
        std::memcpy(&c, r + 12, 16);
    return c;
}

} // namespace platform
