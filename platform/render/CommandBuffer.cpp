/*
 * Records rendering commands for Graphics::Execute to walk later. Each recorder appends one
 * RenderCommand, while bulkier arguments go to the details, property and matrix vectors and are
 * found by index, which stays good when a vector grows. The last matrix, snapshot, mesh and
 * material are remembered, so a run of like draws adds only records. Whatever changes one of these
 * must also move m_reuseStamp, because DrawQuadReusingLast trusts an unchanged stamp instead of
 * comparing matrices.
 */
#include "platform/render/CommandBuffer.h"

#include <algorithm>
#include <atomic>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace platform {

const lang::TypeInfo& CommandBuffer::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Engine.Rendering", .name = "CommandBuffer",
        .baseType = &lang::Object::StaticType() });
    return type;
}

// m_id and m_reuseStamp are not copied: the copy gets a fresh id, so an id and stamp remembered
// from the original cannot pass DrawQuadReusingLast here. Indices carry over as they are because
// each storage vector is copied whole.
CommandBuffer::CommandBuffer(const CommandBuffer& other)
    : lang::Object(other), m_name(other.m_name), m_flags(other.m_flags), m_details(other.m_details), m_properties(other.m_properties),
      m_matrices(other.m_matrices), m_lastSnapshot(other.m_lastSnapshot), m_held(other.m_held), m_lastMesh(other.m_lastMesh),
      m_lastMaterial(other.m_lastMaterial), m_executions(other.m_executions)
{
    // The copy's commands point at the objects its own m_held keeps.
    static_assert(sizeof(RenderCommand) == 64, "a new member of RenderCommand must be copied here");
    m_commands.reserve(other.m_commands.size());
    for (const RenderCommand& c : other.m_commands)
        m_commands.emplace_back(c.kind, c.details, c.mesh, c.material, c.form, c.matrixIndex, c.quad[0], c.quad[1], c.quad[2], c.quad[3],
            c.submesh, c.pass, c.propertyStart, c.propertyCount);
    m_lastMatrix = other.m_lastMatrix;
}

Matrix4x4 CommandBuffer::Multiply(const Matrix4x4& a, const Matrix4x4& b)
{
    // Element (row, col) is x[row] * y[col * 4] + x[4 + row] * y[col * 4 + 1] + x[8 + row] *
    // y[col * 4 + 2] + x[12 + row] * y[col * 4 + 3], added left to right; the vector form
    // computes the four rows of a column at once in that same order, so it gives the same bits.
    const float* x = &a.m00; // column-major: element (row, col) at col * 4 + row
    const float* y = &b.m00;
    Matrix4x4 r;
    float* out = &r.m00;
#if defined(__SSE__)
    const __m128 c0 = _mm_loadu_ps(x), c1 = _mm_loadu_ps(x + 4), c2 = _mm_loadu_ps(x + 8), c3 = _mm_loadu_ps(x + 12);
    for (int col = 0; col < 4; ++col) {
        const float* k = y + col * 4;
        __m128 sum = _mm_add_ps(_mm_mul_ps(c0, _mm_set1_ps(k[0])), _mm_mul_ps(c1, _mm_set1_ps(k[1])));
        sum = _mm_add_ps(sum, _mm_mul_ps(c2, _mm_set1_ps(k[2])));
        sum = _mm_add_ps(sum, _mm_mul_ps(c3, _mm_set1_ps(k[3])));
        _mm_storeu_ps(out + col * 4, sum);
    }
#else
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row)
            out[col * 4 + row] = x[row] * y[col * 4] + x[4 + row] * y[col * 4 + 1] + x[8 + row] * y[col * 4 + 2] + x[12 + row] * y[col * 4 + 3];
#endif
    return r;
}

Matrix4x4 CommandBuffer::QuadPlacement(const Matrix4x4& model, float scaleX, float scaleY, float positionX, float positionY)
{
    // With scale (2, 3) and position (5, 7), the quad's point (1, 1) lands at (2 + 5, 3 + 7) = (7,
    // 10) before the model matrix applies.
    Matrix4x4 quad = Matrix4x4::Identity();
    quad.m00 = scaleX;
    quad.m11 = scaleY;
    quad.m03 = positionX;
    quad.m13 = positionY;
    return Multiply(model, quad);
}

