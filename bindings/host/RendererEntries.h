// The binding-table entries of the 2D renderer (9732 to 9766): texture wrappers, the current
// mesh, draw state and frame recording, the done notice, the frame rate, screenshots and the
// quad flag. RegisterRendererEntries provides them to the table; call it on the main thread
// before Bindings::Open. Entries 9738, 9746 and 9759 may then be called from the native
// render thread; the others on the main thread.
#pragma once

namespace bindings {

void RegisterRendererEntries();

} // namespace bindings
