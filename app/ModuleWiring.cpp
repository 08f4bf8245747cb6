#include "app/ModuleWiring.h"

#include "bindings/host/AssetBundleEntries.h"
#include "bindings/host/HostBridgeEntries.h"
#include "bindings/host/RendererEntries.h"
#include "bindings/host/SoundEntries.h"
#include "bindings/host/WebEntries.h"
#include "bindings/runtime/Registration.h"
#include "bindings/runtime/editor/TypeManagement.h"
#include "host/HostMain.h"
#include "host/HostModules.h"
#include "host/LoadFromAssembly.h"
#include "host/SecureIds.h"
#include "platform/raster/CommandExecutor.h"
#include "render/HostServices.h"
#include "render/Morvane2DOptimisedRenderingOption.h"
#include "render/MorvaneC2DRenderer.h"
#include "sound/TSoundEffect.h"

namespace app {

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
    bindings::RegisterRendererEntries();
    bindings::RegisterSoundEntries();
    bindings::ProvideWebEntries();
    bindings::ProvideAssetBundleEntries();
    host::SecureIds::RegisterAssembly();
    // Draws run into real pixels, so screenshots and back-buffer copies hold the frame.
    platform::raster::CommandExecutor::Install();

    host::HostModules::RenderingOptionInit = &render::Morvane2DOptimisedRenderingOption::Init;
    host::HostModules::RendererInit = &render::MorvaneC2DRenderer::Init;
    host::HostModules::RendererDebugWebGl = [] { return render::MorvaneC2DRenderer::debugwebgl; };
    host::HostModules::CheckSounds = &sound::TSoundEffect::CheckSounds;
    // The rendering plug-in's late step is its own scene component (see StartScene).
    render::HostServices::isRunning = &host::HostMain::IsRunning;
    render::HostServices::debugFrame = &host::HostMain::DebugFrame;
}

} // namespace app
