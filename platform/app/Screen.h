// The screen of the headless engine: size in pixels, dpi, full-screen flag, orientation,
// sleep timeout (seconds, or SleepTimeout::NeverSleep / SystemSetting), the refresh rate, the
// resolutions the display lists, and the resolution changes asked for (recorded in order; a
// change takes effect at once). Nothing is drawn; the values are what the app sets at start
// (or tests set) and what the platform code reads. ResetForTests restores the defaults
// (1024x768 at 60 Hz, 96 dpi, windowed, landscape left, system sleep setting, no listed
// resolution). Main thread only.
#pragma once

#include "platform/app/ScreenOrientation.h"
#include "platform/app/SleepTimeout.h"
#include "platform/values/Resolution.h"

#include <cstdint>
#include <vector>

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

    // The current size with the display's refresh rate.
    static Resolution currentResolution() { return { s_width, s_height, s_refreshRate }; }
    static void SetRefreshRate(int32_t hertz) { s_refreshRate = hertz; }
    static const std::vector<Resolution>& resolutions() { return s_resolutions; }
    static void SetResolutions(std::vector<Resolution> resolutions) { s_resolutions = std::move(resolutions); }
    // Sets the size (raised to at least 1) and the full-screen flag, and records the request.
    static void SetResolution(int32_t width, int32_t height, bool fullScreen);
    struct ResolutionRequest {
        int32_t width;
        int32_t height;
        bool fullScreen;
    };
    static const std::vector<ResolutionRequest>& ResolutionRequests() { return s_requests; }

    static void ResetForTests();

private:
    static inline int32_t s_width = 1024;
    static inline int32_t s_height = 768;
    static inline float s_dpi = 96.0f;
    static inline bool s_fullScreen = false;
    static inline ScreenOrientation s_orientation = ScreenOrientation::LandscapeLeft;
    static inline int32_t s_sleepTimeout = SleepTimeout::SystemSetting;
    static inline int32_t s_refreshRate = 60;
    static inline std::vector<Resolution> s_resolutions;
    static inline std::vector<ResolutionRequest> s_requests;
};

} // namespace platform
