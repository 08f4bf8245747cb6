#include "world/bridge/MapLoadingManager.h"

#include "baselib/TStream.h"
#include "baselib/TextRules.h"
#include "baselib/bundles/OrvelPackageNamer.h"
#include "baselib/bundles/ResourcesSystem.h"
#include "host/Dbg.h"
#include "host/InternalExtensions.h"
#include "host/NativeTypedDelegates.h"
#include "host/UMorvaneHostBridge.h"
#include "lang/Exception.h"
#include "lang/String.h"
#include "lang/TextCodec.h"
#include "platform/Log.h"
#include "platform/animation/Animator.h"
#include "platform/loop/Time.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Transform.h"
#include "world/bridge/Morvane3DBridge.h"
#include "world/camera/PlayerCamera.h"
#include "world/loading/BuildTilesToMap.h"
#include "world/players/UPlayer3D.h"
#include "world/streaming/CurrentLevelLink.h"
#include "world/streaming/PartitionLoop.h"

#include <algorithm>

namespace world {

namespace {

std::u16string Flag(bool value) { return value ? u"True" : u"False"; }

std::u16string ReplaceAll(std::u16string text, std::u16string_view from, std::u16string_view to)
{
    for (size_t at = text.find(from); at != std::u16string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

void DebugLine(const std::u16string& line)
{
    if (host::Dbg::DEBUGLEVELLOAD)
        platform::Debug::Log(line);
}

lang::Ref<lang::String> Text(std::u16string_view s) { return lang::String::FromUtf16(std::u16string(s)); }

int32_t Units(std::u16string_view s) { return static_cast<int32_t>(s.size()); }

// The whole file through the native core's file service; a clear failure when it has none.
std::vector<uint8_t> FetchWhole(const std::u16string& fileName)
{
    auto stream = host::UMorvaneHostBridge::getFileAsTStream(Text(fileName));
    if (!stream)
        lang::Throw<lang::FileNotFoundException>(u"The native core has no file \"" + fileName + u"\".");
    const auto data = stream->Data();
    return std::vector<uint8_t>(data.begin(), data.end());
}

// Inside a handler: the failure being handled, noted for the summary.
void NoteFailedLoad(const std::u16string& level)
{
    lang::Ref<lang::Exception> failure;
    try {
        failure = lang::CurrentExceptionObject();
    } catch (...) {
    }
    auto& counters = MapLoadingManager::counters;
    if (failure)
        MapLoadingManager::NoteFailedSwitch(level, *failure);
    else if (counters.failedLevel.empty()) {
        counters.failedLevel = level;
        counters.failure = u"unknown failure";
    }
}

void StartLoop(const lang::Ref<Morvane3D::SimpleLoadMap>& map)
{
    if (map && map->buildTilesToMap && map->buildTilesToMap->partitionLoop)
        map->buildTilesToMap->partitionLoop->ActivatePartitionLoop();
}

} // namespace

const lang::TypeInfo& MapLoadingManager::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "", .name = "MapLoadingManager",
        .baseType = &platform::ScriptComponent::StaticType() });
    return type;
}

lang::Ref<MapLoadingManager> MapLoadingManager::Instance()
{
    return s_instance && !s_instance->IsDestroyed() ? s_instance : nullptr;
}

void MapLoadingManager::ResetForTests()
{
    s_instance = nullptr;
    // A cached map holds its tile registry until it is disposed.
    for (auto& [level, map] : levelBridge)
        if (map && !map->IsDestroyed())
            map->Dispose();
    levelBridge.clear();
    levelLastTimeBridge.clear();
    counters = {};
    CurrentLevelLink::ResetForTests();
}

void MapLoadingManager::Awake()
{
    s_instance = std::static_pointer_cast<MapLoadingManager>(shared_from_this());
    CurrentLevelLink::grid = []() -> const PartitionSystem* {
        auto manager = MapLoadingManager::Instance();
        if (!manager || !manager->currentLevel || manager->currentLevel->IsDestroyed() || !manager->currentLevel->buildTilesToMap)
            return nullptr;
        return manager->currentLevel->buildTilesToMap->partitionSystem.get();
    };
}

void MapLoadingManager::OnDestroy()
{
    if (s_instance.get() == this)
        s_instance = nullptr;
}

std::u16string MapLoadingManager::Normalise(std::u16string_view level)
{
    return ReplaceAll(ReplaceAll(std::u16string(level), u".nw", u"-nw"), u".omap", u"-omap");
}

void MapLoadingManager::NoteFailedSwitch(const std::u16string& level, const lang::Exception& failure)
{
    if (!counters.failedLevel.empty())
        return;
    counters.failedLevel = level;
    counters.failure = lang::text::WidenAscii(failure.GetType().Name()) + u": " + failure.Message();
}

