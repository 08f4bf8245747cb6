/*
 * Connects the native core to the 3D scene: calls from the core change the scene, and the local
 * player's movement goes back to it. Load3DAssets goes through LoadBase3DAssets, which copies the
 * templates held by TemplateManager; the copied 3D root publishes itself in Awake, and later calls
 * find it through Instance(). From then on Update steps the player, compares its transform with
 * the last one reported and sends the difference. The steps share static state: the published
 * instances, mode3D and the list of server players. TemplateManager and LoadBase3DAssets must be
 * awake before Load3DAssets, and the 3D root must exist before a level switch or an avatar is
 * asked for, or those calls raise NullReferenceException.
 */
#include "world/bridge/Morvane3DBridge.h"

#include "baselib/bundles/BundleAssetDictionary.h"
#include "baselib/bundles/OrvelPackageNamer.h"
#include "baselib/files/StreamingAssetsReader.h"
#include "bindings/runtime/ObjectStore.h"
#include "host/Dbg.h"
#include "host/InternalExtensions.h"
#include "host/NativeTypedDelegates.h"
#include "lang/Exception.h"
#include "lang/String.h"
#include "lang/TextCodec.h"
#include "platform/Log.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioListener.h"
#include "platform/culture/CultureInfo.h"
#include "platform/culture/ZipStrings.h"
#include "platform/render/Camera.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "render/MorvaneC2DRenderer.h"
#include "world/bridge/MapLoadingManager.h"
#include "world/camera/PlayerCamera.h"
#include "world/players/UPlayer3D.h"
#include "world/texts/TextManager.h"

#include <cmath>
#include <fstream>
#include <unordered_set>

namespace world {

namespace {

constexpr int32_t kTransformProperty = 74; // PlayerProperties.OANIATTR30

std::u16string Flag(bool value) { return value ? u"True" : u"False"; }

// A missing child gives null instead of an error, so a caller that needs the root has to test it
// before use.
lang::Ref<platform::GameObject> FindChild(const platform::Transform& root, std::u16string_view name)
{
    auto t = root.Find(name);
    return t ? t->gameObject() : nullptr;
}

// The static reference keeps a component's memory alive after the engine has destroyed it, so a
// null test alone is not enough. Both cases come out as null here, which lets callers test
// Instance() once.
template <class T>
lang::Ref<T> Published(const lang::Ref<T>& instance)
{
    return instance && !instance->IsDestroyed() ? instance : nullptr;
}

// Accepts one optional sign followed by at least one digit: "7", "-3" and "+12" pass, while "",
// "-" and "3a" do not. Nothing is converted, so a long run of digits cannot overflow.
bool IsInteger(std::u16string_view part)
{
    if (part.empty())
        return false;
    size_t i = part[0] == u'-' || part[0] == u'+' ? 1 : 0;
    if (i == part.size())
        return false;
    for (; i < part.size(); ++i)
        if (part[i] < u'0' || part[i] > u'9')
            return false;
    return true;
}

} // namespace

// The function-local static makes the type definition run once, on the first call, and later calls
// return the same reference. Types can therefore be compared by address, as
// DestroySceneObjectAndBindings does.
#define MORVANE_3D_TYPE(Name, Ns)                                                                                                 \
    const lang::TypeInfo& Name::StaticType()                                                                                     \
    {                                                                                                                            \
        static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = Ns, .name = #Name,             \
            .baseType = &platform::ScriptComponent::StaticType() });                                                             \
        return type;                                                                                                             \
    }

MORVANE_3D_TYPE(Morvane3DBridge, "")
MORVANE_3D_TYPE(TemplateManager, "")
MORVANE_3D_TYPE(LoadBase3DAssets, "")
MORVANE_3D_TYPE(PersistAcrossScenes, "")
MORVANE_3D_TYPE(CreateTempLevels, "")
#undef MORVANE_3D_TYPE

// ---- Morvane3DBridge

lang::Ref<Morvane3DBridge> Morvane3DBridge::Instance() { return Published(s_instance); }

void Morvane3DBridge::ResetForTests()
{
    s_instance = nullptr;
    s_warnedNoPlayer = false;
    maps = { u"si" };
    counters = {};
}

