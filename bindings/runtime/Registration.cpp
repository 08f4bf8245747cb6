#include "bindings/runtime/Registration.h"

#include "bindings/runtime/Bindings.h"
#include "bindings/runtime/ObjectStore.h"
#include "lang/Box.h"
#include "lang/Reflection.h"

namespace bindings {

namespace {

using lang::MethodInfo;
using lang::ObjectArgs;
using lang::Ref;

Ref<lang::Object> Int(int32_t value) { return lang::BoxValue<int32_t>(value); }
int32_t IntArg(const ObjectArgs& args) { return lang::Unbox<int32_t>(args.at(0)); }

bool AlreadyRegistered()
{
    for (const auto& loaded : lang::AssemblyLoader::Instance().Loaded())
        if (loaded->Name() == "Assemblies-Morvane3D")
            for (const lang::AssemblyType& type : loaded->Types())
                if (type.FullName() == "NativeScript.Bindings")
                    return true;
    return false;
}

} // namespace

void RegisterAssembly()
{
    if (AlreadyRegistered())
        return;
    auto assembly = std::make_shared<lang::Assembly>("Assemblies-Morvane3D");
    assembly->AddType("NativeScript", "Bindings")
        .AddMethod(MethodInfo("Open", { "Int32" }, [](const ObjectArgs& a) -> Ref<lang::Object> { Bindings::Open(IntArg(a)); return nullptr; }))
        .AddMethod(MethodInfo("Close", {}, [](const ObjectArgs&) -> Ref<lang::Object> { Bindings::Close(); return nullptr; }))
        .AddMethod(MethodInfo("StoreStruct", { "Object" }, [](const ObjectArgs& a) { return Int(Bindings::StoreStruct(a.at(0))); }));
    assembly->AddType("NativeScript", "ObjectStore", { "Bindings" })
        .AddMethod(MethodInfo("Get", { "Int32" }, [](const ObjectArgs& a) { return ObjectStore::Get(IntArg(a)); }))
        .AddMethod(MethodInfo("GetObject", { "Int32" }, [](const ObjectArgs& a) { return ObjectStore::GetObject(IntArg(a)); }))
        .AddMethod(MethodInfo("GetHandle", { "Object" }, [](const ObjectArgs& a) { return Int(ObjectStore::GetHandle(a.at(0))); }))
        .AddMethod(MethodInfo("d1ContainsKey", { "Object" },
                              [](const ObjectArgs& a) { return lang::BoxValue<bool>(ObjectStore::d1ContainsKey(a.at(0))); }))
        .AddMethod(MethodInfo("Store", { "Object" }, [](const ObjectArgs& a) { return Int(ObjectStore::Store(a.at(0))); }))
        .AddMethod(MethodInfo("Remove", { "Int32" }, [](const ObjectArgs& a) { return ObjectStore::Remove(IntArg(a)); }))
        .AddMethod(MethodInfo("DebugHostHeapUsage", {}, [](const ObjectArgs&) -> Ref<lang::Object> { ObjectStore::DebugHostHeapUsage(); return nullptr; }))
        .AddMethod(MethodInfo("DebugUsage", {}, [](const ObjectArgs&) -> Ref<lang::Object> { ObjectStore::DebugUsage(); return nullptr; }))
        .AddMethod(MethodInfo("DebugBindings", {}, [](const ObjectArgs&) -> Ref<lang::Object> { ObjectStore::DebugBindings(); return nullptr; }));
    lang::AssemblyLoader::Instance().Load(std::move(assembly));
}

} // namespace bindings
