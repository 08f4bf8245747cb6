/*
 * Builds a city map's root object in two steps. BuildRoot puts fresh helper components on this
 * object and has the loader make the root; FinishRoot then passes spawn tiles to the root, links
 * its child transforms and removes the tiles' dummy objects. Both work through
 * playModeProTileParameters, so FinishRoot must follow BuildRoot and come before Dispose, which
 * drops that manager.
 */
#include "world/loading/BuildTilesToMap.h"

#include "platform/scene/EngineObject.h"
#include "world/registry/ProTilePropertiesManager.h"
#include "world/streaming/PartitionLoop.h"
#include "world/tiles/Tile.h"

namespace world {

using Morvane3D::CityMapObjectAbstract;
using platform::GameObject;

namespace {

template <class T>
void DestroyIfPresent(lang::Ref<T>& component)
{
    // Destroyed at once because Prepare adds a component of the same type straight afterwards;
    // with a deferred Destroy the old and the new would share the object until the frame ends.
    if (platform::IsAlive(component))
        platform::EngineObject::DestroyImmediate(component);
    component.reset();
}

lang::Ref<platform::Transform> ChildNamed(const GameObject& root, std::u16string_view name)
{
    const auto t = root.transform();
    // Looks at direct children only and takes the first match. Without one the result is null, and
    // FinishRoot stores that null in the root.
    for (int32_t i = 0; i < t->childCount(); ++i) {
        auto child = t->GetChild(i);
        if (auto go = child->gameObject(); go && go->GetName() == name)
            return child;
    }
    return nullptr;
}

} // namespace

const lang::TypeInfo& BuildTilesToMap::StaticType()
{
    static const lang::TypeInfo& t = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "", .name = "BuildTilesToMap",
        .baseType = &platform::ScriptComponent::StaticType() });
    return t;
}

void BuildTilesToMap::Prepare()
{
    // Clears the helpers of an earlier build first, so repeated builds do not pile up components.
    Dispose();
    auto& go = lang::deref(gameObject());
    vellProTileLoader = go.AddComponent<VellProTileLoader>();
    playModeProTileParameters = go.AddComponent<ProTilePropertiesManager>();
    partitionLoop = go.AddComponent<Morvane3D::PartitionLoop>();
    playModeProTileParameters->Reset();
    // Replaced here, not in Dispose, so the partition data of a build outlives its helper
    // components until the next Prepare or EndDestroy.
    partitionSystem = lang::MakeRef<PartitionSystem>();
}

lang::Ref<GameObject> BuildTilesToMap::BuildRoot(const worldfiles::VellEditorMapName& map, bool asyncLoad, bool loadSceneTiles)
{
    Prepare();
    partitionSystem->Load(map);
    return vellProTileLoader->LoadMap(map, playModeProTileParameters, asyncLoad, loadSceneTiles, false, false);
}

void BuildTilesToMap::FinishRoot(CityMapObjectAbstract& root, bool buildTemplate)
{
    RegisterLoadedTiles(root, false);
    const auto& rootObject = lang::deref(root.gameObject());
    root.simpleTilesTransform = ChildNamed(rootObject, u"simpleTilesTransform");
    root.otherTilesTransform = ChildNamed(rootObject, u"otherTilesTransform");
    auto batched = GameObject::Create(u"batchedPhysics");
    batched->SetStatic(true);
    batched->transform()->SetParent(rootObject.transform(), false);
    root.batchedPhysicTransform = batched->transform();
    Build(root, buildTemplate, false);
}

void BuildTilesToMap::RegisterLoadedTiles(CityMapObjectAbstract& root, bool /*batched*/)
{
    const auto tiles = lang::deref(playModeProTileParameters).GetTilesList();
    // Only the two spawn types are reported to the root; empty entries and other tiles are passed
    // over.
    for (const auto& tile : tiles)
        if (tile && (tile->tileType == worldfiles::TileType::TILESPAWN || tile->tileType == worldfiles::TileType::TILETESTSPAWN))
            root.OnLoadATile(tile);
}

void BuildTilesToMap::Build(CityMapObjectAbstract& /*root*/, bool /*buildTemplate*/, bool batch)
{
    // Refused before any object is touched. FinishRoot passes false and so does not come here.
    if (batch)
        lang::Throw<lang::ArgumentException>(u"The static batch of a built map is not offered.");
    for (const auto& tile : lang::deref(playModeProTileParameters).GetTilesList())
        if (tile && platform::IsAlive(tile->dummyEditorSceneObject))
            platform::EngineObject::Destroy(tile->dummyEditorSceneObject);
}

void BuildTilesToMap::Dispose()
{
    DestroyIfPresent(vellProTileLoader);
    DestroyIfPresent(playModeProTileParameters);
    DestroyIfPresent(partitionLoop);
}

void BuildTilesToMap::EndDestroy()
{
    // After the base class has finished, only references are dropped; destroying the helper
    // components is left to Dispose, which is not called here.
    ScriptComponent::EndDestroy();
    vellProTileLoader.reset();
    playModeProTileParameters.reset();
    partitionSystem.reset();
    partitionLoop.reset();
}

} // namespace world
