// The entries of the script extensions: the chat presence facade (1598-1606), the inspector
// and time-of-day extensions (2313-2331), the tweens (2526-2548) and the asset loading
// (2704). Also adds "Morvane.UMorvaneHostBridge" to the host's assembly for calls by name.
#pragma once

namespace bindings {

// Idempotent; before Open.
void ProvideScriptExtensionEntries();

} // namespace bindings
