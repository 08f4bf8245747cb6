#include "host/NativeScriptBindingsObjectStore.h"

#include "lang/Box.h"
#include "lang/Exception.h"

namespace host {

namespace {

constexpr const char* kAssembly = "Assemblies-Morvane3D";
constexpr const char* kStore = "NativeScript.Bindings.ObjectStore";

const lang::MethodInfo& Target(MethodDescriptor& kept, const char* type, const char* method)
{
    if (!kept)
        kept = LoadFromAssembly::GetMethodInfo(kAssembly, type, method);
    if (!kept)
        lang::Throw<lang::NullReferenceException>();
    return *kept;
}

} // namespace

lang::Ref<lang::Object> NativeScriptBindingsObjectStore::GetObject(int32_t handle)
{
    return Target(methodInfoGetObject, kStore, "GetObject").Invoke(lang::ObjectArgs { lang::BoxValue<int32_t>(handle) });
}

int32_t NativeScriptBindingsObjectStore::GetHandle(const lang::Ref<lang::Object>& object)
{
    return lang::Unbox<int32_t>(Target(methodInfoGetHandle, kStore, "GetHandle").Invoke(lang::ObjectArgs { object }));
}

int32_t NativeScriptBindingsObjectStore::GetStructHandle(const lang::Ref<lang::Object>& boxedValue)
{
    MethodDescriptor storeStruct = LoadFromAssembly::GetMethodInfo(kAssembly, "NativeScript.Bindings", "StoreStruct");
    if (!storeStruct)
        lang::Throw<lang::NullReferenceException>();
    return lang::Unbox<int32_t>(storeStruct->Invoke(lang::ObjectArgs { boxedValue }));
}

bool NativeScriptBindingsObjectStore::d1ContainsKey(const lang::Ref<lang::Object>& object)
{
    return lang::Unbox<bool>(Target(methodInfoD1ContainsKey, kStore, "d1ContainsKey").Invoke(lang::ObjectArgs { object }));
}

void NativeScriptBindingsObjectStore::ResetForTests()
{
    methodInfoGetHandle = nullptr;
    methodInfoGetStructHandle = nullptr;
    methodInfoGetObject = nullptr;
    methodInfoD1ContainsKey = nullptr;
}

} // namespace host
