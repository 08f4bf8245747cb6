// A list of rendering commands, recorded now and run later (by a camera at one of its
// events, or at once by Graphics::ExecuteCommandBuffer). Every command keeps all of its
// arguments; a draw keeps a snapshot of its property block taken when it was recorded (the
// block's textures by reference, so a texture's own settings, such as its filter, are read
// when the command runs); draws recorded in a row from an unchanged block share one
// snapshot. The buffer itself owns one reference to each mesh and material its draws use (a
// run of draws of the same mesh or material shares it, so recording a draw changes no
// reference count); a command's `mesh` and `material` are BufferHeld references to them:
// they own nothing and do not turn into owning references by themselves. Commands cannot be
// copied out of the buffer, so a reader only sees them while the buffer holds them; one that
// keeps a mesh or material past Clear (or the buffer's end) takes its own reference with
// BufferHeld::Own. Clear empties the list and keeps its storage, so a buffer reused every
// frame stops allocating once it has held its largest frame.
//
// A command is one 64-byte record (a frame holds thousands of draws): its matrix lives in the
// buffer's matrix storage, a run of draws with the same matrix sharing one copy, and a unit
// quad's placement is kept as its parts (the model matrix there, the quad's scale and
// position in the record), multiplied out by Matrix with the same product the recorder would
// have made. Readers ask the buffer for a command's matrix, details and instances.
//
// Native callbacks: a plug-in event calls `void fn(int32_t eventId)`, an event with data
// `void fn(int32_t eventId, void* data)`, both on the render thread (RenderThread.h); a
// custom texture update calls the callback with the texture-update protocol of
// RenderThread.h.
// Threads: main thread only (recording and reading); execution may hand commands to the
// render thread.
#pragma once

#include "platform/math/Matrix4x4.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderTargetIdentifier.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

enum class RenderCommandKind : int32_t {
    SetViewProjectionMatrices,
    DrawMesh,
    DrawMeshInstanced,
    Blit,
    CopyTexture,
    IssuePluginEvent,
    IssuePluginEventAndData,
    IssuePluginCustomTextureUpdate,
};

enum class CommandBufferExecutionFlags : int32_t { None = 0, AsyncCompute = 2 };

using PluginEventFunction = void (*)(int32_t eventId);
using PluginEventAndDataFunction = void (*)(int32_t eventId, void* data);

// What the commands other than draws carry besides their matrix, kept beside the commands
// so that a draw's record stays small.
struct RenderCommandDetails {
    Matrix4x4 projection; // SetViewProjectionMatrices
    RenderTargetIdentifier source; // Blit, CopyTexture
    RenderTargetIdentifier dest;
    int32_t region[6] = {}; // CopyTexture: source x, y, width, height, destination x, y
    void* function = nullptr;
    int32_t eventId = 0;
    void* data = nullptr;
    uint32_t userData = 0;
    lang::Ref<Texture> texture; // custom texture update target
    uint32_t instanceStart = 0; // DrawMeshInstanced: its matrices in the buffer's matrix storage
    uint32_t instanceCount = 0;
};

// How a command's matrix is kept: none (the zero matrix), stored whole in the buffer's matrix
// storage, or a unit quad's placement: the stored model matrix times the quad's own matrix
// (scale on the diagonal, position in the last column).
enum class CommandMatrixForm : uint32_t { None, Stored, ModelTimesQuad };

// A reference to an object that a command buffer owns for its commands: valid while the buffer
// holds the command it came from. Only the buffer makes one; Own gives an owning reference.
template <class T>
class BufferHeld {
public:
    BufferHeld() = default;
    T* get() const { return m_object; }
    T& operator*() const { return *m_object; }
    T* operator->() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    // An owning reference to the object, for a reader that keeps it past the command.
    lang::Ref<T> Own() const { return m_object ? lang::Ref<T>(m_object->shared_from_this(), m_object) : nullptr; }

