// The start scene of the host: the loading-screen canvas, the main camera (the renderer's
// command buffer runs on it until 3D mode moves it to "TPlayerCamera"; it carries the audio
// listener), the 3D client's "Morvane3DHost" (TemplateManager with the seven templates, whose 3D
// root brings the level manager, and LoadBase3DAssets, waiting for the native core's
// Load3DAssets), the log viewer's "Reporter" object, the streaming-assets
// component (it must start before the main component, whose start step lets the native core
// ask for the asset archive), and the host object with the main, boot, exception-handler,
// cursor, input, touch, on-screen keyboard, display and rendering plug-in components (the
// plug-in last, so its late step follows every other update). Main thread, before the first frame.
#pragma once

#include "lang/Ref.h"

#include <string>

namespace host {
class HostMain;
}

namespace app {

class FileProbe;

struct StartScene {
    lang::Ref<host::HostMain> main;
    lang::Ref<FileProbe> probe;
};

struct StartSceneSettings {
    std::u16string gameName = u"morvane-sample";
};

StartScene BuildStartScene(const StartSceneSettings& settings);

} // namespace app
