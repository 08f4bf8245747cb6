// The five instantiate families on the tile types and the decal.
#include "bindings/runtime/MorvaneBindingTable.gen.h"
#include "bindings/runtime/ops/ComponentFamilies.h"
#include "bindings/tiles/TileGenericTypes.h"

namespace bindings::tiles {

namespace {

// The family's first tile entry and its decal entry, as the list names them, with the distance
// between them checked against the type list.
#define MORVANE_FAMILY_ENTRIES(family, tileName, decalName)                                                     \
    static_assert(MORVANE_ENTRY_##decalName == MORVANE_ENTRY_##tileName + TileTypes::size - 1 + kDecalAfterLastTileInstantiateAndFind); \
    ProvideFamily<family, MorvaneFn_##tileName>(MORVANE_ENTRY_##tileName, MORVANE_ENTRY_##decalName, TileTypes {})

} // namespace

// Each family is given as a pair of entry names of one overload, first the tile's and then the
// decal's. The tile's name supplies both the starting index and the C function type; the decal's
// supplies only an index.
void ProvideInstantiateFamilies()
{
    using namespace bindings::ops;
    // Tile sits at 66, so the 18 tile types fill 66 to 83 and the decal's entry must be 83 + 49 =
    // 132.
    MORVANE_FAMILY_ENTRIES(InstantiateFamily,
        EngineObjectMethodInstantiate_originalMorvane3DTilesMorvane3D_Tiles_Tile_Morvane3DTilesMorvane3D_Tiles_Tile,
        EngineObjectMethodInstantiate_originalTestNameSpaceTestNameSpace_Decal_TestNameSpaceTestNameSpace_Decal);
    // Both names must be of the same overload: with the plain family's decal entry, 132, the check
    // would fail, since 191 + 17 + 49 gives 257.
    MORVANE_FAMILY_ENTRIES(InstantiateAtPoseFamily,
        EngineObjectMethodInstantiate_original_position_rotationMorvane3DTilesMorvane3D_Tiles_Tile_EngineEngine_Vector3_EngineEngine_Quaternion_Morvane3DTilesMorvane3D_Tiles_Tile,
        EngineObjectMethodInstantiate_original_position_rotationTestNameSpaceTestNameSpace_Decal_EngineEngine_Vector3_EngineEngine_Quaternion_TestNameSpaceTestNameSpace_Decal);
    MORVANE_FAMILY_ENTRIES(InstantiateAtPoseUnderParentFamily,
        EngineObjectMethodInstantiate_original_position_rotation_parentMorvane3DTilesMorvane3D_Tiles_Tile_EngineEngine_Vector3_EngineEngine_Quaternion_EngineEngine_Transform_Morvane3DTilesMorvane3D_Tiles_Tile,
        EngineObjectMethodInstantiate_original_position_rotation_parentTestNameSpaceTestNameSpace_Decal_EngineEngine_Vector3_EngineEngine_Quaternion_EngineEngine_Transform_TestNameSpaceTestNameSpace_Decal);
    // Takes a parent but no pose; the next family adds the Boolean that says whether the world
    // pose stays, and so has another function type.
    MORVANE_FAMILY_ENTRIES(InstantiateUnderParentFamily,
        EngineObjectMethodInstantiate_original_parentMorvane3DTilesMorvane3D_Tiles_Tile_EngineEngine_Transform_Morvane3DTilesMorvane3D_Tiles_Tile,
        EngineObjectMethodInstantiate_original_parentTestNameSpaceTestNameSpace_Decal_EngineEngine_Transform_TestNameSpaceTestNameSpace_Decal);
    MORVANE_FAMILY_ENTRIES(InstantiateUnderParentKeepingPoseFamily,
        EngineObjectMethodInstantiate_original_parent_worldPositionStaysMorvane3DTilesMorvane3D_Tiles_Tile_EngineEngine_Transform_SystemSystem_Boolean_Morvane3DTilesMorvane3D_Tiles_Tile,
        EngineObjectMethodInstantiate_original_parent_worldPositionStaysTestNameSpaceTestNameSpace_Decal_EngineEngine_Transform_SystemSystem_Boolean_TestNameSpaceTestNameSpace_Decal);
}

} // namespace bindings::tiles