void MapLoadingManager::SetScene(std::u16string_view level, std::u16string_view path)
{
    baselib::ResourcesSystem::USELEVELCONTENT = false;
    const std::u16string name = Normalise(level);
    if (name == loadedScene)
        return;
    const uint64_t mine = ++m_switches;
    if (!loadedScene.empty()) {
        SetActiveScene(loadedScene, false, {});
        if (m_switches != mine)
            return;
    }
    loadedScene = name;
    counters.level = name;
    SetActiveScene(name, true, path);
}

void MapLoadingManager::UnloadCurrentScene(std::u16string_view level, std::u16string_view /*path*/)
{
    const std::u16string name = Normalise(level);
    if (name != loadedScene || loadedScene.empty())
        return; // no level of that name is active: nothing to deactivate
    const uint64_t mine = ++m_switches;
    SetActiveScene(loadedScene, false, {});
    if (m_switches == mine)
        loadedScene.clear();
}

void MapLoadingManager::SetActiveScene(std::u16string_view levelView, bool activate, std::u16string_view path)
{
    const std::u16string level(levelView);
    const std::u16string key = baselib::FoldAscii(level);
    const auto cachedAt = levelBridge.find(key);
    const bool cached = cachedAt != levelBridge.end();
    DebugLine(u"SetActiveScene=" + level + u" activate=" + Flag(activate) + u" path=" + std::u16string(path) + u" alreadyLoaded=" + Flag(cached));
    // The native core may switch again from inside any call out of this one (a notice, a file
    // read, a forwarded log line); a switch made meanwhile stands, and this one stops.
    const uint64_t mine = m_switches;
    const auto superseded = [&] { return m_switches != mine; };
    if (activate && cached) {
        auto map = cachedAt->second;
        map->SetActive(true);
        if (superseded())
            return;
        currentLevel = map;
        host::InternalExtensions::ShowLoadingScreen(false);
        FeedSimpleLoadMap();
        StartLoop(currentLevel);
        if (superseded())
            return;
        ++counters.entered;
        host::NativeTypedDelegates::OnLevel3DEnter(Text(level), Units(level));
        if (!superseded())
            levelLastTimeBridge[key] = -1.0f;
    } else if (activate) {
        const auto& loads = VellProTileLoader::counters;
        const int64_t loadsBefore = loads.poolLoads + loads.newLoads;
        host::InternalExtensions::ShowLoadingScreen(true);
        try {
            LoadLevel(level, path);
        } catch (...) {
            NoteFailedLoad(level);
            throw;
        }
        host::InternalExtensions::ShowLoadingScreen(false);
        // A switch made meanwhile has ended, and this one with it.
        if (superseded())
            return;
        levelLastTimeBridge[key] = -1.0f;
        ++counters.loaded;
        host::NativeTypedDelegates::OnLevel3DLoaded(Text(level), Units(level));
        if (superseded())
            return;
        FeedSimpleLoadMap();
        StartLoop(currentLevel);
        if (superseded())
            return;
        counters.placedAtLoad = loads.poolLoads + loads.newLoads - loadsBefore;
        ++counters.entered;
        host::NativeTypedDelegates::OnLevel3DEnter(Text(level), Units(level));
    } else if (cached) {
        UnloadLoadedLevel(key);
        host::InternalExtensions::ShowLoadingScreen(false);
    }
}

