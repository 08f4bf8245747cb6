#include "platform/render/CommandBuffer.h"

#include <algorithm>

namespace platform {

const lang::TypeInfo& CommandBuffer::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Engine.Rendering", .name = "CommandBuffer",
        .baseType = &lang::Object::StaticType() });
    return type;
}

CommandBuffer::CommandBuffer(const CommandBuffer& other)
    : lang::Object(other), m_name(other.m_name), m_flags(other.m_flags), m_details(other.m_details), m_properties(other.m_properties),
      m_matrices(other.m_matrices), m_lastSnapshot(other.m_lastSnapshot), m_held(other.m_held), m_lastMesh(other.m_lastMesh),
      m_lastMaterial(other.m_lastMaterial), m_executions(other.m_executions)
{
    // The copy's commands point at the objects its own m_held keeps.
    static_assert(sizeof(RenderCommand) == 112, "a new member of RenderCommand must be copied here");
    m_commands.reserve(other.m_commands.size());
    for (const RenderCommand& c : other.m_commands)
        m_commands.emplace_back(c.kind, c.mesh, c.material, c.matrix, c.submesh, c.pass, c.propertyStart, c.propertyCount, c.instanceStart,
            c.instanceCount, c.details);
}

void CommandBuffer::Clear()
{
    m_commands.clear();
    m_details.clear();
    m_properties.clear();
    m_matrices.clear();
    m_lastSnapshot = {};
    m_held.clear();
    m_lastMesh = nullptr;
    m_lastMaterial = nullptr;
}

RenderCommand& CommandBuffer::Add(RenderCommandKind kind)
{
    RenderCommand& command = m_commands.emplace_back();
    command.kind = kind;
    return command;
}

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
            copy.arrayStart = static_cast<uint32_t>(m_matrices.size());
            m_matrices.insert(m_matrices.end(), array.begin(), array.end());
        }
    }
    const uint32_t count = static_cast<uint32_t>(m_properties.size()) - start;
    m_lastSnapshot = { true, properties.version(), start, count };
    return { start, count };
}

void CommandBuffer::Hold(lang::Ref<const void> object) { m_held.push_back(std::move(object)); }

void CommandBuffer::SetViewProjectionMatrices(const Matrix4x4& view, const Matrix4x4& projection)
{
    RenderCommandDetails& d = AddWithDetails(RenderCommandKind::SetViewProjectionMatrices);
    m_commands.back().matrix = view;
    d.projection = projection;
}

void CommandBuffer::DrawMeshInstanced(const lang::Ref<Mesh>& mesh, int32_t submesh, const lang::Ref<Material>& material, int32_t pass,
    std::span<const Matrix4x4> matrices, int32_t count, const MaterialPropertyBlock* properties)
{
    RenderCommand& c = Add(RenderCommandKind::DrawMeshInstanced);
    c.mesh = Held(mesh, m_lastMesh);
    c.material = Held(material, m_lastMaterial);
    c.submesh = submesh;
    c.pass = pass;
    const size_t n = count < 0 ? 0 : std::min(matrices.size(), static_cast<size_t>(count));
    c.instanceStart = static_cast<uint32_t>(m_matrices.size());
    c.instanceCount = static_cast<uint32_t>(n);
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
    c.function = reinterpret_cast<void*>(function);
    c.eventId = eventId;
}

void CommandBuffer::IssuePluginEventAndData(PluginEventAndDataFunction function, int32_t eventId, void* data)
{
    RenderCommandDetails& c = AddWithDetails(RenderCommandKind::IssuePluginEventAndData);
    c.function = reinterpret_cast<void*>(function);
    c.eventId = eventId;
    c.data = data;
}

void CommandBuffer::IssuePluginCustomTextureUpdate(PluginEventAndDataFunction callback, lang::Ref<Texture> target, uint32_t userData)
{
    RenderCommandDetails& c = AddWithDetails(RenderCommandKind::IssuePluginCustomTextureUpdate);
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
