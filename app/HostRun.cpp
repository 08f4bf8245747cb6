/*
 * Carries one run from options to exit status. Folders, paths, frame rates and the core's search
 * folder are set before modules are registered and the scene is built; then the frame loop runs
 * with a callback that watches for failures. The screenshot and the 3D summary are taken while the
 * scene is still alive, the engine is shut down, and the report is printed from counters that the
 * host classes hold in static state. A native failure is judged last, so a failed run still gets
 * its full report.
 */
#include "app/HostRun.h"

#include "app/DataFolders.h"
#include "app/FileProbe.h"
#include "app/FrameLoop.h"
#include "app/Interrupt.h"
#include "app/ModuleWiring.h"
#include "app/Screenshot.h"
#include "app/StartScene.h"
#include "app/Summary3D.h"
#include "host/HostMain.h"
#include "host/StreamingAssetsToMorvane.h"
#include "host/UMorvaneHostBridge.h"
#include "lang/Exception.h"
#include "lang/TextCodec.h"
#include "platform/Log.h"
#include "platform/LogBuffer.h"
#include "platform/app/Application.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/resources/Resources.h"
#include "platform/loop/Engine.h"
#include "platform/loop/Time.h"
#include "platform/math/Random.h"
#include "platform/native/NativeLibrary.h"
#include "platform/scene/GameObject.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <ostream>

namespace app {

namespace {

constexpr const char* kProgram = "morvane-host";
constexpr double kProgressSeconds = 10.0;
constexpr int32_t kRandomSeed = 0;

// Gives three decimals and no unit; callers pass seconds as well as milliseconds and add the unit
// themselves.
std::string FormatMs(double ms)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", ms);
    return text;
}

// Names the library for an error message. Asking for the core can itself raise, for example when
// it could not be loaded, and the plain file name then takes the place of the path.
std::string CoreLibrary()
{
    try {
        return platform::NativeLibrary::Core().FilePath();
    } catch (...) {
        return "lib" + std::string(platform::kNativeCoreName) + ".so";
    }
}

} // namespace

