#include "app/StartScene.h"

#include "app/FileProbe.h"
#include "host/AssetsTool.h"
#include "host/BootScript.h"
#include "host/HostCursors.h"
#include "host/HostExceptionHandler.h"
#include "host/HostInputs.h"
#include "host/HostMain.h"
#include "host/HostRender.h"
#include "host/MultiTouch.h"
#include "host/VirtualKeyboard.h"
#include "host/StreamingAssetsToMorvane.h"
#include "render/HostServices.h"
#include "render/RenderingPlugin.h"
#include "platform/audio/AudioListener.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/LogViewer.h"
#include "world/bridge/Morvane3DBridge.h"

namespace app {

StartScene BuildStartScene(const StartSceneSettings& settings)
{
    lang::Ref<platform::GameObject> canvas = platform::GameObject::Create(u"CanvasLoadingScreen");
    lang::Ref<platform::GameObject> image = platform::GameObject::Create(u"LoadingImage");
    image->transform()->SetParent(canvas->transform());

    // The 2D renderer draws through the command buffer of this camera.
    lang::Ref<platform::GameObject> mainCamera = platform::GameObject::Create(u"MainCamera");
    mainCamera->AddComponent<platform::Camera>();
    mainCamera->AddComponent<platform::AudioListener>();
    // The 3D client's templates and base-asset loader, waiting for the native core's Load3DAssets.
    world::CreateMorvane3DHostObject();
    platform::GameObject::Create(u"Reporter")->AddComponent<platform::LogViewer>();
    platform::GameObject::Create(u"StreamingAssets")->AddComponent<host::StreamingAssetsToMorvane>();

    lang::Ref<platform::GameObject> hostObject = platform::GameObject::Create(u"HostMain");
    hostObject->AddComponent<host::BootScript>();
    hostObject->AddComponent<host::HostExceptionHandler>();
    hostObject->AddComponent<host::HostCursors>();
    hostObject->AddComponent<host::AssetsTool>();
    lang::Ref<host::HostMain> main = hostObject->AddComponent<host::HostMain>();
    main->gameForIosAndAndroid = settings.gameName;
    render::HostServices::memoryObjectDebug = main->memoryObjectDebug;
    // Input and display: mouse and keys, touches, the on-screen keyboard, the screen.
    hostObject->AddComponent<host::HostInputs>();
    hostObject->AddComponent<host::MultiTouch>();
    hostObject->AddComponent<host::VirtualKeyboard>();
    hostObject->AddComponent<host::HostRender>();
    // The rendering plug-in's late step runs after every other update of the frame.
    hostObject->AddComponent<render::RenderingPlugin>()->UseDefaultMaterials();
    return { main, hostObject->AddComponent<FileProbe>() };
}

} // namespace app
