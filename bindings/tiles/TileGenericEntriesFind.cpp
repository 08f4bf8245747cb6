// The two find families on the tile types and the decal.
#include "bindings/runtime/MorvaneBindingTable.gen.h"
#include "bindings/runtime/ops/ComponentFamilies.h"
#include "bindings/tiles/TileGenericTypes.h"

namespace bindings::tiles {

// The same check as for the component families, with the distance of binding part 0: for find
// first, 695 + 18 - 1 + 49 = 761, the decal's entry.
#define MORVANE_FAMILY_ENTRIES(family, tileName, decalName)                                                     \
    static_assert(MORVANE_ENTRY_##decalName == MORVANE_ENTRY_##tileName + TileTypes::size - 1 + kDecalAfterLastTileInstantiateAndFind); \
    ProvideFamily<family, MorvaneFn_##tileName>(MORVANE_ENTRY_##tileName, MORVANE_ENTRY_##decalName, TileTypes {})

void ProvideFindFamilies()
{
    using namespace bindings::ops;
    MORVANE_FAMILY_ENTRIES(FindFirstFamily, EngineObjectMethodFindObjectOfTypeMorvane3DTilesMorvane3D_Tiles_Tile,
        EngineObjectMethodFindObjectOfTypeTestNameSpaceTestNameSpace_Decal);
    // A family of its own because its entries take the extra Boolean; the function type comes from
    // the tile's entry name and is applied to the decal's entry too.
    MORVANE_FAMILY_ENTRIES(FindFirstIncludingInactiveFamily,
        EngineObjectMethodFindObjectOfType_includeInactiveSystemSystem_Boolean_Morvane3DTilesMorvane3D_Tiles_Tile,
        EngineObjectMethodFindObjectOfType_includeInactiveSystemSystem_Boolean_TestNameSpaceTestNameSpace_Decal);
}

} // namespace bindings::tiles
