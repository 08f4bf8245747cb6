// Writes the renderer's last frame as a binary PPM image (P6, 8-bit RGB) of the screen's size:
// the frame's command buffer is run into an off-screen target and its pixels are read back,
// as the renderer's own screenshot does. The headless stand-in keeps no pixels for draws, so
// the image shows the target as the stand-in holds it. Main thread, before the engine shuts down.
#pragma once

#include <string>

namespace app {

// Empty on success, else why the image was not written.
std::string WriteScreenshot(const std::string& path);

} // namespace app
