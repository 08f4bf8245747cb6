#include "host/InternalExtensions.h"

#include "host/LoadFromAssembly.h"
#include "host/NativeScriptBindingsObjectStore.h"
#include "lang/Cast.h"
#include "platform/scene/EngineObject.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace host {

void InternalExtensions::ShowLoadingScreen(bool show)
{
    if (!useLoadingScreen && show)
        return;
    lang::Ref<platform::GameObject> canvas = platform::GameObject::Find(u"CanvasLoadingScreen");
    if (!canvas)
        return;
    const platform::Transform& transform = lang::deref(canvas->transform());
    for (int32_t i = 0; i < transform.childCount(); ++i)
        lang::deref(lang::deref(transform.GetChild(i)).gameObject()).SetActive(show);
}

bool InternalExtensions::Exists(int32_t handle)
{
    lang::Ref<lang::Object> object = NativeScriptBindingsObjectStore::GetObject(handle);
    if (!object)
        return false;
    if (auto engineObject = lang::TryCast<platform::EngineObject>(object))
        return !engineObject->IsDestroyed();
    return true;
}

void InternalExtensions::DebugHostHeapUsage()
{
    // The type name carries a stray letter; only its last part is used to find the type.
    LoadFromAssembly::InvokeStaticMethod("Assemblies-Morvane3D", "NativeScript.Bindingss.ObjectStore", "DebugHostHeapUsage", std::nullopt);
}

} // namespace host
