/*
 * Takes one level from raw bytes or files to a running map and back down again.
 * LoadRessourcesAsseBundle and OnLevelContentAssetsLoaded differ only in how they set up
 * ResourcesSystem; both end in Load, which runs bundle, archive, build, streaming window,
 * activation and loop start in that order, each step using what the earlier ones left in members
 * or statics. Update feeds the static playerPosition in stand-alone mode. SetActive and Dispose
 * work on the builder and map root that Load stored and tolerate their absence.
 */
#include "world/loading/SimpleLoadMap.h"

#include "baselib/bundles/OrvelPackageNamer.h"
#include "baselib/bundles/ResourcesSystem.h"
#include "host/Dbg.h"
#include "lang/Cast.h"
#include "lang/Exception.h"
#include "lang/TextCodec.h"
#include "platform/Log.h"
#include "platform/app/Application.h"
#include "platform/culture/CultureInfo.h"
#include "platform/io/FileBytes.h"
#include "platform/scene/EngineObject.h"
#include "platform/scene/GameObject.h"
#include "world/cities/CityObjects.h"
#include "world/loading/BuildTilesToMap.h"
#include "world/registry/ProTilePropertiesManager.h"
#include "world/streaming/PartitionLoop.h"
#include "world/tiles/Tile.h"
#include "worldfiles/PhysicOptimisationsParameters.h"
#include "worldfiles/Vell3DEditorCategoriesManager.h"
#include "worldfiles/VellEditorMapName.h"
#include "worldfiles/VellEditorMapSettings.h"
#include "worldfiles/archive/CompressLevels.h"
#include "worldfiles/files/Vell3DMapFileUtils.h"
#include "worldfiles/files/VellFileUtilities.h"

#include <memory>

namespace Morvane3D {

using worldfiles::CompressLevels;
using worldfiles::Vell3DMapFileUtils;

namespace {

// A level needs its own files whole: an archive that does not open, or one that lost any of
// the map's files (entries from a failed one on are not read), fails the load naming the
// archive and the entry. Losing other entries costs only the archive's error line.
void RequireMapFiles(const CompressLevels::ReadOutcome& outcome, const std::u16string& archive)
{
    const std::u16string prefix = u"The level archive \"" + archive + u"\" is damaged";
    if (!outcome.opened)
        lang::Throw<lang::IOException>(prefix + u" or cut short: it does not open as a ZIP archive.");
    // Entries behind the failed one are unread too, so the message names both when they differ.
    // With unread entries A and B and A the failed one: if A is no map file but B is, A is skipped
    // and the error says B was not read because of A.
    for (const auto& name : outcome.unread) {
        if (!worldfiles::VellFileUtilities::IsFileFromAMap(name))
            continue;
        if (name == outcome.failedEntry)
            lang::Throw<lang::IOException>(prefix + u": its entry \"" + name + u"\" " + outcome.why + u".");
        lang::Throw<lang::IOException>(prefix + u": its entry \"" + name + u"\" was not read, because the entry \"" + outcome.failedEntry
            + u"\" before it " + outcome.why + u".");
    }
}

} // namespace

const lang::TypeInfo& SimpleLoadMap::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Morvane3D", .name = "SimpleLoadMap",
        .baseType = &platform::ScriptComponent::StaticType() });
    return type;
}

// Statics outlive every loader, so one test's map would otherwise leak into the next. The archive
// flag that Awake sets and desktopBundleFolder keep their values.
void SimpleLoadMap::ResetForTests()
{
    Instance.reset();
    playerPosition = {};
    cam.reset();
    DEBUGLOADMAP = false;
}

void SimpleLoadMap::Awake()
{
    CompressLevels::LOADMAPTOZIPHACKFORALLMAPFILES = true;
    // The newest loader to awake replaces the previous Instance. shared_from_this needs the
    // component to be owned by a shared pointer already.
    Instance = std::static_pointer_cast<SimpleLoadMap>(shared_from_this());
}