int HostRun::Run(std::ostream& out, std::ostream& err)
{
    try {
        DataFoldersResult folders = PrepareDataFolders(m_options.dataDir, m_options.assetsDir);
        // Nothing has been started yet at this point, so the run can return without an engine
        // shutdown.
        if (!folders.folders) {
            err << kProgram << ": " << folders.error << "\n";
            return 1;
        }
        platform::Application::SetStreamingAssetsPath(lang::text::DecodeUtf8Lossy(folders.folders->streamingAssets));
        platform::Application::SetPersistentDataPath(lang::text::DecodeUtf8Lossy(folders.folders->persistentData));
        platform::Application::SetDataPath(lang::text::DecodeUtf8Lossy(folders.folders->appData));
        // An empty path means the data folder has no bundle. One that yields no bundle object on
        // loading is passed over, and the run goes on without it.
        if (!folders.folders->resourcesBundle.empty()) {
            if (auto bundle = platform::AssetBundle::LoadFromFile(lang::text::DecodeUtf8Lossy(folders.folders->resourcesBundle)))
                platform::Resources::AddBundle(*bundle);
        }
        // An fps of 0 becomes -1 in both places, which the frame loop takes as no pacing. The
        // platform rate is set as well because it takes over once the target drops to 0 or below:
        // with --fps 30 and a target later set to 0, the loop still runs at 30.
        platform::Application::SetTargetFrameRate(m_options.fps > 0 ? m_options.fps : -1);
        platform::Application::SetPlatformFrameRate(m_options.fps > 0 ? m_options.fps : -1);
        // With no folder given, the library's own default search stays in force.
        if (!m_options.coreDir.empty())
            platform::NativeLibrary::SetSearchFolder(m_options.coreDir);

        // Comes before the scene is built and the loop starts, since the hooks and binding entries
        // must be in place when components first run.
        RegisterModules();
        platform::Time::UseSystemClock();
        // The random spawn and everything else drawn from the shared generator come out the
        // same in every run.
        platform::Random::InitState(kRandomSeed);
        const StartScene scene = BuildStartScene({});
        InstallInterruptHandlers();

        // Stays empty if the core never receives a frame call, and the report then leaves that
        // part out.
        std::optional<double> firstNativeFrame;
        double lastProgress = 0;
        const auto afterFrame = [&](int32_t frames, double seconds) {
            // Checked after each frame, so the time kept is the end of the first frame by which
            // the core had been called, counted from the start of the loop.
            if (!firstNativeFrame && host::HostMain::UpdateCalls() > 0)
                firstNativeFrame = seconds;
            // A start step that did not complete, or a failing native call, ends the run.
            if ((frames == 1 && !host::HostMain::StartCompleted()) || !host::HostMain::FirstFailure().empty())
                platform::Engine::RequestQuit();
            // Measured from the last line printed, not from fixed marks: a line at 10.4 s puts the
            // next one at 20.4 s or later.
            if (seconds - lastProgress >= kProgressSeconds) {
                lastProgress = seconds;
                platform::LogBuffer::Flush(); // the log's lines before the program's own
                out << kProgram << ": " << frames << " frames, " << FormatMs(seconds) << " s\n" << std::flush;
            }
        };
        const FrameLoopReport report = RunFrameLoop(m_options.frames, afterFrame);
        std::string screenshotProblem;
        // Has to happen before the shutdown, while the camera and its last frame can still be
        // reached. A problem is kept as text for the report and does not change the exit status.
        if (!m_options.screenshot.empty())
            screenshotProblem = WriteScreenshot(m_options.screenshot);
        // Read off the active level before the shutdown destroys it.
        const Summary3D summary3D = CollectSummary3D();
        platform::Engine::Shutdown();
        platform::LogBuffer::Flush();
        // Printed only for a run that switched into 3D, and sent to the error stream whether or
        // not the load succeeded.
        if (summary3D.switched)
            err << summary3D.line << "\n" << std::flush;

        // The average covers the whole loop, sleeping included: 300 frames in 5 s give 16.667 ms.
        // With --frames 0 the division is skipped and "0.000" printed.
        out << kProgram << ": ran " << report.frames << " frames in " << FormatMs(report.seconds) << " s, "
            << (report.frames > 0 ? FormatMs(report.seconds * 1000.0 / report.frames) : std::string("0.000"))
            << " ms per frame on average\n";
        out << kProgram << ": the native core received " << host::HostMain::UpdateCalls() << " frame calls, "
            << host::HostMain::FixedUpdateCalls() << " fixed steps, " << host::UMorvaneHostBridge::forwardedLogLines
            << " log lines";
        // A negative count means that no archive was handed over, while an archive of 0 bytes is
        // still reported.
        if (host::StreamingAssetsToMorvane::lastHandedOverBytes >= 0)
            out << ", Assets.zip of " << host::StreamingAssetsToMorvane::lastHandedOverBytes << " bytes";
        out << "\n";
        out << kProgram << ": handshake " << (host::UMorvaneHostBridge::MorvaneBridgeCreated ? "bridge created" : "no bridge")
            << ", " << (host::UMorvaneHostBridge::MorvaneInitialized ? "initialised" : "not initialised");
        if (firstNativeFrame)
            out << ", first native frame after " << FormatMs(*firstNativeFrame * 1000.0) << " ms";
        out << "\n";
        // The scene's reference keeps the probe readable after the shutdown. A probe that never
        // got to try its read, as when the start did not complete, prints no line; a size of -1
        // prints "not served".
        if (const lang::Ref<FileProbe>& probe = scene.probe; probe && probe->Done())
            out << kProgram << ": file-read protocol: " << lang::text::EncodeUtf8(FileProbe::kFileName) << " "
                << (probe->Size() >= 0 ? "read, " + std::to_string(probe->Size()) + " bytes" : std::string("not served")) << "\n";
        if (!m_options.screenshot.empty()) {
            if (screenshotProblem.empty())
                out << kProgram << ": screenshot of the last frame written to " << m_options.screenshot << "\n";
            else
                out << kProgram << ": no screenshot written to " << m_options.screenshot << ": " << screenshotProblem << "\n";
        }

        // The first failure alone decides here, even though the loop and the shutdown ended
        // normally.
        if (!host::HostMain::FirstFailure().empty()) {
            err << kProgram << ": the run failed (native core " << CoreLibrary() << "): "
                << lang::text::EncodeUtf8(host::HostMain::FirstFailure()) << "\n";
            return 1;
        }
        // A failed 3D load is never a good run (the line above names it).
        if (summary3D.failed)
            return 1;
        return 0;
    } catch (...) {
        // This text remains if describing the exception raises one of its own, which the inner
        // catch swallows so that the run still ends with a message and status 1.
        std::string reason = "unknown failure";
        try {
            reason = lang::text::EncodeUtf8(lang::CurrentExceptionObject()->ToString());
        } catch (...) {
        }
        // Puts the buffered log lines ahead of the message, so the cause can be read in order.
        platform::LogBuffer::Flush();
        err << kProgram << ": the run failed: " << reason << "\n";
        return 1;
    }
}

} // namespace app