// The last bridge to wake becomes the published one. The three roots are looked up once, here, so
// the named children must already be under the root when it wakes; a missing one stays null until
// its user raises an error.
void Morvane3DBridge::Awake()
{
    s_instance = std::static_pointer_cast<Morvane3DBridge>(shared_from_this());
    displayDebugInfosInEditor = false;
    const auto& own = *transform();
    scenes = FindChild(own, u"Scenes");
    NPC3Ds = FindChild(own, u"NPC3Ds");
    ServerPlayer3Ds = FindChild(own, u"ServerPlayer3Ds");
}

void Morvane3DBridge::Update()
{
    // The order of the three steps gives same-frame reports: Upd moves the player, the check
    // records the move and raises the mark, and the last step sends and clears it. Checking before
    // Upd would report each move a frame late.
    if (UMorvane3DBridge::mode3D) {
        if (auto player = UPlayer3D::Instance()) {
            player->Upd();
            CheckUpdataTransformPlayer();
            UpdatePlayerProperties();
        } else if (!s_warnedNoPlayer) {
            // Kept static, so the warning appears once per run and not on every frame or for every
            // new bridge.
            s_warnedNoPlayer = true;
            platform::Debug::LogWarning(u"3D mode is on without a local player: its steps are skipped");
        }
    }
    // Outside the mode test: the core gets its Update3D in 2D mode too, and also on frames without
    // a local player.
    ++counters.update3DCalls;
    host::NativeTypedDelegates::Update3D();
}

// Works in three stages: drop each "-nw", split at the underscores, then cut the last two parts if
// both are integers. "si_3_4-nw" becomes "si_3_4", then "si", "3", "4", and returns "si". "si_3_4"
// has no "-nw" and comes back unchanged; "si-nw" has too few parts and also comes back whole, with
// its "-nw".
std::u16string Morvane3DBridge::ReduceGridName(std::u16string_view scenename)
{
    const auto at = scenename.find(u"-nw");
    if (at == std::u16string_view::npos)
        return std::u16string(scenename);
    std::u16string bare;
    for (size_t i = 0; i < scenename.size();) {
        // Near the end substr yields fewer than three characters, which cannot match, so the scan
        // needs no bounds test of its own.
        if (scenename.substr(i, 3) == u"-nw") {
            i += 3;
            continue;
        }
        bare.push_back(scenename[i++]);
    }
    // The parts are views into bare, not copies, so bare must stay alive and unmodified until the
    // base name has been built.
    std::vector<std::u16string_view> parts;
    std::u16string_view rest = bare;
    for (;;) {
        const auto cut = rest.find(u'_');
        parts.push_back(rest.substr(0, cut));
        if (cut == std::u16string_view::npos)
            break;
        rest = rest.substr(cut + 1);
    }
    // More than two parts are needed so that something is left in front of the numbers. That
    // something may be empty: "_3_4-nw" splits into "", "3", "4" and gives an empty name, which
    // SetLevelActive refuses for a switch.
    if (parts.size() > 2 && IsInteger(parts[parts.size() - 1]) && IsInteger(parts[parts.size() - 2])) {
        std::u16string base;
        // Joins everything before the two numbers with the underscores put back, so a base name
        // may contain underscores itself: "a_b_3_4-nw" gives "a_b".
        for (size_t i = 0; i + 2 < parts.size(); ++i) {
            if (i)
                base.push_back(u'_');
            base += parts[i];
        }
        return base;
    }
    return std::u16string(scenename);
}

lang::Ref<platform::GameObject> Morvane3DBridge::SetLevelActive(std::u16string_view scenename, bool active, std::u16string_view path)
{
    if (host::Dbg::DEBUGLEVELLOAD)
        platform::Debug::Log(u"SetLevelActive0=" + std::u16string(scenename) + u" active=" + Flag(active) + u" path=" + std::u16string(path));
    const std::u16string name = ReduceGridName(scenename);
    if (host::Dbg::DEBUGLEVELLOAD)
        platform::Debug::Log(u"SetLevelActive1=" + name + u" active=" + Flag(active) + u" path=" + std::u16string(path));
    auto manager = MapLoadingManager::Instance();
    if (!manager)
        lang::Throw<lang::NullReferenceException>(u"There is no MapLoadingManager.");
    // A switch to no name would leave the active level for a load of ".levelbundle.txt".
    if (active && MapLoadingManager::Normalise(name).empty()) {
        auto failure = lang::MakeRef<lang::ArgumentException>(
            u"The level name \"" + std::u16string(scenename) + u"\" names no level: it reduces to an empty name.");
        // The failure is noted with the name as the caller gave it, not the reduced one, and
        // before the throw, so the record exists even if the exception is handled further up.
        MapLoadingManager::NoteFailedSwitch(std::u16string(scenename), *failure);
        lang::Throw(failure);
    }
    if (active)
        manager->SetScene(name, path);
    else
        manager->UnloadCurrentScene(name, path);
    return nullptr;
}