void MapLoadingManager::LoadLevel(std::u16string_view levelView, std::u16string_view pathView)
{
    const std::u16string level(levelView), path(pathView);
    DebugLine(u"MapLoadingManager.LoadLevel=" + level + u" path=" + path);
    // The namer removes every "/", appends ".levelbundle.txt" and lower-cases.
    const auto mapFullName
        = baselib::OrvelPackageNamer::GetFileNameForDownload(level, baselib::OrvelPackageNamer::OrvelResourceType::LevelBundle, u"android");
    const auto levelBundleName
        = baselib::OrvelPackageNamer::GetFileNameForDownload(level, baselib::OrvelPackageNamer::OrvelResourceType::AssetBundle, u"android");
    DebugLine(u"MapLoadingManager.LoadLevel=" + level + u" path=" + path + u" mapFullName=" + mapFullName + u" levelBundleName=" + levelBundleName);
    auto templates = TemplateManager::Instance();
    if (!templates)
        lang::Throw<lang::NullReferenceException>(u"There is no TemplateManager.");
    auto loaderObject = platform::Instantiate(templates->MapLoader);
    // A switch the native core makes from inside a file read or the build stands: this load
    // then leaves nothing behind.
    const uint64_t mine = m_switches;
    const auto superseded = [&] { return m_switches != mine; };
    auto dropLoad = [&loaderObject](const lang::Ref<Morvane3D::SimpleLoadMap>& built) {
        if (built && !built->IsDestroyed())
            built->Dispose();
        platform::EngineObject::DestroyImmediate(loaderObject);
    };
    lang::Ref<Morvane3D::SimpleLoadMap> loader;
    try {
        loader = loaderObject->GetComponent<Morvane3D::SimpleLoadMap>();
        // The map loader's component does not survive a template copy: it is added to the copy.
        if (!loader)
            loader = loaderObject->AddComponent<Morvane3D::SimpleLoadMap>();
        auto bytes = FetchWhole(mapFullName);
        if (superseded())
            return dropLoad(nullptr);
        auto bytes2 = FetchWhole(levelBundleName);
        if (superseded())
            return dropLoad(nullptr);
        const std::u16string sizes = u" bytes size=" + lang::text::WidenAscii(std::to_string(bytes.size())) + u" bytes2.size="
            + lang::text::WidenAscii(std::to_string(bytes2.size()));
        DebugLine(u"MapLoadingManager.LoadLevel=" + level + sizes);
        DebugLine(u"MapLoadingManager.LoadLevel mapFullName=" + mapFullName + u" bytes.length=" + lang::text::WidenAscii(std::to_string(bytes.size())));
        baselib::ResourcesSystem::USELEVELCONTENT = false;
        loader->mapName = level;
        loader->bytes = std::move(bytes);
        loader->bytes2 = std::move(bytes2);
        loader->loadFromBytes = true;
        DebugLine(u"MapLoadingManager.LoadLevel before loader.Load()=" + level + u" path=" + path);
        loader->Load();
        if (superseded())
            return dropLoad(loader);
        DebugLine(u"MapLoadingManager.LoadLevel after loader.Load()=" + level + u" path=" + path);
        FeedSimpleLoadMap();
        DebugLine(u"MapLoadingManager.LoadLevel=" + level + u" path=" + path + u" -2");
        levelBridge[baselib::FoldAscii(level)] = loader;
        currentLevel = loader;
        DebugLine(u"MapLoadingManager.LoadLevel=" + level + u" path=" + path + u" END");
    } catch (...) {
        // Nothing of the failed load stays: a retry of the same name loads again. A load that
        // a later switch replaced fails no one.
        if (superseded())
            return dropLoad(loader);
        platform::EngineObject::DestroyImmediate(loaderObject);
        loadedScene.clear();
        host::InternalExtensions::ShowLoadingScreen(false);
        throw;
    }
}

void MapLoadingManager::UnloadLoadedLevel(const std::u16string& level)
{
    levelLastTimeBridge[level] = platform::Time::time();
    const auto at = levelBridge.find(level);
    if (at == levelBridge.end() || !at->second || at->second->IsDestroyed())
        return;
    at->second->SetActive(false);
    CheckUnloadOldLevels();
}

void MapLoadingManager::CheckUnloadOldLevels()
{
    const float now = platform::Time::time();
    std::vector<std::u16string> expired;
    for (const auto& [level, time] : levelLastTimeBridge)
        if (baselib::FoldAscii(level).find(u"-omap") == std::u16string::npos && time != -1.0f && now - time > kUnusedLevelSeconds)
            expired.push_back(level);
    for (const auto& level : expired)
        DestroyLevel(level);
}

void MapLoadingManager::DestroyLevel(const std::u16string& level)
{
    platform::Debug::Log(u" destroying unused level=" + level);
    const auto at = levelBridge.find(level);
    if (at != levelBridge.end() && at->second && !at->second->IsDestroyed()) {
        auto map = at->second;
        map->Dispose();
        if (auto go = map->gameObject())
            platform::EngineObject::DestroyImmediate(go);
    }
    levelBridge.erase(level);
    levelLastTimeBridge.erase(level);
}

void MapLoadingManager::FeedSimpleLoadMap()
{
    if (!currentLevel)
        return;
    const auto& followed = Morvane3D::PartitionLoop::objectToFollow;
    if (followed && !followed->IsDestroyed()) {
        Morvane3D::SimpleLoadMap::playerPosition = followed->transform()->position();
    } else {
        // Without a local player the centre stays where it was.
        if (auto player = UPlayer3D::Instance())
            Morvane3D::SimpleLoadMap::playerPosition = player->transform()->position();
    }
    if (!Morvane3D::SimpleLoadMap::cam || Morvane3D::SimpleLoadMap::cam->IsDestroyed())
        if (auto camera = PlayerCamera::Instance())
            Morvane3D::SimpleLoadMap::cam = camera->cam;
}

void MapLoadingManager::PostOrderTraversal(const lang::Ref<platform::GameObject>& parent, std::vector<lang::Ref<platform::GameObject>>& list)
{
    if (!parent)
        lang::Throw<lang::NullReferenceException>();
    if (parent->GetComponent<platform::Animator>())
        return;
    for (const auto& child : parent->transform()->Children())
        PostOrderTraversal(child->gameObject(), list);
    list.push_back(parent);
}

} // namespace world