Matrix4x4 CommandBuffer::Matrix(const RenderCommand& command) const
{
    switch (command.form) {
    case CommandMatrixForm::Stored:
        return m_matrices[command.matrixIndex];
    case CommandMatrixForm::ModelTimesQuad:
        return QuadPlacement(m_matrices[command.matrixIndex], command.quad[0], command.quad[1], command.quad[2], command.quad[3]);
    // Instanced draws have this form too; their matrices come from Instances.
    case CommandMatrixForm::None:
        break;
    }
    return Matrix4x4::Zero();
}

// Called by StoredMatrix when the bits differ from the last command matrix. Instance and property
// matrices share this storage but leave m_lastMatrix alone: with a command matrix at 0 and three
// instances at 1 to 3, a draw repeating the first matrix still gets 0, and a different one goes to
// 4.
uint32_t CommandBuffer::StoreMatrix(const Matrix4x4& matrix)
{
    m_matrices.push_back(matrix);
    m_lastMatrix = static_cast<uint32_t>(m_matrices.size() - 1);
    ++m_reuseStamp;
    return m_lastMatrix;
}

uint64_t CommandBuffer::NextId()
{
    static std::atomic<uint64_t> s_next { 1 };
    return s_next.fetch_add(1, std::memory_order_relaxed);
}

// The remembered state has to go with the storage. A stale m_lastMesh would make Held skip taking
// a reference that m_held has just dropped, and a stale snapshot would give a range into emptied
// storage. The stamp moves on rather than restarting, so stamps from before the call no longer
// match. Name, flags, id and execution count stay.
void CommandBuffer::Clear()
{
    m_commands.clear();
    m_details.clear();
    m_properties.clear();
    m_matrices.clear();
    m_lastMatrix = UINT32_MAX;
    m_lastSnapshot = {};
    m_held.clear();
    m_lastMesh = nullptr;
    m_lastMaterial = nullptr;
    ++m_reuseStamp;
}

RenderCommand& CommandBuffer::Add(RenderCommandKind kind)
{
    RenderCommand& command = m_commands.emplace_back();
    command.kind = kind;
    return command;
}

// The new command's index is the details count before the append: with two entries present it gets
// 2. The returned reference survives Add, which grows another vector, but not the next
// AddWithDetails.
RenderCommandDetails& CommandBuffer::AddWithDetails(RenderCommandKind kind)
{
    const size_t at = m_details.size();
    RenderCommandDetails& details = m_details.emplace_back();
    Add(kind).details = static_cast<uint32_t>(at);
    return details;
}

CommandBuffer::PropertyRange CommandBuffer::TakeSnapshot(const MaterialPropertyBlock& properties)
{
    const uint32_t start = static_cast<uint32_t>(m_properties.size());
    for (const PropertyValue& value : properties.Values()) {
        PropertyValue& copy = m_properties.emplace_back(value);
        if (value.kind == PropertyKind::MatrixArray) {
            auto array = properties.Array(value);
            // The block's arrayStart means nothing in this buffer, so the copy is pointed at its
            // own matrices: with 5 stored, an array of 3 takes 5 to 7 and arrayStart becomes 5.
            // MatrixArray reads it back from there.
            copy.arrayStart = static_cast<uint32_t>(m_matrices.size());
            m_matrices.insert(m_matrices.end(), array.begin(), array.end());
        }
    }
    const uint32_t count = static_cast<uint32_t>(m_properties.size()) - start;
    m_lastSnapshot = { true, properties.version(), start, count };
    ++m_reuseStamp;
    return { start, count };
}

// References are dropped only by Clear or the buffer's end. Held skips just immediate repeats, so
// meshes A, B, A leave A here twice.
void CommandBuffer::Hold(lang::Ref<const void> object) { m_held.push_back(std::move(object)); }

void CommandBuffer::SetViewProjectionMatrices(const Matrix4x4& view, const Matrix4x4& projection)
{
    RenderCommandDetails& d = AddWithDetails(RenderCommandKind::SetViewProjectionMatrices);
    // The record AddWithDetails has just appended; it stays valid below because StoredMatrix grows
    // only the matrix storage.
    RenderCommand& c = m_commands.back();
    c.form = CommandMatrixForm::Stored;
    c.matrixIndex = StoredMatrix(view);
    d.projection = projection;
}

