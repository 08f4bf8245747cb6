// Writes the last frame as an RGB PNG: what the camera carrying the 2D command buffer shows
// ("MainCamera", or "TPlayerCamera" in 3D mode; the screen, when it renders there), through
// the stand-in's frame capture. Main thread, after the last frame and before the engine shuts
// down.
#pragma once

#include <string>

namespace app {

// Empty on success, else why the image was not written.
std::string WriteScreenshot(const std::string& path);

} // namespace app
