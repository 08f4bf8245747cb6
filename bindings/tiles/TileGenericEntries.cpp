/*
 * Registers the tile types and the decal for adding by type, then has three family providers fill
 * their binding-table entries, the add-component family last.
 */
#include "bindings/tiles/TileGenericEntries.h"

#include "bindings/runtime/MorvaneBindingTable.gen.h"
#include "bindings/tiles/TileGenericTypes.h"
#include "platform/scene/ComponentTypes.h"

namespace bindings {

namespace {

template <class... T>
void RegisterForAddingByType(tiles::TypeList<T...>)
{
    (platform::ComponentTypes::Register<T>(), ...);
}

} // namespace

void ProvideTileGenericEntries()
{
    // This entry belongs to the last family provided, so finding it filled means the earlier
    // families are in place too.
    if (ProvidedEntry(MORVANE_ENTRY_EngineGameObjectMethodAddComponentMorvane3DTilesMorvane3D_Tiles_Tile) != nullptr)
        return;
    RegisterForAddingByType(tiles::TileTypes {});
    platform::ComponentTypes::Register<worldfiles::Decal>();
    tiles::ProvideInstantiateFamilies();
    tiles::ProvideFindFamilies();
    tiles::ProvideComponentFamilies();
}

} // namespace bindings
