/*
 * Gives the object the camera's orientation in each Update while the camera is alive.
 */
#include "worldfiles/graphics/CameraFacingBillboard.h"

#include "platform/scene/Transform.h"

namespace worldfiles {

const lang::TypeInfo& CameraFacingBillboard::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "", .name = "CameraFacingBillboard",
        .baseType = &platform::ScriptComponent::StaticType() });
    return type;
}

void CameraFacingBillboard::Update()
{
    if (!platform::IsAlive(m_Camera))
        return;
    const auto camera = m_Camera->transform();
    const auto self = transform();
    // The target lies along the camera's forward from this object, not at the camera, so position
    // on screen does not tilt it.
    self->LookAt(self->position() + camera->forward(), camera->up());
}

} // namespace worldfiles
