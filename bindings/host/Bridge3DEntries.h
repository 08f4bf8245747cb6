// The entries of the 3D bridge and the avatars: 5924 and 6013 (get and add PlayerCamera on a
// scene object) and 9822-9846 (UServerPlayer3D, UPlayer3D, UServerNPC3D, UMorvane3DBridge,
// Morvane3DUseFull).
#pragma once

namespace bindings {

// Idempotent; before Open.
void ProvideBridge3DEntries();

} // namespace bindings
