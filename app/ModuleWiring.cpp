#include "app/ModuleWiring.h"

#include "bindings/host/EventEntries.h"
#include "bindings/host/HostBridgeEntries.h"
#include "bindings/host/RendererEntries.h"
#include "bindings/host/SoundEntries.h"
#include "bindings/runtime/Registration.h"
#include "host/HostAssembly.h"
#include "host/HostMain.h"
#include "host/HostModules.h"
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
    bindings::ProvideHostBridgeEntries();
    bindings::ProvideEventEntries();
    // The host's own assembly for calls by name ("Assemblies-Morvane": HostEvents, and the
    // types later modules add through HostAssembly::AddTypes).
    host::HostAssembly::Register();
    bindings::RegisterRendererEntries();
    bindings::RegisterSoundEntries();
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
