/*
 * Finds the texture that holds a camera's picture and hands it to PngWriter; SavePng goes through
 * TargetOf, so both share the same fallback to the screen.
 */
#include "platform/raster/FrameCapture.h"

#include "platform/raster/PngWriter.h"
#include "platform/render/Graphics.h"

namespace platform::raster {

lang::Ref<Texture> FrameCapture::TargetOf(const Camera* camera)
{
    if (camera && camera->targetTexture())
        return camera->targetTexture();
    return Graphics::ScreenTarget();
}

bool FrameCapture::SavePng(const Camera* camera, const std::string& path, std::string* error)
{
    const lang::Ref<Texture> target = TargetOf(camera);
    return PngWriter::Write(*target, path, PngChannels::Rgb, error);
}

} // namespace platform::raster
