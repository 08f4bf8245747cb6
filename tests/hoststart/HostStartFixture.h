// A fixture that builds the start scene of the host over the fake native core, steps the
// engine by hand and records one ordered trace of what happened: the native calls the fake
// core received (LogFromHost with its text) and the calls of the renderer and sound hooks.
// Entries are reached the way a native core reaches them: by index, through the block.
#pragma once

#include "bindings/host/HostBridgeEntries.h"
#include "bindings/runtime/Bindings.h"
#include "bindings/runtime/MorvaneBindingTable.gen.h"
#include "bindings/runtime/ObjectStore.h"
#include "bindings/runtime/Registration.h"
#include "baselib/files/TFiles.h"
#include "baselib/resources/TResourceFunctions.h"
#include "host/BootScript.h"
#include "host/HostExceptionHandler.h"
#include "host/HostMain.h"
#include "host/HostModules.h"
#include "host/InternalExtensions.h"
#include "host/StreamingAssetsToMorvane.h"
#include "host/UMorvaneHostBridge.h"
#include "lang/Cast.h"
#include "platform/Log.h"
#include "platform/app/Application.h"
#include "platform/culture/CultureInfo.h"
#include "platform/culture/ZipStrings.h"
#include "platform/loop/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Logger.h"
#include "tests/fakecore/FakeCoreClient.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hoststart::tests {

#define ENTRY(name) reinterpret_cast<MorvaneFn_##name>(m_core->TableEntry(MORVANE_ENTRY_##name))

class HostStartFixture : public ::testing::Test {
protected:
    static inline HostStartFixture* s_current = nullptr;

    void SetUp() override
    {
        s_current = this;
        ResetAll();
        m_root = std::filesystem::path(::testing::TempDir()) /
                 std::string("hoststart-").append(::testing::UnitTest::GetInstance()->current_test_info()->name())
                     .append("-").append(std::to_string(::getpid()));
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root / "StreamingAssets");
        std::filesystem::create_directories(m_root / "PersistentData");
        platform::Application::SetStreamingAssetsPath(m_root.u16string() + u"/StreamingAssets");
        platform::Application::SetPersistentDataPath(m_root.u16string() + u"/PersistentData");
        m_core.emplace();
        bindings::RegisterAssembly();
        bindings::ProvideHostBridgeEntries();
        m_core->SetCallHook(&HostStartFixture::OnNativeCall, nullptr);
        m_core->SetInitHook(&HostStartFixture::OnInit, nullptr);
        host::HostModules::CheckSounds = [] { s_current->m_trace.push_back("CheckSounds"); };
        host::HostModules::RendererInit = [] { s_current->m_trace.push_back("RendererInit"); };
    }

    void TearDown() override
    {
        if (!host::HostMain::leavingApplication)
            bindings::Bindings::Close();
        m_core->SetCallHook(nullptr, nullptr);
        m_core->SetInitHook(nullptr, nullptr);
        m_core.reset();
        ResetAll();
        std::filesystem::remove_all(m_root);
        s_current = nullptr;
    }

    static void ResetAll()
    {
        host::HostMain::ResetForTests();
        host::BootScript::ResetForTests();
        host::UMorvaneHostBridge::ResetForTests();
        host::StreamingAssetsToMorvane::ResetForTests();
        host::InternalExtensions::ResetForTests();
        host::HostExceptionHandler::ResetForTests();
        host::HostModules::Reset();
        platform::Engine::ResetForTests();
        platform::CultureInfo::ResetForTests();
        platform::ZipStrings::ResetForTests();
        platform::Logger::ResetForTests();
        baselib::TFiles::ResetForTests();
        baselib::TResourceFunctions::ResetForTests();
    }

    // The start scene: loading-screen canvas with two visible children, the streaming-assets
    // component, and the host object (boot component unless left out).
    void BuildScene(bool withBoot = true)
    {
        lang::Ref<platform::GameObject> canvas = platform::GameObject::Create(u"CanvasLoadingScreen");
        for (const char16_t* name : { u"Image", u"Spinner" })
            platform::GameObject::Create(name)->transform()->SetParent(canvas->transform());
        platform::GameObject::Create(u"StreamingAssets")->AddComponent<host::StreamingAssetsToMorvane>();
        lang::Ref<platform::GameObject> hostObject = platform::GameObject::Create(u"HostMain");
        if (withBoot)
            hostObject->AddComponent<host::BootScript>();
        m_main = hostObject->AddComponent<host::HostMain>();
        m_main->gameForIosAndAndroid = u"sample-game";
    }

    // Children of the loading-screen canvas that are active, in order.
    std::vector<bool> LoadingScreen() const
    {
        std::vector<bool> active;
        const platform::Transform& t = lang::deref(lang::deref(platform::GameObject::Find(u"CanvasLoadingScreen")).transform());
        for (int32_t i = 0; i < t.childCount(); ++i)
            active.push_back(lang::deref(lang::deref(t.GetChild(i)).gameObject()).activeSelf());
        return active;
    }

    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            platform::Engine::Step(0.02);
    }

    // The trace without the fixed steps (their number per frame depends on the clock).
    std::vector<std::string> TraceWithoutFixed() const
    {
        std::vector<std::string> out;
        for (const std::string& t : m_trace)
            if (t != "MorvaneFixedUpdate")
                out.push_back(t);
        return out;
    }
    int Count(const std::string& what) const { return static_cast<int>(std::count(m_trace.begin(), m_trace.end(), what)); }

    int32_t NewString(const char* utf8) { return ENTRY(StringNew)(utf8); }

    // The exception reports the native core received after `from`, as "entry:type".
    std::vector<std::string> Reports(int32_t from = 0)
    {
        std::vector<std::string> reports;
        for (int32_t i = from; i < m_core->CallCount(); ++i) {
            std::string name = m_core->CallName(i);
            if (name.rfind("_SetManagedException", 0) != 0)
                continue;
            auto e = lang::TryCast<lang::Exception>(bindings::ObjectStore::GetObject(static_cast<int32_t>(m_core->CallInt(i, 0))));
            reports.push_back(name + ":" + (e ? e->GetType().FullName() : "<none>"));
        }
        return reports;
    }

    // Runs inside the native core's Init.
    std::function<void()> m_onInit;
    // Runs inside every MorvaneUpdate.
    std::function<void()> m_onUpdate;
    // Runs inside every recorded native call, with the entry point's name.
    std::function<void(const std::string&)> m_onNative;
    std::vector<std::string> m_trace;
    std::optional<fakecore::FakeCoreClient> m_core;
    lang::Ref<host::HostMain> m_main;
    std::filesystem::path m_root;
    std::u16string m_cultureInInit;

private:
    static void OnInit(void*, int32_t, uint8_t, void*)
    {
        s_current->m_cultureInInit = platform::CultureInfo::CurrentCulture()->Name();
        if (s_current->m_onInit)
            s_current->m_onInit();
    }
    static void OnNativeCall(const char* entry, void*)
    {
        HostStartFixture& f = *s_current;
        std::string name = entry;
        if (name == "LogFromHost" || name == "SendFileToCpp")
            name = f.m_core->CallText(f.m_core->CallCount() - 1);
        if (name.rfind("_SetManagedException", 0) == 0 || name == "GetManagedString2" || name == "AskFileExists" ||
            name == "FillPointerWithFile")
            return;
        f.m_trace.push_back(name);
        if (std::string(entry) == "MorvaneUpdate" && f.m_onUpdate)
            f.m_onUpdate();
        if (f.m_onNative)
            f.m_onNative(entry);
    }
};

} // namespace hoststart::tests
