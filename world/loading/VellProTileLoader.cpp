/*
 * Turns map records into scene tiles along two paths that share one template cache. LoadMap stores
 * the registry, has it read the map's records, and lets Build place whole groups at once. During
 * play, LoadATile and UnLoadATile form a cycle: a hidden tile goes to the back of its template's
 * queue and a later load takes it from the front. LoadMap must run first on a loader, since
 * LoadATile dereferences the registry it stored. As the pools are static, a tile hidden by one map
 * can be handed out by another map's loader.
 */
#include "world/loading/VellProTileLoader.h"

#include "baselib/bundles/ResourcesSystem.h"
#include "lang/Cast.h"
#include "lang/Exception.h"
#include "platform/Log.h"
#include "platform/scene/EngineObject.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Instantiate.h"
#include "world/bounding/PathKeys.h"
#include "world/cities/CityObjects.h"
#include "world/registry/ProTilePropertiesManager.h"
#include "world/tiles/Tile.h"
#include "worldfiles/Vell3DEditorCategoriesManager.h"
#include "worldfiles/VellEditorMapName.h"
#include "worldfiles/files/Vell3DMapFileUtils.h"
#include "worldfiles/files/VellFileUtilities.h"

namespace world {

using Morvane3D::CityMapObjectAbstract;
using Morvane3D::Tiles::Tile;
using platform::GameObject;
using platform::Quaternion;
using platform::Transform;
using platform::Vector3;
using worldfiles::Vell3DEditorCategoriesManager;
using worldfiles::VellFileUtilities;

namespace {

lang::Ref<GameObject> StaticChild(const lang::Ref<GameObject>& root, const char16_t* name)
{
    auto child = GameObject::Create(name);
    child->SetStatic(true);
    child->transform()->SetParent(root->transform(), false);
    return child;
}

void DestroyDummy(Tile& tile)
{
    // Does nothing for a tile that has no dummy or whose dummy is already destroyed.
    if (platform::IsAlive(tile.dummyEditorSceneObject))
        platform::EngineObject::Destroy(tile.dummyEditorSceneObject);
}

} // namespace

const lang::TypeInfo& VellProTileLoader::StaticType()
{
    static const lang::TypeInfo& t = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "", .name = "VellProTileLoader",
        .baseType = &platform::ScriptComponent::StaticType() });
    return t;
}

std::u16string VellProTileLoader::KeyOf(const std::optional<std::u16string>& path)
{
    // A missing path is treated as an empty one rather than raising.
    return VellFileUtilities::GetAssetPathFromResources(path.value_or(u""), true);
}

const std::u16string& VellProTileLoader::KeyOf(PartitionRecord& record)
{
    // The key is worked out again only when the record's path no longer matches the one it was
    // made from; a record without a path is worked out on every call. The returned reference
    // points into the record, so it lasts no longer than the record does.
    if (!record.path || !record.poolKeyPath || !SamePath(*record.poolKeyPath, *record.path)) {
        record.poolKey = KeyOf(record.path);
        record.poolKeyPath = record.path;
    }
    return record.poolKey;
}

const lang::Ref<Transform>& VellProTileLoader::QueuesTransform()
{
    // Made on first use and made again if the old object was destroyed. It gets no parent here, so
    // pooled tiles sit outside every map root.
    if (!platform::IsAlive(queuesTransform)) {
        auto go = GameObject::Create(u"queuesTransform");
        go->SetStatic(true);
        queuesTransform = go->transform();
    }
    return queuesTransform;
}

lang::Ref<GameObject> VellProTileLoader::Template(const std::u16string& key)
{
    // A cached template that has been destroyed counts as absent and is loaded again.
    if (auto it = templates.find(key); it != templates.end() && platform::IsAlive(it->second))
        return it->second;
    auto loaded = std::dynamic_pointer_cast<GameObject>(baselib::ResourcesSystem::Load(key, GameObject::StaticType()));
    // Failures are not cached, so the next call for the key tries the load again. A resource that
    // is not a GameObject ends here too, because the cast gives null.
    if (!platform::IsAlive(loaded))
        return nullptr;
    templates[key] = loaded;
    return loaded;
}

size_t VellProTileLoader::PoolSize(const std::u16string& key)
{
    // Uses find, since operator[] would add an empty pool for each key asked about.
    const auto it = queuesTemplates.find(key);
    if (it == queuesTemplates.end())
        return 0;
    size_t n = 0;
    for (const auto& t : it->second)
        n += platform::IsAlive(t) ? 1 : 0;
    return n;
}

