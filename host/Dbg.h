// Trace switch of the 3D level loading and level switch. Off, and nothing in the system turns
// it on. Main thread only.
#pragma once

namespace host {

class Dbg {
public:
    static inline bool DEBUGLEVELLOAD = false;
};

} // namespace host
