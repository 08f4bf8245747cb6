/*
 * Provides the entries of the tile classes in one call, taking an already provided decal
 * constructor as the sign that an earlier call ran.
 */
#include "bindings/tiles/TileClassEntries.h"

#include "bindings/runtime/MorvaneBindingTable.gen.h"
#include "bindings/runtime/ProvidedEntries.h"
#include "bindings/tiles/TileClassEntryParts.h"

namespace bindings {

void ProvideTileClassEntries()
{
    if (ProvidedEntry(MORVANE_ENTRY_TestNameSpaceDecalConstructor) != nullptr)
        return;
    tiles::ProvideDecalEntries();
    tiles::ProvideTileRecordEntries();
    tiles::ProvideTileComponentEntries();
    tiles::ProvideTileSubclassEntries();
}

} // namespace bindings