void CommandBuffer::DrawMeshInstanced(const lang::Ref<Mesh>& mesh, int32_t submesh, const lang::Ref<Material>& material, int32_t pass,
    std::span<const Matrix4x4> matrices, int32_t count, const MaterialPropertyBlock* properties)
{
    RenderCommandDetails& d = AddWithDetails(RenderCommandKind::DrawMeshInstanced);
    RenderCommand& c = m_commands.back();
    c.mesh = Held(mesh, m_lastMesh);
    c.material = Held(material, m_lastMaterial);
    c.submesh = submesh;
    c.pass = pass;
    // Clamped to what the span holds: of 10 matrices, a count of 4 keeps 4, 20 keeps 10 and -1
    // keeps none.
    const size_t n = count < 0 ? 0 : std::min(matrices.size(), static_cast<size_t>(count));
    // Read right before the insert, and ahead of Snapshot, which may append matrix arrays to the
    // same storage; anything stored in between would shift the instances away from this start.
    d.instanceStart = static_cast<uint32_t>(m_matrices.size());
    d.instanceCount = static_cast<uint32_t>(n);
    m_matrices.insert(m_matrices.end(), matrices.begin(), matrices.begin() + static_cast<std::ptrdiff_t>(n));
    const PropertyRange snapshot = Snapshot(properties);
    c.propertyStart = snapshot.start;
    c.propertyCount = snapshot.count;
}

void CommandBuffer::Blit(RenderTargetIdentifier source, RenderTargetIdentifier dest)
{
    RenderCommandDetails& c = AddWithDetails(RenderCommandKind::Blit);
    c.source = std::move(source);
    c.dest = std::move(dest);
}

void CommandBuffer::CopyTexture(lang::Ref<Texture> source, int32_t srcX, int32_t srcY, int32_t width, int32_t height,
    lang::Ref<Texture> dest, int32_t destX, int32_t destY)
{
    RenderCommandDetails& c = AddWithDetails(RenderCommandKind::CopyTexture);
    c.source = RenderTargetIdentifier::Of(std::move(source));
    c.dest = RenderTargetIdentifier::Of(std::move(dest));
    // Copying 16 by 8 from (4, 2) to (32, 0) is kept as 4, 2, 16, 8, 32, 0.
    c.region[0] = srcX;
    c.region[1] = srcY;
    c.region[2] = width;
    c.region[3] = height;
    c.region[4] = destX;
    c.region[5] = destY;
}

void CommandBuffer::IssuePluginEvent(PluginEventFunction function, int32_t eventId)
{
    RenderCommandDetails& c = AddWithDetails(RenderCommandKind::IssuePluginEvent);
    // Kept as a plain pointer so one field serves both callback signatures; the command's kind
    // tells which type to cast back to.
    c.function = reinterpret_cast<void*>(function);
    c.eventId = eventId;
}

void CommandBuffer::IssuePluginEventAndData(PluginEventAndDataFunction function, int32_t eventId, void* data)
{
    RenderCommandDetails& c = AddWithDetails(RenderCommandKind::IssuePluginEventAndData);
    c.function = reinterpret_cast<void*>(function);
    c.eventId = eventId;
    // Only the pointer is kept, so what it points at must live until the callback has run.
    c.data = data;
}

void CommandBuffer::IssuePluginCustomTextureUpdate(PluginEventAndDataFunction callback, lang::Ref<Texture> target, uint32_t userData)
{
    RenderCommandDetails& c = AddWithDetails(RenderCommandKind::IssuePluginCustomTextureUpdate);
    c.function = reinterpret_cast<void*>(callback);
    c.texture = std::move(target);
    c.userData = userData;
}

// Searches the command's own range in order and gives the first match. The pointer leads into
// m_properties, so a later snapshot that grows the vector, or Clear, ends its use.
const PropertyValue* CommandBuffer::FindProperty(const RenderCommand& command, int32_t id) const
{
    for (const PropertyValue& v : Properties(command))
        if (v.id == id)
            return &v;
    return nullptr;
}

} // namespace platform
