/*
 * Opens and closes the binding runtime purely by assembly, type and method name, so a renamed
 * target shows up at run time, not at build time. Awake only publishes the instance; the opening
 * waits for a separate Boot call.
 */
#include "host/BootScript.h"

#include "host/LoadFromAssembly.h"
#include "lang/Box.h"
#include "lang/TypeInfo.h"
#include "platform/Log.h"
#include "platform/scene/SceneManager.h"

namespace host {

const lang::TypeInfo& BootScript::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Morvane", .name = "BootScript",
        .baseType = &platform::ScriptComponent::StaticType() });
    return type;
}

void BootScript::Awake() { Instance = SelfRef<BootScript>(); }

void BootScript::Boot()
{
    if (debugLibraryLoad)
        platform::Debug::Log(u"Bootscript0");
    lang::Ref<platform::GameObject> object = gameObject();
    // Used for its null check alone: a missing scene object raises here, before anything is
    // opened.
    lang::deref(object);
    platform::SceneManager::DontDestroyOnLoad(object);
    if (debugLibraryLoad)
        platform::Debug::Log(u"Bootscript1");
    OpenBindings();
    if (debugLibraryLoad)
        platform::Debug::Log(u"Bootscript2");
}

void BootScript::OpenBindings()
{
    // MemorySize is read at this moment, so a change made after the call does not reach the
    // runtime.
    LoadFromAssembly::InvokeStaticMethod("Assemblies-Morvane3D", "NativeScript.Bindings", "Open",
                                         lang::ObjectArgs { lang::BoxValue<int32_t>(MemorySize) });
}

void BootScript::CloseBindings()
{
    LoadFromAssembly::InvokeStaticMethod("Assemblies-Morvane3D", "NativeScript.Bindings", "Close", std::nullopt);
}

} // namespace host
