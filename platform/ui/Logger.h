// The switch of the platform's logger. The stand-in only keeps it: lines are written whatever
// its value, and tests read it back. Main thread only.
#pragma once

namespace platform {

struct Logger {
    static inline bool logEnabled = true;
    static void ResetForTests() { logEnabled = true; }
};

} // namespace platform
