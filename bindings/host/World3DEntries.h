// The entries of the small 3D classes: RenderSettings3D (1833-1837: point-light overrides and
// the following camera), InternalExtensions3D (1872-1876: its two switches) and the streaming
// front Morvane3D.PartitionSystem (1877-1882).
#pragma once

namespace bindings {

// Idempotent; before Open.
void ProvideWorld3DEntries();

} // namespace bindings
