// The map builder: on the loader's object, it makes the map's tile loader, tile registry and
// streaming loop (components beside it) and chunk grid, builds the map root with its map-root
// component, and registers the spawn tiles with the root. The static batch of a built map is
// not offered (the level loading never asks for it). Main thread only.
#pragma once

#include "lang/Exception.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ScriptComponent.h"
#include "world/bounding/PartitionSystem.h"
#include "world/cities/CityObjects.h"
#include "world/loading/VellProTileLoader.h"

namespace Morvane3D {
class PartitionLoop;
}

namespace world {

class ProTilePropertiesManager;

class BuildTilesToMap : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(BuildTilesToMap)
    MORVANE_DECLARED_FIELDS(BuildTilesToMap, vellProTileLoader, playModeProTileParameters, partitionSystem, partitionLoop)
public:
    BuildTilesToMap() = default;

    lang::Ref<VellProTileLoader> vellProTileLoader;
    lang::Ref<ProTilePropertiesManager> playModeProTileParameters;
    lang::Ref<PartitionSystem> partitionSystem;
    lang::Ref<Morvane3D::PartitionLoop> partitionLoop;

    // Prepare, the map's grid, the root from the tile loader with a T on it, the spawn tiles
    // registered with it, its two tile roots and a new static "batchedPhysics" node, and the
    // registered tiles' editor dummies destroyed. batch must be false (ArgumentException).
    template <class T>
    lang::Ref<T> BuildMap(const worldfiles::VellEditorMapName& map, bool buildTemplate, bool batch, bool asyncLoad, bool loadSceneTiles)
    {
        if (batch)
            lang::Throw<lang::ArgumentException>(u"The static batch of a built map is not offered.");
        auto rootObject = BuildRoot(map, asyncLoad, loadSceneTiles);
        auto root = rootObject->template AddComponent<T>();
        FinishRoot(*root, buildTemplate);
        return root;
    }

    // Fresh tile loader, registry (Reset) and streaming loop, the old ones destroyed; a new grid.
    void Prepare();
    // root.OnLoadATile for every registered spawn and test-spawn tile, in registration order.
    void RegisterLoadedTiles(Morvane3D::CityMapObjectAbstract& root, bool batched);
    // Destroys the registered tiles' editor dummies (buildTemplate is not used).
    void Build(Morvane3D::CityMapObjectAbstract& root, bool buildTemplate, bool batch);
    // Destroys the tile loader, the registry and the streaming loop when present.
    void Dispose();

protected:
    void EndDestroy() override;

private:
    lang::Ref<platform::GameObject> BuildRoot(const worldfiles::VellEditorMapName& map, bool asyncLoad, bool loadSceneTiles);
    void FinishRoot(Morvane3D::CityMapObjectAbstract& root, bool buildTemplate);
};

} // namespace world