    friend bool operator==(const BufferHeld& a, const BufferHeld& b) = default;
    friend bool operator==(const BufferHeld& a, std::nullptr_t) { return a.m_object == nullptr; }
    friend bool operator==(const BufferHeld& a, const lang::Ref<T>& b) { return a.m_object == b.get(); }

private:
    friend class CommandBuffer;
    explicit BufferHeld(T* object) : m_object(object) {}
    T* m_object = nullptr;
};

// A member that makes its record movable but not copyable, at no size.
struct NotCopyable {
    NotCopyable() = default;
    NotCopyable(const NotCopyable&) = delete;
    NotCopyable(NotCopyable&&) = default;
    NotCopyable& operator=(const NotCopyable&) = delete;
    NotCopyable& operator=(NotCopyable&&) = default;
};

// Not copyable: a command is read where the buffer keeps it (see the file's head).
struct RenderCommand {
    RenderCommand() = default;
    // Every member from its value, none cleared first: a draw is the commonest command, and
    // clearing its record would cost as much as filling it.
    RenderCommand(RenderCommandKind kind, uint32_t details, BufferHeld<Mesh> mesh, BufferHeld<Material> material, CommandMatrixForm form,
        uint32_t matrixIndex, float scaleX, float scaleY, float positionX, float positionY, int32_t submesh, int32_t pass,
        uint32_t propertyStart, uint32_t propertyCount)
        : kind(kind), details(details), mesh(mesh), material(material), form(form), matrixIndex(matrixIndex),
          quad { scaleX, scaleY, positionX, positionY }, submesh(submesh), pass(pass), propertyStart(propertyStart), propertyCount(propertyCount)
    {
    }
    RenderCommand(RenderCommand&&) = default;
    RenderCommand& operator=(RenderCommand&&) = default;

    RenderCommandKind kind = RenderCommandKind::DrawMesh;
    uint32_t details = UINT32_MAX; // the command's details in the buffer's details storage; none for plain draws
    BufferHeld<Mesh> mesh;
    BufferHeld<Material> material;
    // The draw matrix, the view of SetViewProjectionMatrices: read it with CommandBuffer::Matrix.
    CommandMatrixForm form = CommandMatrixForm::None;
    uint32_t matrixIndex = 0; // the stored matrix (or model) in the buffer's matrix storage
    float quad[4] = {};       // ModelTimesQuad: scale x, scale y, position x, position y
    int32_t submesh = 0;
    int32_t pass = 0;
    uint32_t propertyStart = 0; // the draw's block snapshot in the buffer's property storage
    uint32_t propertyCount = 0;
    [[no_unique_address]] NotCopyable notCopyable;
};
static_assert(sizeof(RenderCommand) == 64);

class CommandBuffer final : public lang::Object {
    MORVANE_OBJECT_TYPE(CommandBuffer)
public:
    CommandBuffer() = default;
    // A copy holds the same commands and its own references to what they point at.
    CommandBuffer(const CommandBuffer& other);
    CommandBuffer& operator=(const CommandBuffer&) = delete;

    const std::u16string& name() const { return m_name; }
    void SetName(std::u16string name) { m_name = std::move(name); }
    CommandBufferExecutionFlags executionFlags() const { return m_flags; }
    void SetExecutionFlags(CommandBufferExecutionFlags flags) { m_flags = flags; }

