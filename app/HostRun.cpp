#include "app/HostRun.h"

#include "app/DataFolders.h"
#include "app/FrameLoop.h"
#include "app/Interrupt.h"
#include "app/NativeCoreDriver.h"
#include "lang/Exception.h"
#include "lang/TextCodec.h"
#include "platform/app/Application.h"
#include "platform/loop/Engine.h"
#include "platform/loop/Time.h"
#include "platform/native/NativeLibrary.h"
#include "platform/scene/GameObject.h"

#include <cstdio>
#include <ostream>

namespace app {

namespace {

constexpr const char* kProgram = "morvane-host";

// The start scene: for now one scene object with the component that drives the native core.
lang::Ref<NativeCoreDriver> BuildStartScene()
{
    lang::Ref<platform::GameObject> host = platform::GameObject::Create(u"HostMain");
    return host->AddComponent<NativeCoreDriver>();
}

std::string FormatMs(double ms)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", ms);
    return text;
}

} // namespace

int HostRun::Run(std::ostream& out, std::ostream& err)
{
    try {
        DataFoldersResult folders = PrepareDataFolders(m_options.dataDir);
        if (!folders.folders) {
            err << kProgram << ": " << folders.error << "\n";
            return 1;
        }
        platform::Application::SetStreamingAssetsPath(lang::text::DecodeUtf8Lossy(folders.folders->streamingAssets));
        platform::Application::SetPersistentDataPath(lang::text::DecodeUtf8Lossy(folders.folders->persistentData));
        platform::Application::SetTargetFrameRate(m_options.fps > 0 ? m_options.fps : -1);
        if (!m_options.coreDir.empty())
            platform::NativeLibrary::SetSearchFolder(m_options.coreDir);

        platform::Time::UseSystemClock();
        lang::Ref<NativeCoreDriver> driver = BuildStartScene();
        InstallInterruptHandlers();
        const FrameLoopReport report = RunFrameLoop(m_options.frames);
        platform::Engine::Shutdown();

        out << kProgram << ": ran " << report.frames << " frames in " << FormatMs(report.seconds) << " s, "
            << (report.frames > 0 ? FormatMs(report.seconds * 1000.0 / report.frames) : std::string("0.000"))
            << " ms per frame on average (" << driver->FixedUpdates() << " fixed steps)\n";
        if (driver->Failure()) {
            err << kProgram << ": " << *driver->Failure() << "\n";
            return 1;
        }
        return 0;
    } catch (...) {
        std::string reason = "unknown failure";
        try {
            reason = lang::text::EncodeUtf8(lang::CurrentExceptionObject()->ToString());
        } catch (...) {
        }
        err << kProgram << ": the run failed: " << reason << "\n";
        return 1;
    }
}

} // namespace app
