/*
 * Runs a camera's command buffers and computes its view geometry. Attaching the component
 * registers a callback with Engine that calls Render, and EndDestroy removes it again. The pixel
 * size comes from the target texture or the screen and feeds aspect, which in turn shapes the
 * projection, the far plane corners and WorldToScreenPoint, so a new target affects later results
 * without further calls.
 */
#include "platform/render/Camera.h"

#include "platform/app/Screen.h"
#include "platform/loop/Engine.h"
#include "platform/render/Graphics.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace platform {

const lang::TypeInfo& Camera::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Engine", .name = "Camera",
        .baseType = &Behaviour::StaticType() });
    return type;
}

void Camera::AddCommandBuffer(CameraEvent event, lang::Ref<CommandBuffer> buffer)
{
    // Null buffers are dropped here because Render dereferences its entries without a test.
    if (buffer)
        m_buffers.emplace_back(event, std::move(buffer));
}

void Camera::RemoveCommandBuffer(CameraEvent event, const lang::Ref<CommandBuffer>& buffer)
{
    // A buffer attached twice to the same event loses both entries; its entries under other events
    // stay.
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
    // Counted once the checks have passed, even if no buffer is attached.
    ++m_renders;
    // The events run in their order; copying the list lets a buffer's callbacks change it.
    m_running = m_buffers;
    // The sort must be stable: entries of the same event compare equal and have to keep the order
    // they were attached in.
    std::stable_sort(m_running.begin(), m_running.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    ExecutionContext context { m_target, this };
    for (const auto& entry : m_running)
        Graphics::Execute(*entry.second, context);
    m_running.clear();
}

void Camera::OnAttached()
{
    // The callback holds a weak reference, so registering it does not keep the camera alive; once
    // the camera is gone the callback does nothing.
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
    // Zero marks that no callback is registered, so a second call would not remove it again.
    m_callback = 0;
    m_buffers.clear();
}

int32_t Camera::pixelWidth() const { return m_target ? m_target->width() : Screen::width(); }
int32_t Camera::pixelHeight() const { return m_target ? m_target->height() : Screen::height(); }

float Camera::aspect() const
{
    if (m_aspect != 0.0f)
        return m_aspect;
    const int32_t h = pixelHeight();
    // A height of 0 yields a square aspect instead of a division by zero.
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

Matrix4x4 Camera::projectionMatrix() const { return Matrix4x4::Perspective(m_fieldOfView, aspect(), m_near, m_far); }

Matrix4x4 Camera::worldToCameraMatrix() const
{
    const auto t = transform();
    const Matrix4x4 cameraToWorld = t ? Matrix4x4::TRS(t->position(), t->rotation(), Vector3::One()) : Matrix4x4::Identity();
    // The object looks along +z but view space looks down -z, so z is flipped last: a point 5
    // units ahead gets z -5. The matrix is built with unit scale, so the object's own scale has no
    // effect.
    return Matrix4x4::Scale({ 1.0f, 1.0f, -1.0f }) * cameraToWorld.Inverse();
}

std::array<Vector3, 4> Camera::FarPlaneCorners() const
{
    // Half the vertical angle, in radians, gives half the height at the far distance: at 90
    // degrees the tangent is 1 and halfHeight equals m_far.
    const float halfHeight = m_far * std::tan(m_fieldOfView * 0.5f * 3.14159265358979f / 180.0f);
    const float halfWidth = halfHeight * aspect();
    const auto t = transform();
    auto world = [&](float x, float y) {
        const Vector3 local { x, y, m_far };
        return t ? t->position() + t->rotation() * local : local;
    };
    return { world(-halfWidth, -halfHeight), world(-halfWidth, halfHeight), world(halfWidth, halfHeight), world(halfWidth, -halfHeight) };
}

Vector3 Camera::forward() const
{
    const auto t = transform();
    return t ? t->forward() : Vector3::Forward();
}

Vector3 Camera::WorldToScreenPoint(Vector3 position) const
{
    const Vector4 clip = projectionMatrix() * (worldToCameraMatrix() * Vector4 { position.x, position.y, position.z, 1.0f });
    // Replacing a w of 0 avoids dividing by zero for points level with the camera.
    const float w = clip.w == 0.0f ? 1.0f : clip.w;
    const auto t = transform();
    // Measured along the forward axis in world units, not taken from the projected z, so it is
    // negative for points behind the camera.
    const float depth = Vector3::Dot(position - (t ? t->position() : Vector3::Zero()), forward());
    // Maps -1 to 1 onto the pixel size: 0 on a target 800 wide gives 400.
    return { (clip.x / w + 1.0f) * 0.5f * static_cast<float>(pixelWidth()), (clip.y / w + 1.0f) * 0.5f * static_cast<float>(pixelHeight()), depth };
}

} // namespace platform