// Only references are dropped; scene objects are not destroyed here.
void VellProTileLoader::ResetForTests()
{
    templates.clear();
    queuesTemplates.clear();
    queuesTransform.reset();
    counters = {};
}

lang::Ref<GameObject> VellProTileLoader::LoadMap(const worldfiles::VellEditorMapName& map, const lang::Ref<ProTilePropertiesManager>& registry,
    bool asyncLoad, bool loadSceneTiles, bool loadTileInstancesAsync_, bool preLoadAPartOfTileInstances)
{
    if (loadTileInstancesAsync_ || preLoadAPartOfTileInstances)
        lang::Throw<lang::ArgumentException>(u"Loading tile instances over time and pre-loading a part of them are not offered.");
    proTilePropertiesManager = registry;
    // Has to precede the build, which asks the registry for the parameters of every object it
    // places, by tile number.
    lang::deref(registry).PreLoadMap(map);
    auto root = asyncLoad ? LoadMapForAsyncLoad(map, loadSceneTiles) : LoadFullMap(map, loadSceneTiles);
    root->SetName(map.name.value_or(u""));
    return root;
}

lang::Ref<GameObject> VellProTileLoader::LoadMapForAsyncLoad(const worldfiles::VellEditorMapName& map, bool loadSceneTiles)
{
    return Build(map, loadSceneTiles, false);
}

lang::Ref<GameObject> VellProTileLoader::LoadFullMap(const worldfiles::VellEditorMapName& map, bool loadSceneTiles)
{
    return Build(map, loadSceneTiles, true);
}

// Places the map's groups for both load modes; full decides the names of the two child nodes,
// whether streamed categories are skipped, and how a missing template is handled. Objects placed
// here do not raise the root's numberOfObjectsInScene, which LoadATile and UnLoadATile alone
// change in this loader.
lang::Ref<GameObject> VellProTileLoader::Build(const worldfiles::VellEditorMapName& map, bool loadSceneTiles, bool full)
{
    if (!full)
        Vell3DEditorCategoriesManager::UnLoad();
    auto root = GameObject::Create(u"GameObject");
    const auto first = StaticChild(root, full ? u"STATIC" : u"simpleTilesTransform");
    const auto second = StaticChild(root, full ? u"DYNAMIC" : u"otherTilesTransform");
    if (!full)
        QueuesTransform();
    objectGroups = worldfiles::VellEditorObjectGroup::LoadVellEditorObjectGroups(worldfiles::Vell3DMapFileUtils::GetMapMainJSON(map));
    for (const auto& group : objectGroups) {
        const auto category = Vell3DEditorCategoriesManager::GetCategoryByCategoryName(group.categoryName.value_or(u""));
        const bool sceneCategory = category && category->sceneCategory;
        // Skipped before Template is called, so the templates of these groups are not loaded until
        // a tile of theirs is streamed in.
        if (!full && category && category->loadRessourcesASync)
            continue;
        const std::u16string key = KeyOf(group.path);
        lang::Ref<GameObject> original = Template(key);
        if (!full && !original) {
            platform::Debug::LogError(u"tile at=" + key + u" does not exists :(");
            continue;
        }
        // Placed after Template on purpose of order: the group's objects are left to streaming,
        // but its template is already in the cache, and a missing one has already been logged.
        // Moving this test up would lose both.
        if (!full && category && category->loadASync)
            continue;
        if (sceneCategory && !loadSceneTiles)
            continue;
        // Only the exact text "1" selects the first node; any other value goes to the second.
        const bool isStatic = group.staticInfo == u"1";
        const auto parent = (isStatic ? first : second)->transform();
        for (const auto& object : group.objects) {
            // A missing template of the full load fails here, as instantiating nothing does.
            const Vector3 angles = object.rotationEuler + (original ? original->transform()->localEulerAngles() : Vector3 {});
            auto instance = platform::Instantiate(original, object.position, Quaternion::Euler(angles));
            instance->transform()->SetLocalScale(object.scale);
            instance->SetName(group.path.value_or(u""));
            instance->transform()->SetParent(parent, true);
            lang::deref(proTilePropertiesManager).LoadTileParameters(object.tileNumber, instance, original, false);
        }
    }
    return root;
}

