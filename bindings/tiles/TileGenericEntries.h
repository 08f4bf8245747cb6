// The binding-table entries of the platform engine's generic families on the 19 component
// types of the tile bindings (Tile, its 17 subclasses, the decal): instantiate (66-83, 132),
// at a pose (191-208, 257), at a pose under a parent (316-333, 382), under a parent
// (441-458, 507), under a parent keeping the world pose or not (566-583, 632), find first
// (695-712, 761), find first inactive or not (820-837, 886), get component of a component's
// object (6127-6144, 6169), in it or its children (6214-6231, 6256), of a scene object
// (5934-5951, 5976) and add component (6023-6040, 6065). Each family is one template of
// bindings/runtime/ops/ComponentFamilies.h; the entry lines come from WriteGenericEntryLines.py.
// Providing also registers the 19 types for adding by type. Call once, before Bindings.Open; a
// second call finds them provided and does nothing. Main thread.
#pragma once

namespace bindings {

void ProvideTileGenericEntries();

} // namespace bindings
