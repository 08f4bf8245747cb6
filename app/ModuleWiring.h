// Registers the modules of the host at start: the binding runtime for calls by name, the
// binding-table entries that modules above the runtime provide, and the main component's
// hooks into the renderer and sound modules (host/HostModules.h) as far as this build has
// them. Idempotent. Main thread, before the start scene runs.
#pragma once

namespace app {

void RegisterModules();

// Fills the input and display components' slots of host/HostModules.h (the renderer's
// projection parts, back buffer and texture count) and the renderer's frame-rate source
// (the display component's fps). RegisterModules calls it; tests that empty the slots call
// it again.
void ConnectInputAndDisplay();

} // namespace app
