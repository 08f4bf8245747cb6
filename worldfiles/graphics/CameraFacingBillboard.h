// Turns its object, every frame, to face the same way as the camera it follows (forward along
// the camera's forward, up along the camera's up). Nothing while no camera is set. Main thread.
#pragma once

#include "platform/render/Camera.h"
#include "platform/scene/ScriptComponent.h"

namespace worldfiles {

class CameraFacingBillboard : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(CameraFacingBillboard)
    MORVANE_DECLARED_FIELDS(CameraFacingBillboard, m_Camera)
public:
    CameraFacingBillboard() = default;
    CameraFacingBillboard(const CameraFacingBillboard&) = default;
    MORVANE_COMPONENT_CLONE(CameraFacingBillboard)
    lang::Ref<platform::Camera> m_Camera;
    void Update() override;
};

} // namespace worldfiles