    void Clear();
    void SetViewProjectionMatrices(const Matrix4x4& view, const Matrix4x4& projection);
    // Inline: the commonest commands, recorded thousands of times a frame.
    void DrawMesh(const lang::Ref<Mesh>& mesh, const Matrix4x4& matrix, const lang::Ref<Material>& material, int32_t submesh, int32_t pass,
        const MaterialPropertyBlock* properties)
    {
        const PropertyRange snapshot = Snapshot(properties);
        m_commands.emplace_back(RenderCommandKind::DrawMesh, UINT32_MAX, Held(mesh, m_lastMesh), Held(material, m_lastMaterial),
            CommandMatrixForm::Stored, StoredMatrix(matrix), 0.0f, 0.0f, 0.0f, 0.0f, submesh, pass, snapshot.start, snapshot.count);
    }
    // A unit quad's draw: the same command as DrawMesh with QuadPlacement(model, ...) as matrix.
    void DrawQuad(const lang::Ref<Mesh>& mesh, const Matrix4x4& model, float scaleX, float scaleY, float positionX, float positionY,
        const lang::Ref<Material>& material, int32_t submesh, int32_t pass, const MaterialPropertyBlock* properties)
    {
        const PropertyRange snapshot = Snapshot(properties);
        m_commands.emplace_back(RenderCommandKind::DrawMesh, UINT32_MAX, Held(mesh, m_lastMesh), Held(material, m_lastMaterial),
            CommandMatrixForm::ModelTimesQuad, StoredMatrix(model), scaleX, scaleY, positionX, positionY, submesh, pass, snapshot.start,
            snapshot.count);
    }
    // A number no other buffer has, its copies included.
    uint64_t id() const { return m_id; }
    // The stamp of what the next draw may reuse: the last matrix stored, the last snapshot,
    // mesh and material. It moves whenever one of them changes (Clear too), so no two such
    // states of this buffer share one.
    uint64_t reuseStamp() const { return m_reuseStamp; }
    // DrawQuad of a quad whose mesh, material, model matrix bits and block snapshot are the
    // last ones, known from an unchanged reuseStamp (the mesh and material are checked, neither
    // null, and the block's version) in the buffer of that id. Records it and answers true, or answers false having
    // changed nothing when anything differs or the command list has no room; it cannot fail.
    [[gnu::always_inline]] bool DrawQuadReusingLast(uint64_t id, uint64_t reuseStamp, const Mesh* mesh, const Material* material, uint64_t blockVersion, float scaleX,
        float scaleY, float positionX, float positionY, int32_t submesh, int32_t pass) noexcept
    {
        if (id != m_id || reuseStamp != m_reuseStamp || !mesh || mesh != m_lastMesh || !material || material != m_lastMaterial ||
            blockVersion != m_lastSnapshot.version || m_commands.size() == m_commands.capacity())
            return false;
        m_commands.emplace_back(RenderCommandKind::DrawMesh, UINT32_MAX, BufferHeld<Mesh>(const_cast<Mesh*>(mesh)),
            BufferHeld<Material>(const_cast<Material*>(material)), CommandMatrixForm::ModelTimesQuad, m_lastMatrix, scaleX, scaleY,
            positionX, positionY, submesh, pass, m_lastSnapshot.start, m_lastSnapshot.count);
        return true;
    }
    // model x the unit quad's matrix (identity with scaleX, scaleY on the diagonal and the
    // position in the last column); each element the four products added left to right, the
    // order every reader and recorder of a quad's placement uses.
    static Matrix4x4 QuadPlacement(const Matrix4x4& model, float scaleX, float scaleY, float positionX, float positionY);
    // a x b with each element's four products added left to right.
    static Matrix4x4 Multiply(const Matrix4x4& a, const Matrix4x4& b);
    void DrawMeshInstanced(const lang::Ref<Mesh>& mesh, int32_t submesh, const lang::Ref<Material>& material, int32_t pass,
        std::span<const Matrix4x4> matrices, int32_t count, const MaterialPropertyBlock* properties);
    void Blit(RenderTargetIdentifier source, RenderTargetIdentifier dest);
    void CopyTexture(lang::Ref<Texture> source, int32_t srcX, int32_t srcY, int32_t width, int32_t height, lang::Ref<Texture> dest,
        int32_t destX, int32_t destY);
    void IssuePluginEvent(PluginEventFunction function, int32_t eventId);
    void IssuePluginEventAndData(PluginEventAndDataFunction function, int32_t eventId, void* data);
    void IssuePluginCustomTextureUpdate(PluginEventAndDataFunction callback, lang::Ref<Texture> target, uint32_t userData);