void SimpleLoadMap::Start()
{
    // Comes before the stand-alone load, so culture-dependent text handling in it already runs
    // under en-US, whose decimal mark is a point.
    platform::CultureInfo::SetCurrentCulture(platform::CultureInfo::CreateSpecificCulture(u"en-US"));
    if (loadAtStartAndUsePlayerPositionObject)
        LoadRessourcesAsseBundle();
}

void SimpleLoadMap::Update()
{
    // Without a living player nothing is written, even when a followed object exists. Outside
    // stand-alone mode this method leaves playerPosition to whoever else sets it.
    if (!loadAtStartAndUsePlayerPositionObject || !platform::IsAlive(player))
        return;
    const auto& followed = PartitionLoop::objectToFollow;
    playerPosition = (platform::IsAlive(followed) ? followed : player)->transform()->position();
}

void SimpleLoadMap::LoadRessourcesAsseBundle()
{
    baselib::ResourcesSystem::USELEVELCONTENT = false;
    Load();
}

void SimpleLoadMap::OnLevelContentAssetsLoaded(const lang::Ref<platform::AssetBundle>& bundle)
{
    // The bundle has to be in place before Load, because building the map fetches tile templates
    // through ResourcesSystem.
    baselib::ResourcesSystem::SetLevelscontentAssetBundle(bundle);
    Load();
}

// Call once per loader, with mapName set and, when loading from bytes, the byte buffers filled:
// every call appends the map name to the object's name and adds another builder. Outside
// stand-alone mode playerPosition should be set beforehand too, as it is handed to the loop as it
// stands.
void SimpleLoadMap::Load()
{
    auto trace = [](const char16_t* line) {
        if (DEBUGLOADMAP)
            platform::Debug::Log(line);
    };
    // First, so that a missing bundle file raises before the object is renamed or given a builder.
    if (baselib::ResourcesSystem::useLevelAssetBundle)
        LoadLevelAssetBundle();
    auto& go = lang::deref(gameObject());
    go.SetName(go.GetName() + u"-" + mapName);
    buildTilesToMap = go.AddComponent<world::BuildTilesToMap>();

    // A case-sensitive search anywhere in the name: "omap3" and "big_omap" are exteriors, "Omap3"
    // is an interior.
    const bool exterior = mapName.find(u"omap") != std::u16string::npos;
    std::unique_ptr<worldfiles::VellEditorMapName> map;
    if (exterior)
        map = std::make_unique<worldfiles::VellEditorMapExteriorName>(mapName, u"");
    else
        map = std::make_unique<worldfiles::VellEditorMapInteriorName>(mapName, u"");

    trace(u"DEBUGLOADMAP before readmap");
    // With bytesAlreadyLoaded set, the caller must have read the map's files into the table
    // already; the asset bundle step above still runs.
    if (!bytesAlreadyLoaded) {
        // The file name built here only labels the archive in an error; the data comes from bytes.
        // In file mode the path serves as both source and label.
        if (loadFromBytes)
            RequireMapFiles(CompressLevels::ReadMap(mapName, bytes),
                baselib::OrvelPackageNamer::GetFileNameForDownload(mapName, baselib::OrvelPackageNamer::OrvelResourceType::LevelBundle, u"android"));
        else {
            const std::u16string path = Vell3DMapFileUtils::GetFullPathZipFromStreamingAsset(mapName);
            RequireMapFiles(CompressLevels::ReadMap(mapName, path), path);
        }
    }
    trace(u"DEBUGLOADMAP after readmap");
    // The batch argument must stay false, since BuildMap throws on true. The on-demand setting is
    // passed as asyncLoad, and scene tiles are requested.
    cityMapObject = buildTilesToMap->BuildMap<CityMapObjectAbstract>(*map, false, false,
        worldfiles::PhysicOptimisationsParameters::loadTilesOnDemandAsync, true);
    trace(u"DEBUGLOADMAP after BuildMap");
    // Set through static calls, not on this map's loop object, and before that loop starts below.
    if (exterior)
        PartitionLoop::SetPartitionLoopNumberOfChunks(5, 5, 5, 5, 5);
    else
        PartitionLoop::SetPartitionLoopNumberOfChunks(10);
    trace(u"DEBUGLOADMAP after SetPartitionLoopNumberOfChunks");

    const bool standAlone = loadAtStartAndUsePlayerPositionObject && platform::IsAlive(player);
    if (standAlone)
        player->transform()->SetPosition(
            worldfiles::VellEditorMapSettings::LoadVellEditorMapSettings(Vell3DMapFileUtils::GetMapInfosJSON(*map)).mapCenter);

    const auto rootObject = cityMapObject->gameObject();
    rootObject->transform()->SetParent(go.transform(), true);
    rootObject->SetStatic(true);
    cityMapObject->OnActivation();
    CityMapObjectAbstract::SetHiddenTilesProperties(lang::deref(buildTilesToMap->playModeProTileParameters), true);
    trace(u"DEBUGLOADMAP after OnActivation");

    // Each spawn tile overwrites the position before it, so the last one with an object wins; with
    // none, the player stays at the map centre set above.
    if (standAlone)
        for (const auto& tile : buildTilesToMap->playModeProTileParameters->GetTiles(worldfiles::TileType::TILESPAWN))
            if (tile && tile->gameObject())
                player->transform()->SetPosition(tile->gameObject()->transform()->position());

    lang::deref(buildTilesToMap->partitionLoop).StartPartitionLoop(buildTilesToMap, cityMapObject, playerPosition, true, true, false);
    trace(u"DEBUGLOADMAP after StartPartitionLoop");
}

