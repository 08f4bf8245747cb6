#include "platform/render/Camera.h"

#include "platform/loop/Engine.h"
#include "platform/render/Graphics.h"
#include "platform/scene/GameObject.h"

#include <algorithm>

namespace platform {

const lang::TypeInfo& Camera::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Engine", .name = "Camera",
        .baseType = &Behaviour::StaticType() });
    return type;
}

void Camera::AddCommandBuffer(CameraEvent event, lang::Ref<CommandBuffer> buffer)
{
    if (buffer)
        m_buffers.emplace_back(event, std::move(buffer));
}

void Camera::RemoveCommandBuffer(CameraEvent event, const lang::Ref<CommandBuffer>& buffer)
{
    std::erase_if(m_buffers, [&](const auto& entry) { return entry.first == event && entry.second == buffer; });
}

std::vector<lang::Ref<CommandBuffer>> Camera::GetCommandBuffers(CameraEvent event) const
{
    std::vector<lang::Ref<CommandBuffer>> out;
    for (const auto& [e, buffer] : m_buffers)
        if (e == event)
            out.push_back(buffer);
    return out;
}

void Camera::Render()
{
    auto owner = gameObject();
    if (!enabled() || !owner || !owner->activeInHierarchy() || IsDestroyed())
        return;
    ++m_renders;
    // The events run in their order; copying the list lets a buffer's callbacks change it.
    m_running = m_buffers;
    std::stable_sort(m_running.begin(), m_running.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    ExecutionContext context { m_target, this };
    for (const auto& entry : m_running)
        Graphics::Execute(*entry.second, context);
    m_running.clear();
}

void Camera::OnAttached()
{
    lang::WeakRef<Camera> self = SelfRef<Camera>();
    m_callback = Engine::AddRenderCallback(
        [self] {
            if (auto camera = self.lock())
                camera->Render();
        },
        static_cast<int32_t>(m_depth));
}

void Camera::EndDestroy()
{
    if (m_callback)
        Engine::RemoveRenderCallback(m_callback);
    m_callback = 0;
    m_buffers.clear();
}

} // namespace platform
