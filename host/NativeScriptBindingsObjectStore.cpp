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

// Calls with one argument reuse one list, so that the event encoder's two store calls per value
// allocate no list; a call made while the list is in use (a log line of the store reaching the
// native core, which calls back) makes a list of its own. While a KeptArgument lives the list
// keeps its value after a call, so the next call on the same value changes no reference count.
struct OneArgument {
    lang::ObjectArgs list = lang::ObjectArgs(1);
    bool inUse = false;
    int kept = 0;
};

OneArgument& Shared()
{
    static OneArgument shared;
    return shared;
}

lang::Ref<lang::Object> InvokeWithOne(const lang::MethodInfo& method, const lang::Ref<lang::Object>& argument)
{
    OneArgument& shared = Shared();
    if (shared.inUse)
        return method.Invoke(lang::ObjectArgs { argument });
    struct Release {
        OneArgument& shared;
        ~Release()
        {
            if (shared.kept == 0)
                shared.list[0].reset();
            shared.inUse = false;
        }
    } release { shared };
    shared.inUse = true;
    shared.list[0] = argument; // the same object's reference is not copied again
    return method.Invoke(shared.list);
}

} // namespace

NativeScriptBindingsObjectStore::KeptArgument::KeptArgument() { ++Shared().kept; }

NativeScriptBindingsObjectStore::KeptArgument::~KeptArgument()
{
    OneArgument& shared = Shared();
    if (--shared.kept == 0 && !shared.inUse)
        shared.list[0].reset();
}

lang::Ref<lang::Object> NativeScriptBindingsObjectStore::GetObject(int32_t handle)
{
    return Target(methodInfoGetObject, kStore, "GetObject").Invoke(lang::ObjectArgs { lang::BoxValue<int32_t>(handle) });
}

int32_t NativeScriptBindingsObjectStore::GetHandle(const lang::Ref<lang::Object>& object)
{
    return lang::Unbox<int32_t>(InvokeWithOne(Target(methodInfoGetHandle, kStore, "GetHandle"), object));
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
    return lang::Unbox<bool>(InvokeWithOne(Target(methodInfoD1ContainsKey, kStore, "d1ContainsKey"), object));
}

void NativeScriptBindingsObjectStore::ResetForTests()
{
    methodInfoGetHandle = nullptr;
    methodInfoGetStructHandle = nullptr;
    methodInfoGetObject = nullptr;
    methodInfoD1ContainsKey = nullptr;
}

} // namespace host
