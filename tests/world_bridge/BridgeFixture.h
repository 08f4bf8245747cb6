// Shared by the 3D bridge tests: the binding runtime opened over the fake native core with the
// bridge entries provided, the 2D renderer's camera ("MainCamera", with its audio listener) and
// frame buffer, the loading screen, the 3D host object with its templates, and level archives
// made by python's zipfile served as the native core's files.
#pragma once

#include "bindings/host/Bridge3DEntries.h"
#include "bindings/runtime/Bindings.h"
#include "bindings/runtime/MorvaneBindingTable.gen.h"
#include "bindings/runtime/ObjectStore.h"
#include "host/Dbg.h"
#include "host/InternalExtensions.h"
#include "lang/Cast.h"
#include "platform/audio/AudioListener.h"
#include "platform/loop/Time.h"
#include "platform/render/CommandBuffer.h"
#include "render/MorvaneC2DRenderer.h"
#include "render/MorvaneC2DRendererForCommandBuffer.h"
#include "tests/fakecore/FakeCoreClient.h"
#include "tests/world_loading/LoadingTestSupport.h"
#include "world/bridge/MapLoadingManager.h"
#include "world/bridge/Morvane3DBridge.h"
#include "world/camera/InternalExtensions3D.h"
#include "world/camera/LocalPlayerLink.h"
#include "world/camera/PlayerCamera.h"
#include "world/players/UPlayer3D.h"
#include "world/texts/TextManager.h"

#include <optional>

namespace bridge_tests {

// The name is pasted twice, into the function type and into the table index, so a signature cannot
// be paired with another entry's slot. It reads m_core, so it works only inside fixture members
// and while the core exists.
#define ENTRY(name) reinterpret_cast<MorvaneFn_##name>(m_core->TableEntry(MORVANE_ENTRY_##name))

// Written in the form Reports() builds: the native call's name, a colon, then the full type name
// of the exception passed to it.
constexpr const char* kNullReference = "_SetManagedExceptionSystemNullReferenceException:System.NullReferenceException";
constexpr const char* kInvalidCast = "_SetManagedException:System.InvalidCastException";

using Lines = std::vector<std::string>;

// Runs bridge entries the way the native side does, through the fake core's table, and reads the
// outcome back from the calls that core recorded. SetUp builds the core, the runtime and the scene
// objects; a test then usually calls Enter3D, serves level files, calls Forget and switches a
// level. Natives and Reports look only at calls made since m_firstRecord, which Forget moves
// forward. Much of the state is static, so Clean runs both before and after each test.
class BridgeTest : public loading_tests::MapLoadingTest {
protected:
    void SetUp() override
    {
        MapLoadingTest::SetUp();
        Clean();
        // The bridge entries are provided and the core is built before Open, because the runtime
        // is opened over both.
        bindings::ProvideBridge3DEntries();
        m_core.emplace();
        bindings::Bindings::Open(bindings::kDefaultBlockSize);
        // Leaves the calls made while opening out of Natives() and Reports(). Calls made by the
        // rest of SetUp still count until Forget().
        m_firstRecord = m_core->CallCount();
        // The 2D renderer's camera and frame buffer, and the loading screen.
        m_mainCamera = platform::GameObject::Create(u"MainCamera");
        render::MorvaneC2DRenderer::cam = m_mainCamera->AddComponent<platform::Camera>();
        m_mainCamera->AddComponent<platform::AudioListener>();
        render::MorvaneC2DRendererForCommandBuffer::CommandBuffer = lang::MakeRef<platform::CommandBuffer>();
        auto screen = platform::GameObject::Create(u"CanvasLoadingScreen");
        m_loadingImage = platform::GameObject::Create(u"LoadingImage");
        m_loadingImage->transform()->SetParent(screen->transform());
        // Starts hidden, so LoadingShown() is false until something activates the image.
        m_loadingImage->SetActive(false);
        host::InternalExtensions::useLoadingScreen = true;
        m_host = world::CreateMorvane3DHostObject();
    }
    void TearDown() override
    {
        // The runtime closes while its core still exists; only then is the core destroyed and the
        // static state reset.
        bindings::Bindings::Close();
        m_core.reset();
        Clean();
        MapLoadingTest::TearDown();
    }
    // A new static in the bridge or its neighbours needs its reset here, or its value carries over
    // into the next test.
    static void Clean()
    {
        world::UMorvane3DBridge::ResetForTests();
        world::Morvane3DBridge::ResetForTests();
        world::MapLoadingManager::ResetForTests();
        world::TemplateManager::ResetForTests();
        world::LoadBase3DAssets::ResetForTests();
        world::TextManager::ResetForTests();
        world::UPlayer3D::ResetForTests();
        world::UServerPlayer3D::ResetForTests();
        world::T3DParams::ResetForTests();
        world::PlayerCamera::ResetForTests();
        world::InternalExtensions3D::ResetForTests();
        world::LocalPlayerLink::ResetForTests();
        render::MorvaneC2DRenderer::cam = nullptr;
        render::MorvaneC2DRendererForCommandBuffer::CommandBuffer = nullptr;
        host::InternalExtensions::useLoadingScreen = false;
        host::Dbg::DEBUGLEVELLOAD = false;
    }

