// The template readers of the 3D client's own components that templates carry: the following
// camera and the character animation. Idempotent; main thread, before templates are read.
#pragma once

namespace world {

void RegisterAvatarTemplateReaders();

} // namespace world