void SimpleLoadMap::LoadLevelAssetBundle()
{
    std::vector<uint8_t> bundleBytes;
    if (loadFromBytes) {
        // A copy, so bytes2 stays filled after the load.
        bundleBytes = bytes2;
        if (host::Dbg::DEBUGLEVELLOAD)
            platform::Debug::Log(u"LoadLevelAssetBundle mapName=" + mapName + u"bytes2.length=" + lang::text::WidenAscii(std::to_string(bytes2.size())));
    } else {
        // The folder and file name are joined without a separator, so desktopBundleFolder must end
        // in a slash.
        const std::u16string path = platform::Application::streamingAssetsPath() + u"/" + desktopBundleFolder
            + baselib::OrvelPackageNamer::GetFileNameForDownload(mapName, baselib::OrvelPackageNamer::OrvelResourceType::AssetBundle);
        auto read = platform::TryReadFileBytes(path);
        if (!read)
            lang::Throw<lang::FileNotFoundException>(u"Could not find file \"" + path + u"\"");
        bundleBytes = std::move(*read);
    }
    baselib::ResourcesSystem::SetLevelAssetBundle(mapName, bundleBytes);
}

void SimpleLoadMap::ReloadMap() { CompressLevels::ReadMap(mapName, bytes); }

void SimpleLoadMap::SetActive(bool active)
{
    ReloadMap();
    baselib::ResourcesSystem::SetLevelAssetBundle(mapName, std::nullopt);
    // Before Load has run, the root and the loop are null and these steps are skipped.
    if (cityMapObject && cityMapObject->gameObject())
        cityMapObject->gameObject()->SetActive(active);
    if (buildTilesToMap && buildTilesToMap->partitionLoop)
        buildTilesToMap->partitionLoop->isInBackGround = !active;
    if (active)
        worldfiles::Vell3DEditorCategoriesManager::UnLoad();
}

// The loop stops first, so it no longer asks for tiles while the root is deactivated and the
// loader and registry it relies on are destroyed. The null checks allow a call after a load that
// failed part way.
void SimpleLoadMap::Dispose()
{
    if (buildTilesToMap && buildTilesToMap->partitionLoop)
        buildTilesToMap->partitionLoop->StopPartitionLoop();
    if (cityMapObject)
        cityMapObject->OnDeactivation();
    if (buildTilesToMap)
        buildTilesToMap->Dispose();
}

// Drops references only; stopping the loop is left to Dispose, which has to be called before.
void SimpleLoadMap::EndDestroy()
{
    ScriptComponent::EndDestroy();
    buildTilesToMap.reset();
    cityMapObject.reset();
    player.reset();
    // If loader B awoke after loader A, destroying A leaves Instance pointing at B.
    if (Instance.get() == this)
        Instance.reset();
}

} // namespace Morvane3D
