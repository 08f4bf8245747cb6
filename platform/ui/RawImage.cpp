/*
 * Registers the widget's run-time type and enters the image among the event system's raycast
 * graphics when it is attached.
 */
#include "platform/ui/RawImage.h"

#include "lang/TypeInfo.h"
#include "platform/eventsystems/EventSystem.h"

namespace platform {

const lang::TypeInfo& RawImage::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Engine.UI", .name = "RawImage",
        .baseType = &Behaviour::StaticType() });
    return type;
}

void RawImage::OnAttached()
{
    // Base attachment runs before the image is passed on.
    Behaviour::OnAttached();
    EventSystem::AddRaycastGraphic(*this);
}

} // namespace platform
