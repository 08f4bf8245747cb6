// The 3D bridge and avatar entries through the fake native core by index: the base objects,
// the level switch with its cache and expiry, the local player's change report, the avatars
// and their destroy reports, and the entries' failure paths.
#include "tests/world_bridge/BridgeFixture.h"

#include "baselib/bundles/BundleAssetDictionary.h"
#include "baselib/bundles/BundleCipherSettings.h"
#include "baselib/bundles/Cipher.h"
#include "platform/culture/CultureInfo.h"
#include "platform/culture/ZipStrings.h"
#include "platform/loop/Engine.h"
#include "platform/scene/FindObjects.h"
#include "platform/scene/Transform.h"

namespace bridge_tests {
namespace {

using platform::Vector3;

// Enters 3D twice through the entry table. The first pass checks where the new player and camera
// are hooked in, the second that the entry can be repeated without replacing them.
TEST_F(BridgeTest, EnteringThreeDMakesOneSetOfBaseObjects)
{
    EXPECT_EQ(ENTRY(UPlayer3DPropertyGet_Instance)(), 0);
    // The record is emptied first because the comparison below is with the whole list: one extra
    // core call during the entry would fail it.
    Forget();
    Enter3D();
    EXPECT_EQ(Natives(), Lines { "base3DAssetsLoadedFromHost()" });
    auto player = world::UPlayer3D::Instance();
    EXPECT_EQ(player->gameObject()->GetName(), u"TPlayer");
    EXPECT_EQ(player->transform()->parent(), world::Morvane3DBridge::Instance()->transform());
    ASSERT_NE(world::PlayerCamera::Instance(), nullptr);
    EXPECT_EQ(world::PlayerCamera::Instance()->gameObject()->GetName(), u"TPlayerCamera");
    EXPECT_EQ(world::TextManager::Instance()->canvasWorldSpace->worldCamera(), world::PlayerCamera::Instance()->cam);
    EXPECT_EQ(world::TextManager::Instance()->canvasScreenSpace->worldCamera(), world::PlayerCamera::Instance()->cam);
    // Both cameras are checked, since a listener left on the main camera would not show in a check
    // of the player camera alone.
    EXPECT_EQ(m_mainCamera->GetComponent<platform::AudioListener>(), nullptr);
    EXPECT_NE(world::PlayerCamera::Instance()->GetComponent<platform::AudioListener>(), nullptr);
    EXPECT_EQ(render::MorvaneC2DRenderer::cam, world::PlayerCamera::Instance()->cam);
    EXPECT_TRUE(world::UMorvane3DBridge::mode3D);
    EXPECT_TRUE(LoadingShown()) << "the level switch hides it";
    // The handle is kept because the player is unpublished further down and has to be put back
    // through the same number.
    const int32_t handle = ENTRY(UPlayer3DPropertyGet_Instance)();
    EXPECT_EQ(Object<world::UPlayer3D>(handle), player);

    // A second call: the notice again over the same set; the 3D camera keeps its listener.
    platform::LogCapture log;
    Forget();
    ENTRY(Morvane3DUMorvane3DBridgeMethodLoad3DAssets)();
    EXPECT_TRUE(Reports().empty());
    EXPECT_EQ(Natives(), Lines { "base3DAssetsLoadedFromHost()" });
    EXPECT_EQ(world::UPlayer3D::Instance(), player);
    EXPECT_TRUE(log.Texts(platform::LogType::Warning).empty());
    EXPECT_NE(world::PlayerCamera::Instance()->GetComponent<platform::AudioListener>(), nullptr);

    // 9828 with 0 stores null.
    ENTRY(UPlayer3DPropertySet_Instance)(0);
    EXPECT_EQ(ENTRY(UPlayer3DPropertyGet_Instance)(), 0);
    // The old handle still names the player after it was unpublished, and the getter answers with
    // that same number, not with a new one.
    ENTRY(UPlayer3DPropertySet_Instance)(handle);
    EXPECT_EQ(ENTRY(UPlayer3DPropertyGet_Instance)(), handle);
}

// The core leaves 3D and enters it again: every call of 9836 ends like the first, with the
// notice while the local player and camera are published, 3D drawing on the player camera and
// the loading screen shown, over one set of base objects (one 3D root, one level manager);
// a base object the core destroyed meanwhile is made again.
TEST_F(BridgeTest, EnteringThreeDAgainEndsLikeTheFirstTimeOverOneSet)
{
    // State the call hook fills in. The hook gets it as a plain pointer, so it must stay alive
    // until the hook is cleared at the end of the test.
    struct Seen {
        fakecore::FakeCoreClient* core;
        std::vector<int32_t> players; // 9827 inside each notice
        std::vector<lang::Ref<world::PlayerCamera>> cameras;
    } seen { &*m_core, {}, {} };
    // Set before the first Enter3D, so that the notice of that entry is sampled too and the lists
    // hold one element for each notice.
    m_core->SetCallHook(
        [](const char* entry, void* user) {
            auto& s = *static_cast<Seen*>(user);
            if (std::string(entry) != "base3DAssetsLoadedFromHost")
                return;
            // The lambda captures nothing and so cannot reach the fixture. The entry is looked up
            // through the core pointer stored in the state, which also shows that the core may
            // call back into the table during the notice.
            s.players.push_back(reinterpret_cast<MorvaneFn_UPlayer3DPropertyGet_Instance>(
                s.core->TableEntry(MORVANE_ENTRY_UPlayer3DPropertyGet_Instance))());
            s.cameras.push_back(world::PlayerCamera::Instance());
        },
        &seen);
    Enter3D();
    const auto bridge = world::Morvane3DBridge::Instance();
    const auto manager = world::MapLoadingManager::Instance();
    const auto player = world::UPlayer3D::Instance();
    const auto camera = world::PlayerCamera::Instance();
    // One object keeps one handle, so this number can be compared with what the getter returned
    // inside the notices.
    const int32_t playerHandle = Hold(player);
    // The checks shared by every later entry. The natives and reports are compared as whole lists,
    // so the caller has to call Forget right before the entry. Bridge and level manager are fixed
    // from the first entry; player and camera are parameters because they may have been made anew.
    auto expectEntered = [&](const lang::Ref<world::UPlayer3D>& p, const lang::Ref<world::PlayerCamera>& cam) {
        EXPECT_TRUE(Reports().empty());
        EXPECT_EQ(Natives(), Lines { "base3DAssetsLoadedFromHost()" });
        EXPECT_EQ(world::UPlayer3D::Instance(), p);
        EXPECT_EQ(world::PlayerCamera::Instance(), cam);
        // This camera was sampled inside the notice. The check of Instance above would also pass
        // if publishing came only afterwards.
        EXPECT_EQ(seen.cameras.back(), cam) << "published before the notice";
        EXPECT_EQ(p->gameObject()->GetName(), u"TPlayer");
        EXPECT_EQ(p->transform()->parent(), bridge->transform());
        EXPECT_EQ(cam->transform()->parent(), bridge->transform());
        EXPECT_EQ(world::Morvane3DBridge::Instance(), bridge);
        EXPECT_EQ(world::MapLoadingManager::Instance(), manager);
        // Instance names just one object, so a second one that nobody published would go unnoticed
        // there. Counting the objects themselves finds it.
        EXPECT_EQ(platform::FindObjectsOfType<world::Morvane3DBridge>(true).size(), 1u);
        EXPECT_EQ(platform::FindObjectsOfType<world::UPlayer3D>(true).size(), 1u);
        EXPECT_EQ(platform::FindObjectsOfType<world::PlayerCamera>(true).size(), 1u);
        EXPECT_EQ(world::TextManager::Instance()->canvasWorldSpace->worldCamera(), cam->cam);
        EXPECT_EQ(world::TextManager::Instance()->canvasScreenSpace->worldCamera(), cam->cam);
        EXPECT_EQ(render::MorvaneC2DRenderer::cam, cam->cam);
        EXPECT_TRUE(world::UMorvane3DBridge::mode3D);
        EXPECT_TRUE(LoadingShown());
        EXPECT_TRUE(world::LoadBase3DAssets::Instance()->threeDAssetsLoaded);
        EXPECT_FALSE(world::LoadBase3DAssets::Instance()->loading);
    };

    // Out of 3D (the buffer back on the 2D camera, the loading screen hidden), then in again.
    ENTRY(Morvane3DUMorvane3DBridgeMethodSetMode3D_threedSystemSystem_Boolean)(0);
    // Hidden by hand, because it is still shown from the first entry; otherwise the LoadingShown
    // check could pass without the second entry doing anything.
    host::InternalExtensions::ShowLoadingScreen(false);
    // A precondition: only when the renderer has really gone back to the 2D camera does finding
    // the player camera there later prove that the entry moved it.
    ASSERT_EQ(render::MorvaneC2DRenderer::cam->gameObject(), m_mainCamera);
    Forget();
    ENTRY(Morvane3DUMorvane3DBridgeMethodLoad3DAssets)();
    expectEntered(player, camera);
    // Two entries, two notices, and in both the getter already gave the handle of the same player.
    EXPECT_EQ(seen.players, (std::vector<int32_t> { playerHandle, playerHandle }));

    // The core destroyed the local player and the camera: new ones, under the same 3D root.
    ENTRY(Morvane3DUMorvane3DBridgeMethodSetMode3D_threedSystemSystem_Boolean)(0);
    // 3D was left just before, so the renderer draws on the main camera and not on the one
    // destroyed here.
    platform::GameObject::DestroyImmediate(player->gameObject());
    platform::GameObject::DestroyImmediate(camera->gameObject());
    Forget();
    ENTRY(Morvane3DUMorvane3DBridgeMethodLoad3DAssets)();
    const auto newPlayer = world::UPlayer3D::Instance();
    ASSERT_NE(newPlayer, nullptr);
    EXPECT_NE(newPlayer, player);
    ASSERT_NE(world::PlayerCamera::Instance(), nullptr);
    expectEntered(newPlayer, world::PlayerCamera::Instance());
    // The handle returned inside the latest notice must already lead to the new player, not to the
    // destroyed one.
    EXPECT_EQ(Object<world::UPlayer3D>(seen.players.back()), newPlayer);
    // The hook points at a local variable, so it is taken off before that variable goes out of
    // scope.
    m_core->SetCallHook(nullptr, nullptr);
}

// The base bundle's preload sets the ZIP reader's code page to 0 and makes a new "en-US"
// culture current itself, whatever start-up left; the base objects' notice arrives after both.
TEST_F(BridgeTest, TheBasePreloadSetsTheZipCodePageAndACultureOfItsOwn)
{
    // A bundle encoded from nothing and then encrypted is enough here: the test looks at what the
    // preload does around the assets, not at the assets.
    const auto bundle = baselib::Cipher::Encrypt(platform::BundleFormat::Encode({}), baselib::BundleCipherSettings::Key());
    files_tests::WriteBytes(Streaming() / "base3dassets-android-.staticbundle.txt", bundle);
    // The start values differ from every value used below, so a hook that never ran shows as -1
    // and an empty name instead of passing as 0 and "en-US".
    struct Seen {
        int32_t codePage = -1;
        std::u16string culture;
    } seen;
    // Takes code page and culture at the moment of the notice. The checks after the call could not
    // tell whether they were set before or after it.
    m_core->SetCallHook(
        [](const char* entry, void* user) {
            if (std::string(entry) == "base3DAssetsLoadedFromHost")
                *static_cast<Seen*>(user) = { platform::ZipStrings::CodePage, platform::CultureInfo::CurrentCulture()->Name() };
        },
        &seen);
    // 437 and "fr-FR" differ from the expected 0 and "en-US", so the checks cannot pass on values
    // that were simply left alone.
    platform::ZipStrings::CodePage = 437;
    const auto french = platform::CultureInfo::CreateSpecificCulture(u"fr-FR");
    platform::CultureInfo::SetCurrentCulture(french);
    const auto loader = world::LoadBase3DAssets::Instance();
    Forget();
    loader->LoadBase3DAssetsNow();
    EXPECT_TRUE(Reports().empty());
    EXPECT_EQ(Natives(), Lines { "base3DAssetsLoadedFromHost()" });
    EXPECT_EQ(seen.codePage, 0);
    EXPECT_EQ(seen.culture, u"en-US");
    EXPECT_EQ(platform::ZipStrings::CodePage, 0);
    EXPECT_EQ(platform::CultureInfo::CurrentCulture()->Name(), u"en-US");
    EXPECT_TRUE(loader->threeDAssetsLoaded);
    EXPECT_FALSE(loader->loading);

    // Loaded once: a second preload returns before the step.
    platform::ZipStrings::CodePage = 437;
    // Both values are set back to the marks, so that a second run of the step would overwrite them
    // and be seen.
    platform::CultureInfo::SetCurrentCulture(french);
    Forget();
    loader->LoadBase3DAssetsNow();
    // No notice is sent either: a caller waiting for one gets it from the first preload only.
    EXPECT_EQ(Natives(), Lines {});
    EXPECT_EQ(platform::ZipStrings::CodePage, 437);
    // Compares the culture object itself rather than its name, so replacing it with another French
    // culture would fail too.
    EXPECT_EQ(platform::CultureInfo::CurrentCulture(), french);

    m_core->SetCallHook(nullptr, nullptr);
    // Bundle dictionary, code page and culture are shared by the whole process, so they are reset
    // here to keep later tests from starting with the values of this one.
    baselib::BundleAssetDictionary::ResetForTests();
    platform::ZipStrings::ResetForTests();
    platform::CultureInfo::ResetForTests();
}

// Goes out of 3D and back in. The natives are read once, after both switches, so the pair together
// may send a single SetFrameTick(0).
TEST_F(BridgeTest, ModeSwitchesMoveTheBufferAndTickOnce)
{
    Enter3D();
    Forget();
    ENTRY(Morvane3DUMorvane3DBridgeMethodSetMode3D_threedSystemSystem_Boolean)(0);
    EXPECT_FALSE(world::UMorvane3DBridge::mode3D);
    EXPECT_EQ(render::MorvaneC2DRenderer::cam->gameObject(), m_mainCamera);
    ENTRY(Morvane3DUMorvane3DBridgeMethodSetMode3D_threedSystemSystem_Boolean)(1);
    EXPECT_TRUE(world::UMorvane3DBridge::mode3D);
    EXPECT_EQ(Natives(), Lines { "SetFrameTick(0)" });
    // Going through 2D and back must not cost the player camera its listener.
    EXPECT_NE(world::PlayerCamera::Instance()->GetComponent<platform::AudioListener>(), nullptr);
}

// Follows the change report frame by frame: what triggers it, what does not, and that it stops
// again when nothing changes.
TEST_F(BridgeTest, TheLocalPlayerIsReportedWhenItChanges)
{
    Enter3D();
    auto player = world::UPlayer3D::Instance();
    // Runs one frame and returns the calls it made to the core. Update3D is left out because it
    // comes with every frame, so an empty result means that no report was sent.
    auto step = [&] {
        Forget();
        platform::Engine::Step(0.02);
        Lines out;
        for (const auto& l : Natives())
            if (l != "Update3D()")
                out.push_back(l);
        return out;
    };
    // As long as nothing has been reported, a position with x = 0 is held back. Once the report at
    // x = 2 has gone out, the same position { 0, 1, 5 } does count as a change further down.
    player->transform()->SetPosition({ 0, 1, 5 });
    EXPECT_EQ(step(), Lines {}) << "x = 0 before the first report";
    player->transform()->SetPosition({ 2, 1, 5 });
    const Lines first = step();
    // A report is a pair: first the position, then the notice that attribute 74 changed. The size
    // is asserted because both elements are indexed next.
    ASSERT_EQ(first.size(), 2u);
    // rfind with position 0 tests for a prefix, which leaves the rest of the arguments and their
    // number format open.
    EXPECT_EQ(first[0].rfind("SetPlayerPosition(2", 0), 0u) << first[0];
    EXPECT_EQ(first[1], "SendPlayerCurModified(74)");
    EXPECT_EQ(step(), Lines {}) << "idle";
    player->transform()->SetRotation(platform::Quaternion::Euler(0, 30, 0));
    EXPECT_EQ(step().size(), 2u) << "yaw only";
    player->transform()->SetPosition({ 0, 1, 5 });
    EXPECT_EQ(step().size(), 2u) << "x = 0 after the first report";
    // The transform text the core then fetches.
    const int32_t text = ENTRY(UPlayer3DMethodGetPlayerProperty_oaniattrSystemSystem_Int32)(Hold(player), 74);
    EXPECT_NE(Object<lang::String>(text)->Units().find(u"\"yRotation\""), std::u16string::npos);
    // Another attribute, 73, gives an empty text and not handle 0: the result is dereferenced
    // here.
    EXPECT_EQ(Object<lang::String>(ENTRY(UPlayer3DMethodGetPlayerProperty_oaniattrSystemSystem_Int32)(Hold(player), 73))->Units(), u"");
    // A received velocity makes the next frame report again.
    player->playerTransform.velocity = { 0, 0, 1 };
    EXPECT_EQ(step().size(), 2u);
    // The velocity causes one report only; the frame after it is idle again although the velocity
    // was not set back by the test.
    EXPECT_EQ(step(), Lines {});

    // Without a local player: one warning, Update3D still called.
    platform::GameObject::DestroyImmediate(player->gameObject());
    platform::LogCapture log;
    Forget();
    platform::Engine::Step(0.02);
    platform::Engine::Step(0.02);
    // Two frames ran without a player, so the warning must not be repeated for each of them, while
    // Update3D is counted twice.
    EXPECT_EQ(log.Texts(platform::LogType::Warning).size(), 1u);
    const Lines natives = Natives();
    EXPECT_EQ(std::count(natives.begin(), natives.end(), "Update3D()"), 2);
}

// Compares the bridge's own counters with the calls the fake core recorded, then with fixed
// numbers.
TEST_F(BridgeTest, TheBridgeCountsItsUpdate3DCallsAndPlayerReports)
{
    // A reference, not a copy, so the same name shows the live values after the frames and the
    // zeros after the reset.
    const auto& counters = world::Morvane3DBridge::counters;
    Forget();
    Enter3D();
    auto player = world::UPlayer3D::Instance();
    // The player moves on frames 1, 3 and 5, to x = 1, 3 and 5. That makes three reports over six
    // Update3D calls, and x is never 0, so the first report is not held back.
    for (int frame = 1; frame <= 6; ++frame) {
        // Moves on odd frames only: a report each time it moved.
        if (frame % 2 == 1)
            player->transform()->SetPosition({ static_cast<float>(frame), 0.8f, 3.0f });
        platform::Engine::Step(0.02);
    }
    const Lines natives = Natives();
    EXPECT_EQ(counters.update3DCalls, std::count(natives.begin(), natives.end(), "Update3D()"));
    EXPECT_EQ(counters.playerReports, std::count(natives.begin(), natives.end(), "SendPlayerCurModified(74)"));
    // Fixed numbers as well, because two counts that agree could both be zero.
    EXPECT_EQ(counters.update3DCalls, 6);
    EXPECT_EQ(counters.playerReports, 3);
    world::Morvane3DBridge::ResetForTests();
    EXPECT_EQ(counters.update3DCalls, 0);
    EXPECT_EQ(counters.playerReports, 0);
}

// Makes an avatar, binds handles to several of its parts and destroys it, checking which handles
// are reported to the core and in which order.
TEST_F(BridgeTest, AvatarsAreMadeUnderTheirRootsAndReportTheirBindingsOnDestroy)
{
    Enter3D();
    const int32_t bob = ENTRY(Morvane3DUMorvane3DBridgeMethodCreateAUServerPlayer3D_nameSystemSystem_String)(NewString("bob"));
    auto avatar = Object<world::UServerPlayer3D>(bob);
    ASSERT_NE(avatar, nullptr);
    EXPECT_EQ(avatar->gameObject()->GetName(), u"bob");
    EXPECT_EQ(avatar->transform()->parent(), world::Morvane3DBridge::Instance()->ServerPlayer3Ds->transform());
    EXPECT_EQ(world::UMorvane3DBridge::serverPlayers.size(), 1u);
    // A child with a bound component, the child's transform and object, the avatar's own.
    auto child = avatar->transform()->GetChild(0)->gameObject();
    auto light = child->AddComponent<platform::AudioListener>();
    // Hold gives each of these objects a handle, and those handles are what the destroy reports
    // below name. They are bound in another order than the one expected there, so that order
    // cannot come from the binding.
    const int32_t lightHandle = Hold(light);
    const int32_t childT = Hold(child->transform());
    const int32_t childGo = Hold(child);
    const int32_t rootT = Hold(avatar->transform());
    const int32_t rootGo = Hold(avatar->gameObject());
    // 9846 finds the avatar from its child; 0 outside every avatar.
    EXPECT_EQ(ENTRY(Morvane3DUseFullMethodGetServerPlayer3DFromSceneObjectOrParents_goEngineEngine_GameObject)(childGo), bob);
    EXPECT_EQ(ENTRY(Morvane3DUseFullMethodGetServerPlayer3DFromSceneObjectOrParents_goEngineEngine_GameObject)(Hold(m_mainCamera)), 0);
    Forget();
    ENTRY(Morvane3DUMorvane3DBridgeMethodDestroyAUServerPlayer3D_serverPlayer3DUServerPlayer3D)(bob);
    EXPECT_TRUE(Reports().empty());
    auto destroyed = [](int32_t h) { return "DestroyRealObjectFromManaged(" + std::to_string(h) + ")"; };
    // Expected order: the child's component, then transform and object of the avatar, then
    // transform and object of the child. The avatar component has a handle too, but is not in the
    // list.
    EXPECT_EQ(Natives(), (Lines { destroyed(lightHandle), destroyed(rootT), destroyed(rootGo), destroyed(childT), destroyed(childGo) }));
    EXPECT_TRUE(world::UMorvane3DBridge::serverPlayers.empty());
    EXPECT_EQ(Object<world::UServerPlayer3D>(bob), avatar) << "the avatar's handle stays";
    EXPECT_TRUE(avatar->IsDestroyed());
    // Reaching the destroyed avatar through its handle fails.
    Forget();
    ENTRY(UServerPlayer3DMethodSetVisible_visibleSystemSystem_Boolean)(bob, 1);
    // A handle whose object was destroyed is answered like receiver 0, with a null reference,
    // although the handle still resolves to the object.
    EXPECT_EQ(Reports(), Lines { kNullReference });
}

TEST_F(BridgeTest, NpcsMoveAtOnceAndShowThroughTheirOwnOperation)
{
    Enter3D();
    const int32_t npc = ENTRY(Morvane3DUMorvane3DBridgeMethodCreateAUServerNPC3D_nameSystemSystem_String)(NewString("guard"));
    auto avatar = Object<world::UServerNPC3D>(npc);
    ASSERT_NE(avatar, nullptr);
    EXPECT_EQ(avatar->transform()->parent(), world::Morvane3DBridge::Instance()->NPC3Ds->transform());
    // NPCs stay out of the serverPlayers list, which holds the remote players.
    EXPECT_TRUE(world::UMorvane3DBridge::serverPlayers.empty());
    // The core's Y is the ground axis and its Z the height, so the two swap places: global (10, 4,
    // 2) becomes the scene position (10, 2, 4). No frame runs in between, so the move has to
    // happen inside the calls.
    ENTRY(UServerPlayer3DMethodSetGlobalX_xSystemSystem_Single)(npc, 10);
    ENTRY(UServerPlayer3DMethodSetGlobalY_ySystemSystem_Single)(npc, 4);
    ENTRY(UServerPlayer3DMethodSetGlobalZ_zSystemSystem_Single)(npc, 2);
    EXPECT_EQ(avatar->transform()->position(), (Vector3 { 10, 2, 4 }));
    // 9823 on an NPC runs the NPC's own: the object is hidden, isVisible untouched.
    ENTRY(UServerPlayer3DMethodSetVisible_visibleSystemSystem_Boolean)(npc, 0);
    EXPECT_FALSE(avatar->gameObject()->activeSelf());
    EXPECT_FALSE(avatar->isVisible);
    ENTRY(UServerNPC3DMethodSetVisible_visibleSystemSystem_Boolean)(npc, 1);
    EXPECT_TRUE(avatar->gameObject()->activeSelf());
    // The remote player's own stores the flag.
    const int32_t bob = ENTRY(Morvane3DUMorvane3DBridgeMethodCreateAUServerPlayer3D_nameSystemSystem_String)(NewString("bob"));
    ENTRY(UServerPlayer3DMethodSetVisible_visibleSystemSystem_Boolean)(bob, 1);
    EXPECT_TRUE(Object<world::UServerPlayer3D>(bob)->isVisible);
    Forget();
    // The relation goes one way: an NPC is accepted by the UServerPlayer3D entries above, while a
    // remote player given to an NPC entry fails the cast. Both calls report it.
    ENTRY(UServerNPC3DMethodSetVisible_visibleSystemSystem_Boolean)(bob, 1);
    ENTRY(Morvane3DUMorvane3DBridgeMethodDestroyAUServerNPC3D_serverNPC3dUServerNPC3D)(bob);
    EXPECT_EQ(Reports(), (Lines { kInvalidCast, kInvalidCast }));
    ENTRY(Morvane3DUMorvane3DBridgeMethodDestroyAUServerNPC3D_serverNPC3dUServerNPC3D)(npc);
    EXPECT_TRUE(avatar->IsDestroyed());
}

// Covers the local player's moves in turn, each check building on the position the previous one
// left.
TEST_F(BridgeTest, WarpsThroughTheEntries)
{
    Enter3D();
    const int32_t me = ENTRY(UPlayer3DPropertyGet_Instance)();
    auto player = world::UPlayer3D::Instance();
    auto warp = ENTRY(UPlayer3DMethodWarpTo_x_y_z_setySystemSystem_Single_SystemSystem_Single_SystemSystem_Single_SystemSystem_Boolean);
    // The last argument decides about the height: with 0 the given 7 is ignored and y is 0.8, with
    // 1 the player lands at y = 7.
    warp(me, 5, 7, 9, 0);
    EXPECT_EQ(player->transform()->position(), (Vector3 { 5, 0.8f, 9 }));
    warp(me, 5, 7, 9, 1);
    EXPECT_EQ(player->transform()->position(), (Vector3 { 5, 7, 9 }));
    // The camera snapped behind the player.
    EXPECT_EQ(world::PlayerCamera::Instance()->transform()->position(),
        player->transform()->position() + world::PlayerCamera::Instance()->relativePosition);
    // While warps are refused, the next one is dropped whole: neither its x and z nor its y
    // arrives.
    ENTRY(UPlayer3DMethodDontAcceptWarpBecauseSideLevel_donotacceptSystemSystem_Boolean)(me, 1);
    warp(me, 1, 1, 1, 1);
    EXPECT_EQ(player->transform()->position(), (Vector3 { 5, 7, 9 }));
    // The entry's z is the core's height and ends up in the scene's y, so 3 changes { 5, 7, 9 } to
    // { 5, 3, 9 }. It works although warps are still refused.
    ENTRY(UPlayer3DMethodWarpZ_zSystemSystem_Single)(me, 3);
    EXPECT_EQ(player->transform()->position(), (Vector3 { 5, 3, 9 }));
    ENTRY(UPlayer3DMethodDontAcceptWarpBecauseSideLevel_donotacceptSystemSystem_Boolean)(me, 0);
    // Refusal is lifted first, so it cannot be the reason why the position is unchanged right
    // after this call.
    ENTRY(UPlayer3DMethodTryMove3D_x_z_movespeedSystemSystem_Single_SystemSystem_Single_SystemSystem_Single)(me, 1, 1, 2);
    EXPECT_EQ(player->transform()->position(), (Vector3 { 5, 3, 9 }));
}

// Table of calls with a zero handle, a wrong class or an argument to be ignored, followed by
// adding a camera twice and the entry that only logs.
TEST_F(BridgeTest, EdgeCasesOfTheEntries)
{
    Enter3D();
    const int32_t me = ENTRY(UPlayer3DPropertyGet_Instance)();
    const int32_t bob = ENTRY(Morvane3DUMorvane3DBridgeMethodCreateAUServerPlayer3D_nameSystemSystem_String)(NewString("bob"));
    // Neither handle is an avatar: the scene object and the text serve as live objects of the
    // wrong class. The scene object also has no camera until the rows are done.
    const int32_t go = Hold(platform::GameObject::Create(u"Holder"));
    const int32_t text = NewString("x");
    // The call is a std::function because each row captures the handles made above; an empty
    // report list means the call has to go through silently.
    struct Row {
        const char* what;
        std::function<void()> call;
        Lines reports;
    };
    // Receiver 0 gives a null reference, a live object of another class an invalid cast. The local
    // player passes as receiver of 9822, a UServerPlayer3D entry, but the remote avatar does not
    // pass for 9829, a UPlayer3D entry.
    const Row rows[] = {
        { "9822 receiver 0", [&] { ENTRY(UServerPlayer3DMethodSetServerPlayerProperties_oaniattr_received1SystemSystem_Int32_SystemSystem_String)(0, 74, text); }, { kNullReference } },
        { "9822 text 0 reports nothing", [&] { ENTRY(UServerPlayer3DMethodSetServerPlayerProperties_oaniattr_received1SystemSystem_Int32_SystemSystem_String)(bob, 74, 0); }, {} },
        { "9822 on the local player", [&] { ENTRY(UServerPlayer3DMethodSetServerPlayerProperties_oaniattr_received1SystemSystem_Int32_SystemSystem_String)(me, 12, text); }, {} },
        { "9824 receiver 0", [&] { ENTRY(UServerPlayer3DMethodSetGlobalX_xSystemSystem_Single)(0, 1); }, { kNullReference } },
        { "9824 not an avatar", [&] { ENTRY(UServerPlayer3DMethodSetGlobalX_xSystemSystem_Single)(go, 1); }, { kInvalidCast } },
        { "9829 another player's avatar", [&] { ENTRY(UPlayer3DMethodTryMove3D_x_z_movespeedSystemSystem_Single_SystemSystem_Single_SystemSystem_Single)(bob, 1, 1, 1); }, { kInvalidCast } },
        { "9832 receiver still tested", [&] { ENTRY(UPlayer3DMethodDontAcceptWarpBecauseSideLevel_donotacceptSystemSystem_Boolean)(0, 1); }, { kNullReference } },
        { "9833 wrong class", [&] { ENTRY(UPlayer3DMethodGetPlayerProperty_oaniattrSystemSystem_Int32)(bob, 74); }, { kInvalidCast } },
        { "9837 two texts", [&] { ENTRY(Morvane3DUMorvane3DBridgeMethodLoadScene_assetBundleSceneName_assetBundleName_syncSystemSystem_String_SystemSystem_String_SystemSystem_Boolean)(text, text, 1); }, {} },
        { "9837 not a text", [&] { ENTRY(Morvane3DUMorvane3DBridgeMethodLoadScene_assetBundleSceneName_assetBundleName_syncSystemSystem_String_SystemSystem_String_SystemSystem_Boolean)(go, text, 1); }, { kInvalidCast } },
        { "9838 name 0", [&] { ENTRY(Morvane3DUMorvane3DBridgeMethodSetLevelActive_scenename_active_pathSystemSystem_String_SystemSystem_Boolean_SystemSystem_String)(0, 1, text); }, { kNullReference } },
        { "9838 off with another name", [&] { ENTRY(Morvane3DUMorvane3DBridgeMethodSetLevelActive_scenename_active_pathSystemSystem_String_SystemSystem_Boolean_SystemSystem_String)(text, 0, text); }, {} },
        { "9842 handle 0", [&] { ENTRY(Morvane3DUMorvane3DBridgeMethodDestroyAUServerPlayer3D_serverPlayer3DUServerPlayer3D)(0); }, { kNullReference } },
        { "9846 handle 0", [&] { ENTRY(Morvane3DUseFullMethodGetServerPlayer3DFromSceneObjectOrParents_goEngineEngine_GameObject)(0); }, { kNullReference } },
        { "5924 without a camera", [&] { EXPECT_EQ(ENTRY(EngineGameObjectMethodGetComponentPlayerCamera)(go), 0); }, {} },
        { "5924 receiver 0", [&] { ENTRY(EngineGameObjectMethodGetComponentPlayerCamera)(0); }, { kNullReference } },
        { "6013 not a scene object", [&] { ENTRY(EngineGameObjectMethodAddComponentPlayerCamera)(text); }, { kInvalidCast } },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The record is emptied for each row, so a report left by one row cannot be counted for
        // the next.
        Forget();
        row.call();
        EXPECT_EQ(Reports(), row.reports);
        // Holds for the rows that succeed as well: none of these calls may reach the core.
        EXPECT_EQ(Natives(), Lines {});
    }
    // The one avatar made above is still listed, so the failed destroy calls removed nothing.
    EXPECT_EQ(world::UMorvane3DBridge::serverPlayers.size(), 1u);
    // 6013 twice: two fresh handles, the second camera published.
    const int32_t a = ENTRY(EngineGameObjectMethodAddComponentPlayerCamera)(go);
    // The second call adds another component instead of returning the first. Instance follows the
    // latest one, while 5924 finds the first on the object, so the two answers differ from here
    // on.
    const int32_t b = ENTRY(EngineGameObjectMethodAddComponentPlayerCamera)(go);
    EXPECT_NE(a, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(world::PlayerCamera::Instance(), Object<world::PlayerCamera>(b));
    EXPECT_EQ(ENTRY(EngineGameObjectMethodGetComponentPlayerCamera)(go), a);
    // 9839 only logs.
    platform::LogCapture log;
    ENTRY(Morvane3DUMorvane3DBridgeMethodSetPlayer3DSpeed_valSystemSystem_Single)(2.5f);
    EXPECT_EQ(log.Texts(), Lines { "SetPlayer3DSpeed not used=2.5" });
}

// Needs no bridge fixture, as the name is reduced by a static function from its text alone.
TEST(BridgeGridNames, BothTrailingNumbersAreCut)
{
    struct Row {
        const char16_t* in;
        const char16_t* out;
    };
    // The "-nw" ending is cut only together with two numbers before it: "a_b_3_4-nw" gives "a_b",
    // and a negative number counts as one. With a single number, a letter in place of a number or
    // a dot before "nw", the name comes back whole, ending included.
    const Row rows[] = { { u"si_3_4-nw", u"si" }, { u"si_3_4.nw", u"si_3_4.nw" }, { u"a_b_3_4-nw", u"a_b" }, { u"si_x_4-nw", u"si_x_4-nw" },
        { u"si_4-nw", u"si_4-nw" }, { u"town-nw", u"town-nw" }, { u"si_-3_4-nw", u"si" } };
    for (const auto& row : rows)
        EXPECT_EQ(world::Morvane3DBridge::ReduceGridName(row.in), row.out);
}

} // namespace
} // namespace bridge_tests
