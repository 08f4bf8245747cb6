// The connected displays of the stand-in: each with its active flag, rendering size and
// system size. The main display (always listed first) follows the screen; tests add others.
// Main thread only.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

struct Display {
    bool active = true;
    int32_t renderingWidth = 0;
    int32_t renderingHeight = 0;
    int32_t systemWidth = 0;
    int32_t systemHeight = 0;

    // The main display first, then the added ones.
    static std::vector<Display> displays();
    static void AddDisplay(Display display) { s_more.push_back(display); }
    static void ResetForTests() { s_more.clear(); }

private:
    static inline std::vector<Display> s_more;
};

} // namespace platform
