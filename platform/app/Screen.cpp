/*
 * Changes the screen's size, keeping both sides at 1 or more, and restores the defaults.
 */
#include "platform/app/Screen.h"

#include <algorithm>

namespace platform {

void Screen::SetSize(int32_t width, int32_t height)
{
    s_width = std::max(width, 1);
    s_height = std::max(height, 1);
}

void Screen::SetResolution(int32_t width, int32_t height, bool fullScreen)
{
    // The request keeps the sizes as asked: 0 by 600 is recorded so, while the screen becomes 1 by
    // 600.
    s_requests.push_back({ width, height, fullScreen });
    SetSize(width, height);
    s_fullScreen = fullScreen;
}

void Screen::ResetForTests()
{
    s_width = 1024;
    s_height = 768;
    s_dpi = 96.0f;
    s_fullScreen = false;
    s_orientation = ScreenOrientation::LandscapeLeft;
    s_sleepTimeout = SleepTimeout::SystemSetting;
    s_refreshRate = 60;
    s_resolutions.clear();
    s_requests.clear();
}

} // namespace platform