// Maps each name in maps to the first object of that name in hierarchy order. A name without a
// match adds nothing and leaves an entry from an earlier call in place.
void Morvane3DBridge::LoadLevelTransforms()
{
    if (!scenes)
        lang::Throw<lang::NullReferenceException>(u"There is no \"Scenes\" root.");
    const auto all = scenes->Hierarchy();
    for (const auto& name : maps)
        for (const auto& go : all)
            if (go->GetName() == name) {
                levelTransforms[name] = go->transform();
                break;
            }
}

void Morvane3DBridge::SendPlayerCurModified(int32_t playerProperty)
{
    ++counters.playerReports;
    host::NativeTypedDelegates::SendPlayerCurModified(playerProperty);
}

// Decides whether the player has moved enough to tell the core. The position goes out at once
// through SetPlayerPosition; the property report is only marked here and is sent by
// UpdatePlayerProperties, so that one must run afterwards.
void Morvane3DBridge::CheckUpdataTransformPlayer()
{
    auto player = UPlayer3D::Instance();
    if (!player)
        lang::Throw<lang::NullReferenceException>(u"There is no local player.");
    const platform::Vector3 p = player->transform()->position();
    const float yaw = player->transform()->eulerAngles().y;
    PlayerTransform& recorded = player->playerTransform;
    if (!firstUpdateSent) {
        // Until the first report, a player with x or z at exactly zero counts as not placed yet
        // and nothing is sent. Height is not tested. Once firstUpdateSent is set, a zero
        // coordinate is reported like any other.
        if (p.x == 0.0f || p.z == 0.0f)
            return;
    } else {
        const platform::Vector3 d = recorded.position - p;
        const platform::Vector3 v = recorded.velocity;
        // Squared lengths are compared, so the limit of 1e-10 means a distance of 0.00001. A move
        // of 0.00002 gives 4e-10 and is sent; one of 0.000005 gives 2.5e-11 and is not. Since the
        // recorded position changes only on a send, slow drift adds up until it passes the limit.
        const bool samePlace = d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;
        const bool still = v.x * v.x + v.y * v.y + v.z * v.z < 1e-10f;
        // The yaw is compared exactly, so the smallest turn counts as a change. A recorded
        // velocity that is not near zero also forces a send, after which it is set to zero so that
        // it does not force another by itself.
        if (samePlace && recorded.yRotation == yaw && still)
            return;
    }
    recorded.position = p;
    recorded.yRotation = yaw;
    recorded.velocity = {};
    firstUpdateSent = true;
    host::NativeTypedDelegates::SetPlayerPosition(p.x, p.y, p.z);
    curmodified[static_cast<size_t>(PlayerProperties3D::TRANSFORM)] = true;
}

void Morvane3DBridge::UpdatePlayerProperties()
{
    // Taken by reference so that clearing it below changes the array. It is cleared only after the
    // send has returned; an exception from the send leaves the mark set for the next frame.
    auto& mark = curmodified[static_cast<size_t>(PlayerProperties3D::TRANSFORM)];
    if (mark) {
        SendPlayerCurModified(kTransformProperty);
        mark = false;
    }
}

// ---- TemplateManager, LoadBase3DAssets, PersistAcrossScenes, CreateTempLevels

lang::Ref<TemplateManager> TemplateManager::Instance() { return Published(s_instance); }

void TemplateManager::Awake() { s_instance = std::static_pointer_cast<TemplateManager>(shared_from_this()); }

lang::Ref<LoadBase3DAssets> LoadBase3DAssets::Instance() { return Published(s_instance); }

void LoadBase3DAssets::Awake() { s_instance = std::static_pointer_cast<LoadBase3DAssets>(shared_from_this()); }

void LoadBase3DAssets::Start()
{
    if (preloadAtStart)
        LoadBase3DAssetsNow();
}

