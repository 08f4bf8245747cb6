/*
 * Sets one layer on each member of an object's hierarchy, after a liveness check that guards the
 * dereference.
 */
#include "worldfiles/PhysicParameters.h"

#include "platform/scene/GameObject.h"

namespace worldfiles {

void PhysicParameters::SetLayerRecursively(const lang::Ref<platform::GameObject>& object, int32_t layer)
{
    if (!platform::IsAlive(object))
        return;
    for (const auto& go : object->Hierarchy())
        go->SetLayer(layer);
}

} // namespace worldfiles
