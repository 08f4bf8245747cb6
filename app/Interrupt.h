// Ctrl-C and SIGTERM end a run cleanly: the first one only sets a flag that the frame loop
// turns into a quit request, so the native core still gets its quit call; a second one ends
// the process the usual way. Install from the main thread, before the loop.
#pragma once

namespace app {

void InstallInterruptHandlers();
bool InterruptRequested();

} // namespace app
