// The binding-table entries of the input and cursor services (entries 9767-9771): the
// modifier bits, a named axis, the mouse position in the 2D renderer's coordinates, the
// mouse-button edges of the current frame, and the cursor shape. Provide them once, before
// Bindings.Open; a second call finds them provided and does nothing. Main thread.
#pragma once

namespace bindings {

void ProvideInputEntries();

} // namespace bindings