    const std::vector<RenderCommand>& Commands() const { return m_commands; }
    std::span<const PropertyValue> Properties(const RenderCommand& command) const
    {
        return std::span<const PropertyValue>(m_properties).subspan(command.propertyStart, command.propertyCount);
    }
    // The command's details; empty ones for a draw.
    const RenderCommandDetails& Details(const RenderCommand& command) const
    {
        static const RenderCommandDetails none;
        return command.details < m_details.size() ? m_details[command.details] : none;
    }
    // The command's matrix: a draw's placement, the view of SetViewProjectionMatrices, else zero.
    Matrix4x4 Matrix(const RenderCommand& command) const;
    // An instanced draw's matrices; none for other commands.
    std::span<const Matrix4x4> Instances(const RenderCommand& command) const
    {
        const RenderCommandDetails& details = Details(command);
        return std::span<const Matrix4x4>(m_matrices).subspan(details.instanceStart, details.instanceCount);
    }
    std::span<const Matrix4x4> MatrixArray(const PropertyValue& value) const
    {
        return std::span<const Matrix4x4>(m_matrices).subspan(value.arrayStart, value.arrayCount);
    }
    // The snapshot's value of a property, or null.
    const PropertyValue* FindProperty(const RenderCommand& command, int32_t id) const;

    // Times this buffer has been executed (by cameras and directly).
    int64_t executionCount() const { return m_executions; }
    void CountExecution() { ++m_executions; }

private:
    RenderCommand& Add(RenderCommandKind kind);
    RenderCommandDetails& AddWithDetails(RenderCommandKind kind);
    struct PropertyRange {
        uint32_t start;
        uint32_t count;
    };
    // Where a draw's snapshot of the block is, taken now unless the last one still holds.
    PropertyRange Snapshot(const MaterialPropertyBlock* properties)
    {
        if (!properties)
            return { static_cast<uint32_t>(m_properties.size()), 0 };
        // A block unchanged since the last snapshot shares that snapshot: same values, no
        // copies and no reference-count changes.
        if (m_lastSnapshot.taken && m_lastSnapshot.version == properties->version())
            return { m_lastSnapshot.start, m_lastSnapshot.count };
        return TakeSnapshot(*properties);
    }
    PropertyRange TakeSnapshot(const MaterialPropertyBlock& properties);
    // A reference to the object that does not own it, the buffer holding one that does (the
    // last object held is not held again).
    template <class T>
    BufferHeld<T> Held(const lang::Ref<T>& object, const T*& last)
    {
        if (!object)
            return {};
        if (object.get() != last) {
            Hold(object);
            last = object.get();
            ++m_reuseStamp;
        }
        return BufferHeld<T>(object.get());
    }
    void Hold(lang::Ref<const void> object);
    // Where a command's matrix is: the last one stored when it has the same bits, else a new copy.
    uint32_t StoredMatrix(const Matrix4x4& matrix)
    {
        if (m_lastMatrix < m_matrices.size() && SameBits(m_matrices[m_lastMatrix], matrix))
            return m_lastMatrix;
        return StoreMatrix(matrix);
    }
    uint32_t StoreMatrix(const Matrix4x4& matrix);
    static uint64_t NextId();

    std::u16string m_name;
    CommandBufferExecutionFlags m_flags = CommandBufferExecutionFlags::None;
    std::vector<RenderCommand> m_commands;
    std::vector<RenderCommandDetails> m_details;
    std::vector<PropertyValue> m_properties;
    std::vector<Matrix4x4> m_matrices; // commands' matrices, instance matrices, snapshots' matrix arrays
    uint32_t m_lastMatrix = UINT32_MAX; // the last command matrix stored
    struct LastSnapshot {
        bool taken = false;
        uint64_t version = 0;
        uint32_t start = 0;
        uint32_t count = 0;
    } m_lastSnapshot;
    std::vector<lang::Ref<const void>> m_held; // the meshes and materials the commands point at
    const Mesh* m_lastMesh = nullptr;
    const Material* m_lastMaterial = nullptr;
    int64_t m_executions = 0;
    uint64_t m_id = NextId();
    uint64_t m_reuseStamp = 0;
};

} // namespace platform
