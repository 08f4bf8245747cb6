// The entries of the small 3D classes: RenderSettings3D (1833-1837: point-light overrides and
// the following camera) and InternalExtensions3D (1872-1876: its two switches).
#pragma once

namespace bindings {

// Idempotent; before Open.
void ProvideWorld3DEntries();

} // namespace bindings
