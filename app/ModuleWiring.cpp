#include "app/ModuleWiring.h"

#include "bindings/host/AssetBundleEntries.h"
#include "bindings/host/DeviceEntries.h"
#include "bindings/host/EventEntries.h"
#include "bindings/host/HostBridgeEntries.h"
#include "bindings/host/InputEntries.h"
#include "bindings/host/NetEntries.h"
#include "bindings/host/PlayerCameraEntries.h"
#include "bindings/host/RendererEntries.h"
#include "bindings/host/ScriptExtensionEntries.h"
#include "bindings/host/SoundEntries.h"
#include "bindings/host/WebEntries.h"
#include "bindings/host/Bridge3DEntries.h"
#include "bindings/host/World3DEntries.h"
#include "bindings/runtime/Registration.h"
#include "bindings/runtime/editor/TypeManagement.h"
#include "bindings/tiles/TileClassEntries.h"
#include "bindings/tiles/TileGenericEntries.h"
#include "host/HostAssembly.h"
#include "host/HostMain.h"
#include "host/HostModules.h"
#include "host/HostRender.h"
#include "host/LoadFromAssembly.h"
#include "host/SecureIds.h"
#include "platform/raster/CommandExecutor.h"
#include "render/HostServices.h"
#include "render/Morvane2DOptimisedRenderingOption.h"
#include "render/MorvaneC2DRenderer.h"
#include "render/Texture2DWrapper.h"
#include "sound/TSoundEffect.h"
#include "world/camera/AvatarTemplateReaders.h"
#include "world/combine/uteTagObject.h"
#include "world/tiles/TileKinds.h"
#include "worldfiles/BundleMeshAssets.h"

namespace app {

void ConnectInputAndDisplay()
{
    using render::MorvaneC2DRenderer;
    host::HostModules::RendererProjection = { &MorvaneC2DRenderer::projMatrix, &MorvaneC2DRenderer::projMatrixPosition,
        &MorvaneC2DRenderer::projMatrixScale };
    host::HostModules::BackBuffer = [] { return MorvaneC2DRenderer::backBuffer; };
    host::HostModules::SetBackBuffer = [](lang::Ref<platform::RenderTexture> texture) { MorvaneC2DRenderer::backBuffer = std::move(texture); };
    host::HostModules::TextureWrapperCount = [] { return static_cast<int32_t>(render::Texture2DWrapper::dicTextures.size()); };
    render::HostServices::fps = [] { return host::HostRender::Instance ? host::HostRender::Instance->fps : 0.0f; };
}

void RegisterModules()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    bindings::RegisterAssembly();
    // The generator's configuration model reaches the editor-only generator by name.
    bindings::editor::TypeManagement::SetInvoker(&host::LoadFromAssembly::InvokeStaticMethod);
    bindings::ProvideHostBridgeEntries();
    bindings::ProvideInputEntries();
    bindings::ProvideDeviceEntries();
    bindings::ProvideEventEntries();
    bindings::ProvideNetEntries();
    bindings::ProvideScriptExtensionEntries();
    bindings::ProvideWorld3DEntries();
    bindings::ProvidePlayerCameraEntries();
    bindings::ProvideBridge3DEntries();
    world::RegisterAvatarTemplateReaders();
    // The host's own assembly for calls by name ("Assemblies-Morvane": HostEvents, and the
    // types later modules add through HostAssembly::AddTypes).
    host::HostAssembly::Register();
    bindings::RegisterRendererEntries();
    bindings::RegisterSoundEntries();
    bindings::ProvideWebEntries();
    bindings::ProvideAssetBundleEntries();
    bindings::ProvideTileClassEntries();
    bindings::ProvideTileGenericEntries();
    host::SecureIds::RegisterAssembly();
    // Tile templates of the bundles name the tile classes, the city objects they bind to and
    // the world-file components; their mesh filters name ".mesh" assets.
    Morvane3D::Tiles::RegisterTileClasses();
    worldfiles::RegisterBundleMeshAssets();
    world::RegisterCombineTemplateReaders();
    // Draws run into real pixels, so screenshots and back-buffer copies hold the frame.
    platform::raster::CommandExecutor::Install();

    host::HostModules::RenderingOptionInit = &render::Morvane2DOptimisedRenderingOption::Init;
    host::HostModules::RendererInit = &render::MorvaneC2DRenderer::Init;
    host::HostModules::RendererDebugWebGl = [] { return render::MorvaneC2DRenderer::debugwebgl; };
    host::HostModules::CheckSounds = &sound::TSoundEffect::CheckSounds;
    // The rendering plug-in's late step is its own scene component (see StartScene).
    render::HostServices::isRunning = &host::HostMain::IsRunning;
    render::HostServices::debugFrame = &host::HostMain::DebugFrame;
    ConnectInputAndDisplay();
}

} // namespace app
