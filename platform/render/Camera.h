// A camera of the stand-in: a component that renders once per frame in the engine's render
// phase while it is enabled and its object active, in order of depth (then of creation).
// Rendering runs the command buffers attached to it, event by event in the events' order
// and, within one event, in the order they were attached, into its target texture (null: the
// screen). Its perspective projection (a vertical field of view in degrees, the aspect of its
// target, or of the screen, unless set, the near and far planes) maps world points to screen
// pixels: (0, 0) bottom-left, z the distance in front of the camera along its forward axis.
// The camera looks along its object's forward axis (+z). Main thread only.
#pragma once

#include "platform/math/Matrix4x4.h"
#include "platform/render/CommandBuffer.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/Behaviour.h"

#include <array>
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
    MORVANE_DECLARED_FIELDS(Camera, m_depth, m_fieldOfView, m_near, m_far, m_aspect, m_target)
public:
    Camera() = default;
    // A copy for Instantiate: the settings and target, not the attached command buffers.
    Camera(const Camera& other)
        : Behaviour(other), m_depth(other.m_depth), m_fieldOfView(other.m_fieldOfView), m_near(other.m_near), m_far(other.m_far),
          m_aspect(other.m_aspect), m_target(other.m_target)
    {
    }
    MORVANE_COMPONENT_CLONE(Camera)

    float depth() const { return m_depth; }
    void SetDepth(float depth) { m_depth = depth; }
    lang::Ref<RenderTexture> targetTexture() const { return m_target; }
    void SetTargetTexture(lang::Ref<RenderTexture> target) { m_target = std::move(target); }

    float fieldOfView() const { return m_fieldOfView; }
    void SetFieldOfView(float degrees) { m_fieldOfView = degrees; }
    float nearClipPlane() const { return m_near; }
    void SetNearClipPlane(float distance) { m_near = distance; }
    float farClipPlane() const { return m_far; }
    void SetFarClipPlane(float distance) { m_far = distance; }
    // The target's (or the screen's) width over height unless set; ResetAspect goes back.
    float aspect() const;
    void SetAspect(float aspect) { m_aspect = aspect; }
    void ResetAspect() { m_aspect = 0.0f; }
    // The size of the target texture, or of the screen.
    int32_t pixelWidth() const;
    int32_t pixelHeight() const;
    Matrix4x4 projectionMatrix() const;
    // World to view space: the camera at the origin looking down -z (right-handed).
    Matrix4x4 worldToCameraMatrix() const;
    Vector3 forward() const;
    Vector3 WorldToScreenPoint(Vector3 position) const;
    // The world corners of the far plane over the whole viewport: bottom-left, top-left,
    // top-right, bottom-right.
    std::array<Vector3, 4> FarPlaneCorners() const;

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
    float m_fieldOfView = 60.0f;
    float m_near = 0.3f;
    float m_far = 1000.0f;
    float m_aspect = 0.0f; // 0: from the pixel size
    lang::Ref<RenderTexture> m_target;
    std::vector<std::pair<CameraEvent, lang::Ref<CommandBuffer>>> m_buffers;
    std::vector<std::pair<CameraEvent, lang::Ref<CommandBuffer>>> m_running; // reused by Render
    int32_t m_callback = 0;
    int64_t m_renders = 0;
};

} // namespace platform
