/*
 * Forwards a component's name and transform to its owning object, and detaches the component when
 * it is destroyed alone.
 */
#include "platform/scene/Component.h"

#include "platform/Log.h"
#include "platform/scene/GameObject.h"

namespace platform {

const lang::TypeInfo& Component::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Engine", .name = "Component",
        .baseType = &EngineObject::StaticType() });
    return type;
}

lang::Ref<Transform> Component::transform() const
{
    auto owner = gameObject();
    return owner ? owner->transform() : nullptr;
}

std::u16string Component::GetName() const
{
    auto owner = gameObject();
    // Without an owner the component falls back to the name kept by EngineObject.
    return owner ? owner->GetName() : EngineObject::GetName();
}

void Component::SetName(std::u16string name)
{
    if (auto owner = gameObject())
        owner->SetName(std::move(name));
    else
        EngineObject::SetName(std::move(name));
}

void Component::DestroyNow()
{
    // This reference keeps the object alive through both callbacks, until the component has been
    // removed from it.
    auto owner = gameObject();
    BeginDestroy();
    EndDestroy();
    if (owner)
        owner->RemoveComponent(*this);
    MarkDestroyed();
}

} // namespace platform
