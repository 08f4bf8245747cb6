#include "app/Screenshot.h"

#include "platform/raster/FrameCapture.h"
#include "platform/scene/GameObject.h"

namespace app {

std::string WriteScreenshot(const std::string& path)
{
    lang::Ref<platform::GameObject> cameraObject = platform::GameObject::Find(u"MainCamera");
    lang::Ref<platform::Camera> camera = cameraObject ? cameraObject->GetComponent<platform::Camera>() : nullptr;
    std::string error;
    if (!platform::raster::FrameCapture::SavePng(camera.get(), path, &error))
        return error.empty() ? "the frame could not be saved" : error;
    return {};
}

} // namespace app
