// The rectangle of a UI widget: a size and a pivot (0..1 on each axis, (0.5, 0.5) the
// centre), placed by its object's transform. rect() is the rectangle in local coordinates,
// relative to the pivot. On a screen-space overlay canvas, world units are screen pixels, so
// a screen point maps to local coordinates through the transform's inverse; the stand-in
// has no camera-space canvases, and a camera given to the mapping is not used.
// Main thread only.
#pragma once

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"

namespace platform {

class RectTransform final : public Component {
    MORVANE_OBJECT_TYPE(RectTransform)
    MORVANE_DECLARED_FIELDS(RectTransform, m_pivot)
public:
    Vector2 sizeDelta() const { return m_size; }
    void SetSizeDelta(Vector2 size) { m_size = size; }
    Vector2 pivot() const { return m_pivot; }
    void SetPivot(Vector2 pivot) { m_pivot = pivot; }
    Rect rect() const { return { -m_pivot.x * m_size.x, -m_pivot.y * m_size.y, m_size.x, m_size.y }; }

    // The screen point in this rectangle's local coordinates (relative to the pivot); false
    // when the point cannot be mapped (a transform that collapses an axis).
    bool ScreenPointToLocalPointInRectangle(Vector2 screenPoint, const lang::Ref<Camera>& camera, Vector2& localPoint) const;
    // Whether the screen point falls inside the rectangle (edges included).
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    MORVANE_COMPONENT_CLONE(RectTransform)

private:
    Vector2 m_size { 100.0f, 100.0f };
    Vector2 m_pivot { 0.5f, 0.5f };
};

// The root of a UI tree. The stand-in knows the screen-space overlay mode only.
class Canvas final : public Behaviour {
    MORVANE_OBJECT_TYPE(Canvas)
    MORVANE_DECLARED_FIELDS(Canvas, m_worldCamera)
public:
    enum class RenderMode : int32_t { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };
    RenderMode renderMode() const { return m_mode; }
    void SetRenderMode(RenderMode mode) { m_mode = mode; }
    // The camera a world-space or camera-space canvas is drawn for (recorded only).
    lang::Ref<Camera> worldCamera() const { return m_worldCamera; }
    void SetWorldCamera(lang::Ref<Camera> camera) { m_worldCamera = std::move(camera); }
    MORVANE_COMPONENT_CLONE(Canvas)

private:
    RenderMode m_mode = RenderMode::ScreenSpaceOverlay;
    lang::Ref<Camera> m_worldCamera;
};

} // namespace platform