void LoadBase3DAssets::LoadBase3DAssetsNow()
{
    // Makes repeated calls harmless: a finished load or one still running returns here. The
    // loading flag is raised before any work, so a call made from inside the load stops here as
    // well.
    if (threeDAssetsLoaded || loading)
        return;
    loading = true;
    platform::ZipStrings::CodePage = 0;
    platform::CultureInfo::SetCurrentCulture(platform::CultureInfo::CreateSpecificCulture(u"en-US"));
    const std::u16string bundle(baselib::BundleAssetDictionary::base3dassetsstring);
    const auto fileName = baselib::OrvelPackageNamer::GetFileNameForDownload(bundle, baselib::OrvelPackageNamer::OrvelResourceType::StaticBundle);
    auto bytes = baselib::StreamingAssetsReader::ReadAllBytes(platform::Application::streamingAssetsPath() + u"/" + fileName);
    // The job is kept in a field: its action holds the component weakly, or neither would go.
    lang::WeakRef<LoadBase3DAssets> self = std::static_pointer_cast<LoadBase3DAssets>(shared_from_this());
    base3dassetsLoad = std::make_shared<baselib::ResourcesSystem::LoadAssetBundle>(bundle, std::move(bytes),
        baselib::OrvelPackageNamer::OrvelResourceType::StaticBundle, true,
        [self](const std::u16string&, const lang::Ref<platform::AssetBundle>& loaded) {
            if (auto loader = self.lock())
                loader->OnBase3dAssetsAssetsLoaded(loaded);
        });
    // The job is stored in the field before it starts, so code running during its completion can
    // already see it. Load runs the completion action before it returns, and Dispose comes after
    // that.
    base3dassetsLoad->Load();
    base3dassetsLoad->Dispose();
}

// The bundle is not used: the objects come from TemplateManager. That is why Load3DAssets can call
// this with null. Each object is tested separately, so a call after a partial loss restores just
// the lost ones.
void LoadBase3DAssets::OnBase3dAssetsAssetsLoaded(const lang::Ref<platform::AssetBundle>& /*bundle*/)
{
    auto templates = TemplateManager::Instance();
    if (!templates)
        lang::Throw<lang::NullReferenceException>(u"There is no TemplateManager.");
    // One set of base objects: a further load makes only what is missing (a second 3D root
    // would bring a second level manager and a second Update3D a frame).
    if (!Morvane3DBridge::Instance()) {
        platform::Instantiate(templates->Morvane3D);
        platform::Instantiate(templates->eventSystem);
    }
    // Read again because the root may have just been made. This relies on the copy's Awake having
    // run inside Instantiate; the player and the camera need the bridge as their parent.
    auto bridge = Morvane3DBridge::Instance();
    if (!bridge)
        lang::Throw<lang::NullReferenceException>(u"The 3D root carries no Morvane3DBridge.");
    if (!UPlayer3D::Instance()) {
        auto player = platform::Instantiate(templates->TPlayer);
        player->SetName(u"TPlayer");
        player->transform()->SetParent(bridge->transform());
    }
    if (!PlayerCamera::Instance()) {
        auto camera = platform::Instantiate(templates->TPlayerCamera);
        camera->SetName(u"TPlayerCamera");
        camera->transform()->SetParent(bridge->transform());
    }
    auto texts = TextManager::Instance();
    auto follower = PlayerCamera::Instance();
    if (!texts || !follower)
        lang::Throw<lang::NullReferenceException>(u"The base objects lack the TextManager or the PlayerCamera.");
    if (!texts->canvasWorldSpace || !texts->canvasScreenSpace)
        lang::Throw<lang::NullReferenceException>(u"The TextManager lacks a canvas.");
    // Both canvases get the camera on every call, not only when one was made, so a camera that
    // replaced a lost one is picked up too.
    texts->canvasWorldSpace->SetWorldCamera(follower->cam);
    texts->canvasScreenSpace->SetWorldCamera(follower->cam);
    host::NativeTypedDelegates::base3DAssetsLoadedFromHost();
    // Set last, so an exception in any step above leaves the assets marked as not loaded. Once it
    // is true, LoadBase3DAssetsNow returns without reading the bundle.
    threeDAssetsLoaded = true;
    loading = false;
}

void LoadBase3DAssets::OnLevelContentAssetsLoaded(const lang::Ref<platform::AssetBundle>& bundle)
{
    baselib::ResourcesSystem::SetLevelscontentAssetBundle(bundle);
    const bool loaded = base3dassetsLoad && base3dassetsLoad->loaded;
    threeDAssetsLoaded = loaded;
    loading = !loaded;
}

void PersistAcrossScenes::Start() { platform::SceneManager::DontDestroyOnLoad(gameObject()); }

