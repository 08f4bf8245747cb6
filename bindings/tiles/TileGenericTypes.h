// The component types of the tile bindings' generic families, in table order: the 18 tile
// types take consecutive entries of a family, the decal stands a family-given distance after
// the last of them. Internal to bindings/tiles. Main thread.
#pragma once

#include "bindings/runtime/Provide.h"
#include "world/tiles/Tile.h"
#include "world/tiles/TileKinds.h"
#include "worldfiles/decal/Decal.h"

#include <cstdint>

namespace bindings::tiles {

template <class... T>
struct TypeList {
    static constexpr int32_t size = sizeof...(T);
};

namespace T3 = Morvane3D::Tiles;
using TileTypes = TypeList<T3::Tile, T3::TileAmbientLight, T3::TileAmbientSound, T3::TileBackGround, T3::TileCamera,
    T3::TileComposite, T3::TileDecal, T3::TileDirectionalLight, T3::TileDoor, T3::TileFlower, T3::TileHouse, T3::TileLight,
    T3::TileParticles, T3::TileSpawn, T3::TileSpotLight, T3::TileTestSpawn, T3::TileTree, T3::TileWarp>;

// How far the decal's entry lies after the last tile type's, in the families of binding part 0
// (instantiate and find) and in the component families.
constexpr int32_t kDecalAfterLastTileInstantiateAndFind = 49;
constexpr int32_t kDecalAfterLastTileComponents = 25;

// Provides the family's entries: the tile types from `first` on, the decal at `decal`; every
// entry of a family has the C function type Fn.
template <template <class> class Family, class Fn, class... T>
void ProvideFamily(int32_t first, int32_t decal, TypeList<T...>)
{
    int32_t index = first;
    (ProvideOperation<&Family<T>::Run, Fn>(index++), ...);
    ProvideOperation<&Family<worldfiles::Decal>::Run, Fn>(decal);
}

void ProvideInstantiateFamilies();
void ProvideFindFamilies();
void ProvideComponentFamilies();

} // namespace bindings::tiles
