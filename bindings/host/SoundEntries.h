// The binding-table entries of the two sound classes, TSoundEffect (1574-1584) and
// TSoundPlayer (1585-1597): RegisterSoundEntries provides their wrappers to the binding
// runtime. Call it once on the main thread before Bindings.Open; a second call raises
// InvalidOperationException (the slots are taken). The entries themselves may be called from
// any thread of the native core, but the sound classes belong to the main thread.
#pragma once

namespace bindings {

void RegisterSoundEntries();

} // namespace bindings
