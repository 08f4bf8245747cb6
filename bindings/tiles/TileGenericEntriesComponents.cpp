// The four component families on the tile types and the decal.
#include "bindings/runtime/MorvaneBindingTable.gen.h"
#include "bindings/runtime/ops/ComponentFamilies.h"
#include "bindings/tiles/TileGenericTypes.h"

namespace bindings::tiles {

// Ties the type list to the table: for get component of a component, 6127 + 18 - 1 + 25 = 6169,
// the decal's entry. A type added to the list alone fails to compile, but two types swapped in it
// still pass, so their order must be kept by hand.
#define MORVANE_FAMILY_ENTRIES(family, tileName, decalName)                                                     \
    static_assert(MORVANE_ENTRY_##decalName == MORVANE_ENTRY_##tileName + TileTypes::size - 1 + kDecalAfterLastTileComponents); \
    ProvideFamily<family, MorvaneFn_##tileName>(MORVANE_ENTRY_##tileName, MORVANE_ENTRY_##decalName, TileTypes {})

void ProvideComponentFamilies()
{
    using namespace bindings::ops;
    MORVANE_FAMILY_ENTRIES(GetComponentOfComponentFamily, EngineComponentMethodGetComponentMorvane3DTilesMorvane3D_Tiles_Tile,
        EngineComponentMethodGetComponentTestNameSpaceTestNameSpace_Decal);
    MORVANE_FAMILY_ENTRIES(GetComponentInChildrenFamily, EngineComponentMethodGetComponentInChildrenMorvane3DTilesMorvane3D_Tiles_Tile,
        EngineComponentMethodGetComponentInChildrenTestNameSpaceTestNameSpace_Decal);
    MORVANE_FAMILY_ENTRIES(GetComponentOfObjectFamily, EngineGameObjectMethodGetComponentMorvane3DTilesMorvane3D_Tiles_Tile,
        EngineGameObjectMethodGetComponentTestNameSpaceTestNameSpace_Decal);
    // Stays the last family here: ProvideTileGenericEntries takes this family's first tile entry
    // as the sign that everything was provided.
    MORVANE_FAMILY_ENTRIES(AddComponentFamily, EngineGameObjectMethodAddComponentMorvane3DTilesMorvane3D_Tiles_Tile,
        EngineGameObjectMethodAddComponentTestNameSpaceTestNameSpace_Decal);
}

} // namespace bindings::tiles
