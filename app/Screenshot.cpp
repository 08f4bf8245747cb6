#include "app/Screenshot.h"

#include "platform/raster/FrameCapture.h"
#include "platform/scene/GameObject.h"
#include "render/MorvaneC2DRenderer.h"

namespace app {

std::string WriteScreenshot(const std::string& path)
{
    // The camera that carries the 2D command buffer: "MainCamera", or "TPlayerCamera" in 3D mode.
    lang::Ref<platform::Camera> camera = render::MorvaneC2DRenderer::cam;
    if (!camera || camera->IsDestroyed()) {
        lang::Ref<platform::GameObject> cameraObject = platform::GameObject::Find(u"MainCamera");
        camera = cameraObject ? cameraObject->GetComponent<platform::Camera>() : nullptr;
    }
    std::string error;
    if (!platform::raster::FrameCapture::SavePng(camera.get(), path, &error))
        return error.empty() ? "the frame could not be saved" : error;
    return {};
}

} // namespace app
