// Trace switches read by the frame steps of the keyboard and mouse component, the 2D renderer
// and the rendering plug-in; either switch turns their trace lines on. Both are off and
// nothing in the system turns them on. Main thread only.
#pragma once

namespace host {

class TLog {
public:
    static inline bool DEBUGALL = false;
    static inline bool DEBUGTHREADS = false;
};

} // namespace host
