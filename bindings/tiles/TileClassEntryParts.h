// The families of the tile class entries, each provided by its own file; ProvideTileClassEntries
// (TileClassEntries.h) calls them all. Main thread, before Open.
#pragma once

namespace bindings::tiles {

void ProvideDecalEntries();
void ProvideTileRecordEntries();
void ProvideTileComponentEntries();
void ProvideTileSubclassEntries();

} // namespace bindings::tiles
