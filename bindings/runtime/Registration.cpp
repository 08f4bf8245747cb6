#include "bindings/runtime/Registration.h"

#include "bindings/runtime/Bindings.h"
#include "bindings/runtime/ObjectStore.h"
#include "lang/Box.h"
#include "lang/Reflection.h"
#include "lang/UncountedRef.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <utility>
#include <mutex>
#include <vector>

namespace bindings {

namespace {

using lang::MethodInfo;
using lang::ObjectArgs;
using lang::Ref;

Ref<lang::Object> Int(int32_t value) { return lang::BoxValue<int32_t>(value); }

// A handle as a box: boxes are immutable, so each handle's box is made once, kept for the life
// of the process and handed out uncounted (the event encoder asks the store two questions for
// every object it writes; their answers then change no reference count).
Ref<lang::Object> HandleBox(int32_t handle)
{
    if (handle < 0 || handle > kObjectCapacity)
        return Int(handle);
    static auto* const boxes = new std::array<std::atomic<lang::Object*>, static_cast<size_t>(kObjectCapacity) + 1>();
    std::atomic<lang::Object*>& slot = (*boxes)[static_cast<size_t>(handle)];
    lang::Object* box = slot.load(std::memory_order_acquire);
    if (box == nullptr) {
        static std::mutex mutex;
        static auto* const owners = new std::vector<Ref<lang::Object>>();
        std::lock_guard lock(mutex);
        box = slot.load(std::memory_order_relaxed);
        if (box == nullptr) {
            owners->push_back(Int(handle));
            box = owners->back().get();
            slot.store(box, std::memory_order_release);
        }
    }
    return lang::UncountedRef(box);
}
int32_t IntArg(const ObjectArgs& args) { return lang::Unbox<int32_t>(args.at(0)); }
// The two boolean answers, made once and kept likewise.
Ref<lang::Object> Bool(bool value)
{
    static const Ref<lang::Object>* const yes = new Ref<lang::Object>(lang::BoxValue<bool>(true));
    static const Ref<lang::Object>* const no = new Ref<lang::Object>(lang::BoxValue<bool>(false));
    return lang::UncountedRef(value ? yes->get() : no->get());
}

bool AlreadyRegistered()
{
    for (const auto& loaded : lang::AssemblyLoader::Instance().Loaded())
        if (loaded->Name() == "Assemblies-Morvane3D")
            for (const lang::AssemblyType& type : loaded->Types())
                if (type.FullName() == "NativeScript.Bindings")
                    return true;
    return false;
}

using Hooks = std::vector<std::pair<std::string, std::function<void(lang::Assembly&)>>>;
Hooks& TypeHooks()
{
    static Hooks hooks;
    return hooks;
}

std::shared_ptr<lang::Assembly> MakeAssembly();

void MakeAgainIfLoaded()
{
    if (!AlreadyRegistered())
        return;
    auto assembly = MakeAssembly();
    lang::AssemblyLoader::Instance().Unload("Assemblies-Morvane3D");
    lang::AssemblyLoader::Instance().Load(std::move(assembly));
}

} // namespace

void RegisterAssembly()
{
    if (AlreadyRegistered())
        return;
    lang::AssemblyLoader::Instance().Load(MakeAssembly());
}

void AddAssemblyTypes(const std::string& key, std::function<void(lang::Assembly&)> addTypes)
{
    Hooks& hooks = TypeHooks();
    auto it = std::find_if(hooks.begin(), hooks.end(), [&](const auto& h) { return h.first == key; });
    if (it != hooks.end())
        it->second = std::move(addTypes);
    else
        hooks.emplace_back(key, std::move(addTypes));
    MakeAgainIfLoaded();
}

void RemoveAssemblyTypes(const std::string& key)
{
    Hooks& hooks = TypeHooks();
    auto it = std::find_if(hooks.begin(), hooks.end(), [&](const auto& h) { return h.first == key; });
    if (it == hooks.end())
        return;
    hooks.erase(it);
    MakeAgainIfLoaded();
}

namespace {

std::shared_ptr<lang::Assembly> MakeAssembly()
{
    auto assembly = std::make_shared<lang::Assembly>("Assemblies-Morvane3D");
    assembly->AddType("NativeScript", "Bindings")
        .AddMethod(MethodInfo("Open", { "Int32" }, [](const ObjectArgs& a) -> Ref<lang::Object> { Bindings::Open(IntArg(a)); return nullptr; }))
        .AddMethod(MethodInfo("Close", {}, [](const ObjectArgs&) -> Ref<lang::Object> { Bindings::Close(); return nullptr; }))
        .AddMethod(MethodInfo("StoreStruct", { "Object" }, [](const ObjectArgs& a) { return Int(Bindings::StoreStruct(a.at(0))); }));
    assembly->AddType("NativeScript", "ObjectStore", { "Bindings" })
        .AddMethod(MethodInfo("Get", { "Int32" }, [](const ObjectArgs& a) { return ObjectStore::Get(IntArg(a)); }))
        .AddMethod(MethodInfo("GetObject", { "Int32" }, [](const ObjectArgs& a) { return ObjectStore::GetObject(IntArg(a)); }))
        .AddMethod(MethodInfo("GetHandle", { "Object" }, [](const ObjectArgs& a) { return HandleBox(ObjectStore::GetHandle(a.at(0))); }))
        .AddMethod(MethodInfo("d1ContainsKey", { "Object" },
                              [](const ObjectArgs& a) { return Bool(ObjectStore::d1ContainsKey(a.at(0))); }))
        .AddMethod(MethodInfo("Store", { "Object" }, [](const ObjectArgs& a) { return Int(ObjectStore::Store(a.at(0))); }))
        .AddMethod(MethodInfo("Remove", { "Int32" }, [](const ObjectArgs& a) { return ObjectStore::Remove(IntArg(a)); }))
        .AddMethod(MethodInfo("DebugHostHeapUsage", {}, [](const ObjectArgs&) -> Ref<lang::Object> { ObjectStore::DebugHostHeapUsage(); return nullptr; }))
        .AddMethod(MethodInfo("DebugUsage", {}, [](const ObjectArgs&) -> Ref<lang::Object> { ObjectStore::DebugUsage(); return nullptr; }))
        .AddMethod(MethodInfo("DebugBindings", {}, [](const ObjectArgs&) -> Ref<lang::Object> { ObjectStore::DebugBindings(); return nullptr; }));
    for (const auto& [key, addTypes] : TypeHooks())
        if (addTypes)
            addTypes(*assembly);
    return assembly;
}

} // namespace

} // namespace bindings