    int32_t NewString(const char* utf8) { return ENTRY(StringNew)(utf8); }
    static int32_t Hold(const lang::Ref<lang::Object>& o) { return bindings::ObjectStore::GetHandle(o); }
    template <class T>
    static lang::Ref<T> Object(int32_t handle)
    {
        return lang::TryCast<T>(bindings::ObjectStore::GetObject(handle));
    }

    // The native calls of the 3D protocol since the last Forget(), in their one-line form.
    Lines Natives() const
    {
        // A call not named here is dropped without notice, so a test that expects another native
        // call must add it first.
        static const std::set<std::string> kWatched = { "Update3D", "SetPlayerPosition", "SendPlayerCurModified", "base3DAssetsLoadedFromHost",
            "OnLevel3DLoaded", "OnLevel3DEnter", "DestroyRealObjectFromManaged", "SetFrameTick", "AskFileExists", "FillPointerWithFile" };
        Lines out;
        for (int32_t i = m_firstRecord; i < m_core->CallCount(); ++i)
            if (kWatched.contains(m_core->CallName(i)))
                out.push_back(m_core->CallText(i));
        return out;
    }
    std::vector<std::string> Reports() const
    {
        std::vector<std::string> reports;
        for (int32_t i = m_firstRecord; i < m_core->CallCount(); ++i) {
            std::string name = m_core->CallName(i);
            // rfind from position 0 is a prefix test, so it accepts the general call and also the
            // variants with an exception type in their name.
            if (name.rfind("_SetManagedException", 0) != 0)
                continue;
            // The first argument is the handle of the exception object. An IOException sent
            // through the general call gives "_SetManagedException:System.IO.IOException".
            auto exception = lang::TryCast<lang::Exception>(bindings::ObjectStore::GetObject(static_cast<int32_t>(m_core->CallInt(i, 0))));
            reports.push_back(name + ":" + (exception ? exception->GetType().FullName() : "<no exception>"));
        }
        return reports;
    }
    void Forget() { m_firstRecord = m_core->CallCount(); }
    bool LoadingShown() const { return m_loadingImage->activeSelf(); }

    // The base objects through entry 9836.
    void Enter3D()
    {
        // A failed ASSERT below leaves only this helper; the calling test carries on.
        ENTRY(Morvane3DUMorvane3DBridgeMethodLoad3DAssets)();
        ASSERT_TRUE(Reports().empty());
        ASSERT_NE(world::UPlayer3D::Instance(), nullptr);
    }
    // A level's two files served by the fake core: its own archive from MakeMap and an empty
    // bundle. False without python.
    bool Serve(const std::string& level)
    {
        // MakeMap gets the name as given, but the files are served in lower case: "Town-NW" gives
        // "town-nw.levelbundle.txt" and "town-nw-android-.assetbundle.txt".
        std::string lower = level;
        for (auto& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (!MakeMap(level, 6, 40))
            return false;
        m_core->AddFile(lower + ".levelbundle.txt", archive);
        const auto bundle = platform::BundleFormat::Encode({});
        m_core->AddFile(lower + "-android-.assetbundle.txt", bundle);
        return true;
    }
    void Switch(const char* name, bool active)
    {
        // Both strings cross as handles made by NewString; the path is the same "p" for every
        // switch.
        ENTRY(Morvane3DUMorvane3DBridgeMethodSetLevelActive_scenename_active_pathSystemSystem_String_SystemSystem_Boolean_SystemSystem_String)(
            NewString(name), active, NewString("p"));
    }

    // Optional so that SetUp and TearDown decide when the core begins and ends, rather than the
    // fixture's constructor and destructor.
    std::optional<fakecore::FakeCoreClient> m_core;
    int32_t m_firstRecord = 0;
    lang::Ref<platform::GameObject> m_mainCamera, m_loadingImage, m_host;
};

} // namespace bridge_tests
