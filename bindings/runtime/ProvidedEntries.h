// Entries whose operation lives in a module built above the binding runtime (the host's own
// classes, the tile classes): that module provides its wrapper's address for the entry's index
// before Open, and the table then holds it in place of the slot's own "not provided" wrapper.
// The providing module declares the entry with the same signature as the entry list (its own
// generated code checks it against the native-core header).
// Threads: provide on the main thread before Open; reads are atomic.
#pragma once

#include <cstdint>

namespace bindings {

using EntryFunction = void (*)();

// ArgumentOutOfRangeException for a core callback's index or one outside the table,
// InvalidOperationException for an index that another module already provided.
void ProvideEntry(int32_t index, EntryFunction address);
// The provided address, or null.
EntryFunction ProvidedEntry(int32_t index) noexcept;

} // namespace bindings
