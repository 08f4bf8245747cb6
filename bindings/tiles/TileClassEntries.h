// The entries of the tile classes: the tile component (8906-8943), its parameter records and
// the tile kind's box and unbox (5200-5213, 6887-6940), the tile subclasses (9206-9284,
// 9448-9459) and the decal (8979-9000). Their checks run in the order of TileEntryWrapper.h.
#pragma once

namespace bindings {

// Idempotent; main thread, before Open.
void ProvideTileClassEntries();

} // namespace bindings
