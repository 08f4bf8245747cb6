/*
 * Builds the display list anew on each call, so the main entry shows the screen's size at that
 * moment.
 */
#include "platform/app/Display.h"

#include "platform/app/Screen.h"

namespace platform {

std::vector<Display> Display::displays()
{
    std::vector<Display> all;
    all.push_back({ true, Screen::width(), Screen::height(), Screen::width(), Screen::height() });
    all.insert(all.end(), s_more.begin(), s_more.end());
    return all;
}

} // namespace platform
