#include "platform/render/CommandBuffer.h"

#include <algorithm>

namespace platform {

const lang::TypeInfo& CommandBuffer::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Engine.Rendering", .name = "CommandBuffer",
        .baseType = &lang::Object::StaticType() });
    return type;
}

void CommandBuffer::Clear()
{
    m_commands.clear();
    m_properties.clear();
    m_matrices.clear();
    m_lastSnapshot = {};
}

RenderCommand& CommandBuffer::Add(RenderCommandKind kind)
{
    RenderCommand& command = m_commands.emplace_back();
    command.kind = kind;
    return command;
}

void CommandBuffer::Snapshot(RenderCommand& command, const MaterialPropertyBlock* properties)
{
    command.propertyStart = static_cast<uint32_t>(m_properties.size());
    if (!properties)
        return;
    // A block unchanged since the last snapshot shares that snapshot: same values, no copies
    // and no reference-count changes.
    if (m_lastSnapshot.taken && m_lastSnapshot.version == properties->version()) {
        command.propertyStart = m_lastSnapshot.start;
        command.propertyCount = m_lastSnapshot.count;
        return;
    }
    for (const PropertyValue& value : properties->Values()) {
        PropertyValue& copy = m_properties.emplace_back(value);
        if (value.kind == PropertyKind::MatrixArray) {
            auto array = properties->Array(value);
            copy.arrayStart = static_cast<uint32_t>(m_matrices.size());
            m_matrices.insert(m_matrices.end(), array.begin(), array.end());
        }
    }
    command.propertyCount = static_cast<uint32_t>(m_properties.size()) - command.propertyStart;
    m_lastSnapshot = { true, properties->version(), command.propertyStart, command.propertyCount };
}

void CommandBuffer::SetViewProjectionMatrices(const Matrix4x4& view, const Matrix4x4& projection)
{
    RenderCommand& c = Add(RenderCommandKind::SetViewProjectionMatrices);
    c.matrix = view;
    c.projection = projection;
}

void CommandBuffer::DrawMesh(lang::Ref<Mesh> mesh, const Matrix4x4& matrix, lang::Ref<Material> material, int32_t submesh, int32_t pass,
    const MaterialPropertyBlock* properties)
{
    RenderCommand& c = Add(RenderCommandKind::DrawMesh);
    c.mesh = std::move(mesh);
    c.matrix = matrix;
    c.material = std::move(material);
    c.submesh = submesh;
    c.pass = pass;
    Snapshot(c, properties);
}

void CommandBuffer::DrawMeshInstanced(lang::Ref<Mesh> mesh, int32_t submesh, lang::Ref<Material> material, int32_t pass,
    std::span<const Matrix4x4> matrices, int32_t count, const MaterialPropertyBlock* properties)
{
    RenderCommand& c = Add(RenderCommandKind::DrawMeshInstanced);
    c.mesh = std::move(mesh);
    c.material = std::move(material);
    c.submesh = submesh;
    c.pass = pass;
    const size_t n = count < 0 ? 0 : std::min(matrices.size(), static_cast<size_t>(count));
    c.instanceStart = static_cast<uint32_t>(m_matrices.size());
    c.instanceCount = static_cast<uint32_t>(n);
    m_matrices.insert(m_matrices.end(), matrices.begin(), matrices.begin() + static_cast<std::ptrdiff_t>(n));
    Snapshot(c, properties);
}

void CommandBuffer::Blit(RenderTargetIdentifier source, RenderTargetIdentifier dest)
{
    RenderCommand& c = Add(RenderCommandKind::Blit);
    c.source = std::move(source);
    c.dest = std::move(dest);
}

void CommandBuffer::CopyTexture(lang::Ref<Texture> source, int32_t srcX, int32_t srcY, int32_t width, int32_t height,
    lang::Ref<Texture> dest, int32_t destX, int32_t destY)
{
    RenderCommand& c = Add(RenderCommandKind::CopyTexture);
    c.source = RenderTargetIdentifier::Of(std::move(source));
    c.dest = RenderTargetIdentifier::Of(std::move(dest));
    c.region[0] = srcX;
    c.region[1] = srcY;
    c.region[2] = width;
    c.region[3] = height;
    c.region[4] = destX;
    c.region[5] = destY;
}

void CommandBuffer::IssuePluginEvent(PluginEventFunction function, int32_t eventId)
{
    RenderCommand& c = Add(RenderCommandKind::IssuePluginEvent);
    c.function = reinterpret_cast<void*>(function);
    c.eventId = eventId;
}

void CommandBuffer::IssuePluginEventAndData(PluginEventAndDataFunction function, int32_t eventId, void* data)
{
    RenderCommand& c = Add(RenderCommandKind::IssuePluginEventAndData);
    c.function = reinterpret_cast<void*>(function);
    c.eventId = eventId;
    c.data = data;
}

void CommandBuffer::IssuePluginCustomTextureUpdate(PluginEventAndDataFunction callback, lang::Ref<Texture> target, uint32_t userData)
{
    RenderCommand& c = Add(RenderCommandKind::IssuePluginCustomTextureUpdate);
    c.function = reinterpret_cast<void*>(callback);
    c.texture = std::move(target);
    c.userData = userData;
}

const PropertyValue* CommandBuffer::FindProperty(const RenderCommand& command, int32_t id) const
{
    for (const PropertyValue& v : Properties(command))
        if (v.id == id)
            return &v;
    return nullptr;
}

} // namespace platform
