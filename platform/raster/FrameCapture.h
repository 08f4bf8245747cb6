// Saves what a camera shows: the camera's target texture, or the screen when it has none (or
// no camera is given), as an RGB PNG file (the screen's alpha is not part of the picture).
// Main thread (it reads the camera and the screen target).
#pragma once

#include "platform/render/Camera.h"

#include <string>

namespace platform::raster {

class FrameCapture {
public:
    static lang::Ref<Texture> TargetOf(const Camera* camera);
    static bool SavePng(const Camera* camera, const std::string& path, std::string* error = nullptr);
};

} // namespace platform::raster
