// The binding runtime reached by name, as the host's start-up and its services reach it.
#include "bindings/runtime/Bindings.h"
#include "bindings/runtime/ObjectStore.h"
#include "bindings/runtime/Registration.h"
#include "bindings/runtime/ReusableWaitForSecondsRealtime.h"
#include "lang/Box.h"
#include "lang/Reflection.h"
#include "lang/String.h"
#include "platform/Log.h"
#include "platform/loop/Time.h"
#include "platform/math/Rect.h"
#include "tests/fakecore/FakeCoreClient.h"

#include <gtest/gtest.h>

namespace bindings::tests {
namespace {

const lang::MethodInfo& Method(const std::string& typeFullName, const std::string& name)
{
    for (const auto& assembly : lang::AssemblyLoader::Instance().Loaded())
        if (assembly->Name() == "Assemblies-Morvane3D")
            for (const lang::AssemblyType& type : assembly->Types())
                if (type.FullName() == typeFullName)
                    if (const lang::MethodInfo* m = type.TryFindPublicStatic(name))
                        return *m;
    throw std::runtime_error("not registered: " + typeFullName + "." + name);
}

TEST(Registration, OpenCloseAndTheObjectStoreByName)
{
    RegisterAssembly();
    RegisterAssembly(); // a second registration changes nothing
    size_t found = 0;
    for (const auto& assembly : lang::AssemblyLoader::Instance().Loaded())
        found += assembly->Name() == "Assemblies-Morvane3D";
    EXPECT_EQ(found, 1u);

    fakecore::FakeCoreClient core;
    platform::LogCapture capture;
    Method("NativeScript.Bindings", "Open").Invoke(lang::ObjectArgs{ lang::BoxValue<int32_t>(kDefaultBlockSize) });
    EXPECT_EQ(core.FindCall("Init"), 0);
    auto text = lang::Str(u"held");
    int32_t h = lang::Unbox<int32_t>(Method("NativeScript.Bindings+ObjectStore", "GetHandle").Invoke(lang::ObjectArgs{ text }));
    EXPECT_EQ(Method("NativeScript.Bindings+ObjectStore", "Get").Invoke(lang::ObjectArgs{ lang::BoxValue<int32_t>(h) }), text);
    EXPECT_TRUE(lang::Unbox<bool>(Method("NativeScript.Bindings+ObjectStore", "d1ContainsKey").Invoke(lang::ObjectArgs{ text })));
    int32_t s = lang::Unbox<int32_t>(Method("NativeScript.Bindings", "StoreStruct").Invoke(lang::ObjectArgs{ lang::BoxValue(platform::Rect{ 1, 2, 3, 4 }) }));
    EXPECT_EQ(s, 1);
    Method("NativeScript.Bindings", "Close").Invoke(std::nullopt);
    EXPECT_EQ(capture.Texts().back(), "Bindings.Close End");
}

TEST(Registration, ModulesAboveAddTheirTypesToTheOneAssembly)
{
    auto count = [] {
        size_t found = 0;
        for (const auto& assembly : lang::AssemblyLoader::Instance().Loaded())
            found += assembly->Name() == "Assemblies-Morvane3D";
        return found;
    };
    int calls = 0;
    RegisterAssembly();
    // Added after the assembly is loaded: it is made again, once, with the runtime's types too.
    AddAssemblyTypes("test-bridge", [&](lang::Assembly& assembly) {
        assembly.AddType("Morvane3D", "UMorvane3DBridge").AddMethod(lang::MethodInfo("Load3DAssets", {}, [&](const lang::ObjectArgs&) -> lang::Ref<lang::Object> {
            ++calls;
            return nullptr;
        }));
    });
    EXPECT_EQ(count(), 1u);
    Method("Morvane3D.UMorvane3DBridge", "Load3DAssets").Invoke(std::nullopt);
    EXPECT_EQ(calls, 1);
    EXPECT_NO_THROW(Method("NativeScript.Bindings", "Close"));
    // Kept when the assembly is made from scratch; gone once removed.
    lang::AssemblyLoader::Instance().Unload("Assemblies-Morvane3D");
    RegisterAssembly();
    EXPECT_NO_THROW(Method("Morvane3D.UMorvane3DBridge", "Load3DAssets"));
    RemoveAssemblyTypes("test-bridge");
    EXPECT_EQ(count(), 1u);
    EXPECT_THROW(Method("Morvane3D.UMorvane3DBridge", "Load3DAssets"), std::runtime_error);
    EXPECT_NO_THROW(Method("NativeScript.Bindings", "Open"));
}

TEST(ReusableWait, WaitsUntilTheRealTimeClockPassesItsTime)
{
    platform::Time::SetRealtimeSource(nullptr);
    double start = platform::Time::realtimeSinceStartupAsDouble();
    auto wait = lang::MakeRef<ReusableWaitForSecondsRealtime>(0.5f);
    EXPECT_TRUE(wait->KeepWaiting());
    platform::Time::AdvanceRealtime(0.6);
    EXPECT_FALSE(wait->KeepWaiting());
    wait->SetWaitTime(1.0f);
    EXPECT_TRUE(wait->KeepWaiting());
    EXPECT_NEAR(wait->waitTime, start + 1.6, 1e-4);
}

} // namespace
} // namespace bindings::tests
