// The app's real-time frame loop: steps the engine with the real time since the previous
// frame until the frame count is reached or a quit is requested (an interrupt signal
// counts as one, see Interrupt.h). Frames are paced by the
// application's target frame rate when it is above 0 (the native core may change it while
// running), else by the platform's rate (the app's --fps; the display component sets the
// target to 0), else run as fast as possible. After each frame `afterFrame` (if any) is called
// with the frames run so far. Main thread.
#pragma once

#include <cstdint>
#include <functional>

namespace app {

struct FrameLoopReport {
    int32_t frames = 0;
    double seconds = 0;
};

FrameLoopReport RunFrameLoop(int32_t maxFrames, const std::function<void(int32_t frames, double seconds)>& afterFrame = {});

} // namespace app
