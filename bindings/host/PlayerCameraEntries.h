// The entries of the following camera PlayerCamera (8797-8839): its constructor, the static
// Instance, every property and field as a read and a write, its start and per-frame steps
// (each call adds a run to the engine's own) and its operations; and the engine's generic copy
// (55, 180, 305, 430, 555), find (684, 809) and get-component (6117, 6204) operations for it.
#pragma once

namespace bindings {

// Idempotent; before Open.
void ProvidePlayerCameraEntries();

} // namespace bindings
