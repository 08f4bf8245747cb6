// The screen of the headless engine: size in pixels, dpi, full-screen flag, orientation
// and sleep timeout (seconds, or SleepTimeout::NeverSleep / SystemSetting). Nothing is
// drawn; the values are what the app sets at start (or tests set) and what the platform
// code reads. ResetForTests restores the defaults (1024x768, 96 dpi, windowed, landscape
// left, system sleep setting). Main thread only.
#pragma once

#include "platform/app/ScreenOrientation.h"
#include "platform/app/SleepTimeout.h"

#include <cstdint>

namespace platform {

class Screen {
public:
    static int32_t width() { return s_width; }
    static int32_t height() { return s_height; }
    // Sizes below 1 are raised to 1.
    static void SetSize(int32_t width, int32_t height);
    static float dpi() { return s_dpi; }
    static void SetDpi(float dpi) { s_dpi = dpi; }
    static bool fullScreen() { return s_fullScreen; }
    static void SetFullScreen(bool fullScreen) { s_fullScreen = fullScreen; }
    static ScreenOrientation orientation() { return s_orientation; }
    static void SetOrientation(ScreenOrientation orientation) { s_orientation = orientation; }
    static int32_t sleepTimeout() { return s_sleepTimeout; }
    static void SetSleepTimeout(int32_t timeout) { s_sleepTimeout = timeout; }

    static void ResetForTests();

private:
    static inline int32_t s_width = 1024;
    static inline int32_t s_height = 768;
    static inline float s_dpi = 96.0f;
    static inline bool s_fullScreen = false;
    static inline ScreenOrientation s_orientation = ScreenOrientation::LandscapeLeft;
    static inline int32_t s_sleepTimeout = SleepTimeout::SystemSetting;
};

} // namespace platform
