// The template readers of the world-file components a bundle's "GameObject" templates may
// carry (docs/BUNDLES.md lists their fields): the decal projector, the camera-facing
// billboard, the sprite-sheet animation, the frame-rate display, the mesh subdivision and
// cutting components, the mesh snap, the OBJ exporter and the two pointer components. Each is
// also registered as a component type that can be added by its descriptor. Idempotent; a type
// that already has a reader keeps it. Main thread, before templates naming them are loaded.
#pragma once

namespace worldfiles {

void RegisterComponentTemplateReaders();

} // namespace worldfiles