void CreateTempLevels::Start()
{
    if (folder.empty())
        return;
    const std::string dir = lang::text::EncodeUtf8(folder);
    std::ifstream in(dir + "/emptylevel.nw", std::ios::binary);
    if (!in) {
        platform::Debug::LogError(u"CreateTempLevels: no \"emptylevel.nw\" in " + folder);
        return;
    }
    // The template is read whole once and then written from memory, with both streams in binary
    // mode so that the bytes are copied unchanged.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Writes 100 files per base name; "si" gives "si_0_0.nw" to "si_9_9.nw". Files already there
    // under these names are overwritten.
    for (const auto& base : Morvane3DBridge::maps)
        for (int i = 0; i < 10; ++i)
            for (int j = 0; j < 10; ++j) {
                // The base names come from the program, never from outside; the folder is set on the component.
                std::ofstream out(dir + "/" + lang::text::EncodeUtf8(base) + "_" + std::to_string(i) + "_" + std::to_string(j) + ".nw",
                    std::ios::binary | std::ios::trunc);
                out << text;
            }
}

// ---- UMorvane3DBridge

void UMorvane3DBridge::ResetForTests()
{
    mode3D = false;
    serverPlayers.clear();
}

void UMorvane3DBridge::RemoveMainCameraAudioListener()
{
    auto& cam = render::MorvaneC2DRenderer::cam;
    if (!cam || cam->IsDestroyed())
        lang::Throw<lang::NullReferenceException>(u"The 2D renderer has no camera.");
    auto go = cam->gameObject();
    if (!go || go->GetName() != u"MainCamera")
        return; // the buffer is on the 3D camera already: its listener stays
    // Destroyed immediately, so the listener is already gone when the caller goes on to bring in
    // the 3D camera, which carries its own.
    if (auto listener = go->GetComponent<platform::AudioListener>())
        platform::EngineObject::DestroyImmediate(listener);
}

// Reads no bundle; it makes the base objects directly from the templates. The 2D listener goes
// before the 3D camera appears, and the command buffer moves only once that camera exists. The
// mode is set last, so Update does not step the player while the objects are being made.
void UMorvane3DBridge::Load3DAssets()
{
    host::InternalExtensions::ShowLoadingScreen(true);
    RemoveMainCameraAudioListener();
    auto loader = LoadBase3DAssets::Instance();
    if (!loader)
        lang::Throw<lang::NullReferenceException>(u"There is no LoadBase3DAssets.");
    loader->OnBase3dAssetsAssetsLoaded(nullptr);
    render::MorvaneC2DRenderer::ChangeCommandBufferToChangeCommandBufferTo3DCamera();
    mode3D = true;
}

void UMorvane3DBridge::SetMode3D(bool threed)
{
    // Going to 3D removes the 2D listener for good: the way back to 2D moves the command buffer
    // but does not recreate it. The mode changes only after the switch has gone through, so an
    // exception leaves the old value.
    if (threed) {
        RemoveMainCameraAudioListener();
        render::MorvaneC2DRenderer::ChangeCommandBufferToChangeCommandBufferTo3DCamera();
        Start3drendering();
    } else {
        render::MorvaneC2DRenderer::ChangeCommandBufferToChangeCommandBufferTo2DCamera();
    }
    mode3D = threed;
}

void UMorvane3DBridge::SetLevelActive(std::u16string_view scenename, bool active, std::u16string_view path)
{
    auto bridge = Morvane3DBridge::Instance();
    if (!bridge)
        lang::Throw<lang::NullReferenceException>(u"There is no Morvane3DBridge.");
    bridge->SetLevelActive(scenename, active, path);
}

void UMorvane3DBridge::SetPlayer3DSpeed(float val)
{
    platform::Debug::Log(u"SetPlayer3DSpeed not used=" + PlayerTransform::FormatFloat(val));
}

void UMorvane3DBridge::Start3drendering() { host::NativeTypedDelegates::SetFrameTick(0); }

