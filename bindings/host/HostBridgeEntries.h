// The binding-table entries of the host bridge and the main component's focus and pause
// reads (entries 9772-9789): the native core's hold on the host runtime itself. Provide them
// once, before Bindings.Open; a second call finds them provided and does nothing.
// Main thread.
#pragma once

namespace bindings {

void ProvideHostBridgeEntries();

} // namespace bindings