// Tries the pool first and falls back to a new instance; both branches end with the record's own
// position, rotation and scale. The tile is returned, not stored in the record, so the caller has
// to keep it there for UnLoadATile to find.
VellProTileLoader::TileRef VellProTileLoader::LoadATile(PartitionRecord& record, CityMapObjectAbstract& root)
{
    const std::u16string& key = KeyOf(record);
    auto& registry = lang::deref(proTilePropertiesManager);
    TileRef tile;
    auto& queue = queuesTemplates[key];
    // Takes from the front until a living tile turns up. With a destroyed tile, then A, then B in
    // the queue, the first is dropped, A is used and B stays.
    while (!queue.empty() && !tile) {
        tile = queue.front();
        queue.pop_front();
        if (!platform::IsAlive(tile) || !tile->gameObject())
            tile = nullptr; // destroyed while pooled: dropped
    }
    if (tile) {
        const auto go = tile->gameObject();
        const auto t = go->transform();
        // The pose and parameters are set while the tile is still hidden, so it is never active at
        // the place of its previous record.
        t->SetPosition(record.position);
        t->SetRotation(Quaternion::Euler(record.rotationEuler));
        t->SetLocalScale(record.scale);
        try {
            registry.LoadTileParameters(record.tileNumber, go, nullptr, false);
        } catch (...) {
            // Back to the front of its pool, hidden as it was.
            queuesTemplates[key].push_front(tile);
            // The tile is still inactive at this point and neither counter nor live count has
            // changed, so the caller sees the same state as before the call.
            throw;
        }
        go->SetActive(true);
        ++counters.poolLoads;
    } else {
        const auto original = Template(key);
        if (!original) {
            platform::Debug::LogError(u"tile at=" + key + u" does not exists :(");
            ++counters.missing;
            return nullptr;
        }
        // The summed angles hold only until the parameters are loaded; the rotation is then set
        // from the record alone. With 90 degrees in the record and 10 in the template, the
        // instance starts at 100 and ends at 90, as a pooled tile would. Build, by contrast, keeps
        // the sum.
        const Vector3 angles = record.rotationEuler + original->transform()->localEulerAngles();
        auto instance = platform::Instantiate(original, record.position, Quaternion::Euler(angles));
        instance->SetName(key);
        try {
            registry.LoadTileParameters(record.tileNumber, instance, original, false);
        } catch (...) {
            platform::EngineObject::DestroyImmediate(instance);
            throw;
        }
        tile = instance->GetComponent<Tile>();
        if (!tile) {
            // Nothing is left behind for the next try.
            platform::Debug::LogError(u"tile at=" + key + u" has no Tile component; its instance is destroyed");
            platform::EngineObject::DestroyImmediate(instance);
            ++counters.missing;
            return nullptr;
        }
        const auto t = instance->transform();
        t->SetPosition(record.position);
        t->SetRotation(Quaternion::Euler(record.rotationEuler));
        t->SetLocalScale(record.scale);
        DestroyDummy(*tile);
        ++counters.newLoads;
    }
    // The split here goes by tile type: TILE under the simple node, all other types under the
    // other one. Build splits by the group's staticInfo instead.
    const auto& parent = tile->tileType == worldfiles::TileType::TILE ? root.simpleTilesTransform : root.otherTilesTransform;
    tile->gameObject()->transform()->SetParent(parent, true);
    ++root.numberOfObjectsInScene;
    return tile;
}

// The caller must clear record.tile afterwards: a second call with the same living tile would
// queue it twice and lower the live count twice.
VellProTileLoader::TileRef VellProTileLoader::UnLoadATile(PartitionRecord& record, CityMapObjectAbstract& root)
{
    auto tile = std::dynamic_pointer_cast<Tile>(record.tile);
    if (!platform::IsAlive(tile) || !tile->gameObject())
        return nullptr;
    // The next user of this tile may be a different record with the same key, so the state left by
    // batching is undone before it enters the pool.
    if (platform::IsAlive(tile->visualTile))
        tile->visualTile->SetActive(true);
    tile->isBatchedForPhysic = false;
    tile->isBatchedForGraphics = false;
    --root.numberOfObjectsInScene;
    const auto go = tile->gameObject();
    go->SetActive(false);
    // The record's path must still be the one the tile was loaded with, because the key chooses
    // the pool; a changed path would file the tile under another template.
    queuesTemplates[KeyOf(record)].push_back(tile);
    go->transform()->SetParent(QueuesTransform(), true);
    ++counters.unloads;
    return tile;
}

// Releases this loader's registry only. The static templates and pools stay, as other maps'
// loaders use them too.
void VellProTileLoader::EndDestroy()
{
    ScriptComponent::EndDestroy();
    proTilePropertiesManager.reset();
}

} // namespace world
