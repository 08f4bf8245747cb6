// A list of rendering commands, recorded now and run later (by a camera at one of its
// events, or at once by Graphics::ExecuteCommandBuffer). Every command keeps all of its
// arguments; a draw keeps a snapshot of its property block taken when it was recorded (the
// block's textures by reference, so a texture's own settings, such as its filter, are read
// when the command runs); draws recorded in a row from an unchanged block share one
// snapshot. Clear empties the list and keeps its storage, so a buffer reused
// every frame stops allocating once it has held its largest frame.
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

struct RenderCommand {
    RenderCommandKind kind = RenderCommandKind::DrawMesh;
    lang::Ref<Mesh> mesh;
    lang::Ref<Material> material;
    Matrix4x4 matrix;     // draw matrix; the view of SetViewProjectionMatrices
    Matrix4x4 projection; // SetViewProjectionMatrices
    int32_t submesh = 0;
    int32_t pass = 0;
    uint32_t propertyStart = 0; // the draw's block snapshot in the buffer's property storage
    uint32_t propertyCount = 0;
    uint32_t instanceStart = 0; // instance matrices in the buffer's matrix storage
    uint32_t instanceCount = 0;
    RenderTargetIdentifier source; // Blit, CopyTexture
    RenderTargetIdentifier dest;
    int32_t region[6] = {}; // CopyTexture: source x, y, width, height, destination x, y
    void* function = nullptr;
    int32_t eventId = 0;
    void* data = nullptr;
    uint32_t userData = 0;
    lang::Ref<Texture> texture; // custom texture update target
};

class CommandBuffer final : public lang::Object {
    MORVANE_OBJECT_TYPE(CommandBuffer)
public:
    CommandBuffer() = default;

    const std::u16string& name() const { return m_name; }
    void SetName(std::u16string name) { m_name = std::move(name); }
    CommandBufferExecutionFlags executionFlags() const { return m_flags; }
    void SetExecutionFlags(CommandBufferExecutionFlags flags) { m_flags = flags; }

    void Clear();
    void SetViewProjectionMatrices(const Matrix4x4& view, const Matrix4x4& projection);
    void DrawMesh(lang::Ref<Mesh> mesh, const Matrix4x4& matrix, lang::Ref<Material> material, int32_t submesh, int32_t pass,
        const MaterialPropertyBlock* properties);
    void DrawMeshInstanced(lang::Ref<Mesh> mesh, int32_t submesh, lang::Ref<Material> material, int32_t pass,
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
    std::span<const Matrix4x4> Instances(const RenderCommand& command) const
    {
        return std::span<const Matrix4x4>(m_matrices).subspan(command.instanceStart, command.instanceCount);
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
    void Snapshot(RenderCommand& command, const MaterialPropertyBlock* properties);

    std::u16string m_name;
    CommandBufferExecutionFlags m_flags = CommandBufferExecutionFlags::None;
    std::vector<RenderCommand> m_commands;
    std::vector<PropertyValue> m_properties;
    std::vector<Matrix4x4> m_matrices;
    struct LastSnapshot {
        bool taken = false;
        uint64_t version = 0;
        uint32_t start = 0;
        uint32_t count = 0;
    } m_lastSnapshot;
    int64_t m_executions = 0;
};

} // namespace platform