namespace {
// Copies the template, initialises the avatar, names it and puts it under the root for its kind.
// The avatar root must exist, so the 3D root has to be loaded first.
template <class T>
lang::Ref<T> CreateAvatar(const lang::Ref<platform::GameObject>& templ, std::u16string name, bool underNpcs)
{
    auto copy = platform::Instantiate(templ);
    auto avatar = copy->GetComponent<T>();
    if (!avatar)
        lang::Throw<lang::NullReferenceException>(u"The avatar template carries no avatar component.");
    avatar->Init();
    copy->SetName(std::move(name));
    auto bridge = Morvane3DBridge::Instance();
    // The mixed conditional produces a temporary reference, whose lifetime the const reference
    // extends to the end of the function.
    const auto& parent = bridge ? (underNpcs ? bridge->NPC3Ds : bridge->ServerPlayer3Ds) : nullptr;
    if (!parent)
        lang::Throw<lang::NullReferenceException>(u"There is no avatar root to put the avatar under.");
    copy->transform()->SetParent(parent->transform());
    return avatar;
}
} // namespace

lang::Ref<UServerPlayer3D> UMorvane3DBridge::CreateAUServerPlayer3D(std::u16string name)
{
    auto templates = TemplateManager::Instance();
    if (!templates)
        lang::Throw<lang::NullReferenceException>(u"There is no TemplateManager.");
    auto avatar = CreateAvatar<UServerPlayer3D>(templates->TServerPlayer3D, std::move(name), false);
    serverPlayers.push_back(avatar);
    return avatar;
}

lang::Ref<UServerNPC3D> UMorvane3DBridge::CreateAUServerNPC3D(std::u16string name)
{
    auto templates = TemplateManager::Instance();
    if (!templates)
        lang::Throw<lang::NullReferenceException>(u"There is no TemplateManager.");
    return CreateAvatar<UServerNPC3D>(templates->TNPC3D, std::move(name), true);
}

void UMorvane3DBridge::DestroyAUServerPlayer3D(const lang::Ref<UServerPlayer3D>& serverPlayer3D)
{
    // Removed from the list before anything can throw, so the list does not keep an avatar whose
    // GameObject turns out to be destroyed already.
    std::erase(serverPlayers, serverPlayer3D);
    if (!serverPlayer3D)
        lang::Throw<lang::NullReferenceException>();
    DestroySceneObjectAndBindings(serverPlayer3D->gameObject());
}

void UMorvane3DBridge::DestroyAUServerNPC3D(const lang::Ref<UServerNPC3D>& serverNPC3d)
{
    if (!serverNPC3d)
        lang::Throw<lang::NullReferenceException>();
    DestroySceneObjectAndBindings(serverNPC3d->gameObject());
}

// Works in two phases: gather the handles while the tree is intact, then report them and destroy
// the tree. The order is ordinary components first, then each transform with its GameObject, so
// the core hears of an object's parts before the object.
void UMorvane3DBridge::DestroySceneObjectAndBindings(const lang::Ref<platform::GameObject>& root)
{
    if (!root || root->IsDestroyed())
        lang::Throw<lang::NullReferenceException>(u"The avatar's GameObject has been destroyed.");
    std::vector<int32_t> handles;
    std::unordered_set<int32_t> seen;
    // A handle of 0 means the object has no recorded binding and is skipped. The set drops repeats
    // while the vector keeps the order of discovery.
    auto collect = [&](const lang::Ref<lang::Object>& object) {
        const int32_t handle = bindings::ObjectStore::TryGetRecordedHandle(object);
        if (handle != 0 && seen.insert(handle).second)
            handles.push_back(handle);
    };
    const auto tree = root->Hierarchy();
    std::vector<lang::Ref<platform::Transform>> transforms;
    for (const auto& go : tree)
        for (const auto& c : go->Components()) {
            if (!c || c->IsDestroyed())
                continue;
            const auto& type = c->GetType();
            if (&type == &platform::Transform::StaticType()) {
                transforms.push_back(std::static_pointer_cast<platform::Transform>(c));
                continue;
            }
            // The avatar components themselves are not reported to the core; they simply go with
            // the tree. The test is for the exact type.
            if (&type == &UServerNPC3D::StaticType() || &type == &UServerPlayer3D::StaticType())
                continue;
            collect(c);
        }
    for (const auto& t : transforms) {
        collect(t);
        collect(t->gameObject());
    }
    // The root is normally in the list by now through its transform; the set makes collecting it
    // again harmless.
    collect(root);
    collect(root->transform());
    // The core is called only after every handle is read, outside the store's lock.
    for (int32_t handle : handles)
        DestroySceneObjectAndBindings(handle);
    platform::EngineObject::DestroyImmediate(root);
}

void UMorvane3DBridge::DestroySceneObjectAndBindings(int32_t handle) { host::NativeTypedDelegates::DestroyRealObjectFromManaged(handle); }

} // namespace world
