// A camera of the stand-in: a component that renders once per frame in the engine's render
// phase while it is enabled and its object active, in order of depth (then of creation).
// Rendering runs the command buffers attached to it, event by event in the events' order
// and, within one event, in the order they were attached, into its target texture (null: the
// screen). Main thread only.
#pragma once

#include "platform/render/CommandBuffer.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/Behaviour.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace platform {

enum class CameraEvent : int32_t {
    BeforeForwardOpaque = 10,
    AfterForwardOpaque = 11,
    BeforeImageEffects = 18,
    AfterImageEffects = 19,
    AfterEverything = 20,
};

class Camera final : public Behaviour {
    MORVANE_OBJECT_TYPE(Camera)
public:
    Camera() = default;

    float depth() const { return m_depth; }
    void SetDepth(float depth) { m_depth = depth; }
    lang::Ref<RenderTexture> targetTexture() const { return m_target; }
    void SetTargetTexture(lang::Ref<RenderTexture> target) { m_target = std::move(target); }

    void AddCommandBuffer(CameraEvent event, lang::Ref<CommandBuffer> buffer);
    void RemoveCommandBuffer(CameraEvent event, const lang::Ref<CommandBuffer>& buffer);
    void RemoveAllCommandBuffers() { m_buffers.clear(); }
    std::vector<lang::Ref<CommandBuffer>> GetCommandBuffers(CameraEvent event) const;
    int32_t commandBufferCount() const { return static_cast<int32_t>(m_buffers.size()); }

    // Runs the attached buffers now (the render phase calls it).
    void Render();
    int64_t renderCount() const { return m_renders; }

protected:
    void OnAttached() override;
    void EndDestroy() override;

private:
    float m_depth = 0.0f;
    lang::Ref<RenderTexture> m_target;
    std::vector<std::pair<CameraEvent, lang::Ref<CommandBuffer>>> m_buffers;
    std::vector<std::pair<CameraEvent, lang::Ref<CommandBuffer>>> m_running; // reused by Render
    int32_t m_callback = 0;
    int64_t m_renders = 0;
};

} // namespace platform
