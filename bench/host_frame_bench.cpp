// The host's own cost per frame and at start-up, with the sample native core in its idle mode
// (it creates the bridge and does nothing else): the main component's frame, fixed, late and
// log work around the native calls, and the start-up to the first native frame. Each figure
// is reported with its ratio to a baseline measured in the same run: a frame of a scene
// without the host components, and the binding runtime's Open and Close alone.
// The core is looked up in $MORVANE_CORE_DIR, else ../samples beside this program.
#include "bindings/host/HostBridgeEntries.h"
#include "bindings/runtime/Bindings.h"
#include "bindings/runtime/Registration.h"
#include "baselib/files/TFiles.h"
#include "baselib/resources/TResourceFunctions.h"
#include "host/BootScript.h"
#include "host/HostMain.h"
#include "host/HostModules.h"
#include "host/StreamingAssetsToMorvane.h"
#include "host/UMorvaneHostBridge.h"
#include "platform/Log.h"
#include "platform/app/Application.h"
#include "platform/loop/Engine.h"
#include "platform/loop/Time.h"
#include "platform/native/NativeLibrary.h"
#include "platform/scene/GameObject.h"

#include "support/SampleCore.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace {

namespace fs = std::filesystem;


bool PrepareCore()
{
    static std::optional<bool> ready;
    if (ready)
        return *ready;
    std::error_code ec;
    const fs::path folder = benchsupport::SampleCoreFolder();
    ready = benchsupport::HasSampleCore(folder);
    if (*ready) {
        ::setenv("MORVANE_SAMPLE_IDLE", "1", 1);
        platform::NativeLibrary::SetSearchFolder(folder.string());
        bindings::RegisterAssembly();
        bindings::ProvideHostBridgeEntries();
        const fs::path data = fs::temp_directory_path() / "morvane-host-bench";
        fs::create_directories(data / "StreamingAssets", ec);
        fs::create_directories(data / "PersistentData", ec);
    }
    return *ready;
}

void ResetScene()
{
    if (host::HostMain::StartCompleted() && !host::HostMain::NativeCoreClosed())
        bindings::Bindings::Close();
    host::HostMain::ResetForTests();
    host::BootScript::ResetForTests();
    host::UMorvaneHostBridge::ResetForTests();
    host::StreamingAssetsToMorvane::ResetForTests();
    host::HostModules::Reset();
    platform::Engine::ResetForTests();
    baselib::TFiles::ResetForTests();
    baselib::TResourceFunctions::ResetForTests();
    const fs::path data = fs::temp_directory_path() / "morvane-host-bench";
    platform::Application::SetStreamingAssetsPath((data / "StreamingAssets").u16string());
    platform::Application::SetPersistentDataPath((data / "PersistentData").u16string());
}

void BuildHostScene()
{
    platform::GameObject::Create(u"StreamingAssets")->AddComponent<host::StreamingAssetsToMorvane>();
    lang::Ref<platform::GameObject> object = platform::GameObject::Create(u"HostMain");
    object->AddComponent<host::BootScript>();
    object->AddComponent<host::HostMain>();
}

void BM_EmptySceneFrame(benchmark::State& state)
{
    platform::LogCapture quiet;
    ResetScene();
    platform::GameObject::Create(u"Empty");
    platform::Engine::Step(0.02);
    for (auto _ : state)
        platform::Engine::Step(0.02);
    ResetScene();
}

void BM_HostFrameWithIdleCore(benchmark::State& state)
{
    if (!PrepareCore()) {
        state.SkipWithError("the sample core is not built (build the sample_core target)");
        return;
    }
    platform::LogCapture quiet;
    ResetScene();
    BuildHostScene();
    platform::Engine::Step(0.02);
    if (!host::HostMain::StartCompleted()) {
        state.SkipWithError("the host did not start");
        return;
    }
    for (auto _ : state)
        platform::Engine::Step(0.02); // one native frame call and, on average, one fixed step
    state.counters["native frames"] = static_cast<double>(host::HostMain::UpdateCalls());
    ResetScene();
}

void BM_OpenCloseBindings(benchmark::State& state)
{
    if (!PrepareCore()) {
        state.SkipWithError("the sample core is not built");
        return;
    }
    platform::LogCapture quiet;
    for (auto _ : state) {
        bindings::Bindings::Open(bindings::kDefaultBlockSize);
        bindings::Bindings::Close();
    }
}

void BM_StartupToFirstNativeFrame(benchmark::State& state)
{
    if (!PrepareCore()) {
        state.SkipWithError("the sample core is not built");
        return;
    }
    platform::LogCapture quiet;
    for (auto _ : state) {
        ResetScene();
        BuildHostScene();
        while (host::HostMain::UpdateCalls() == 0 && platform::Time::frameCount() < 10)
            platform::Engine::Step(0.02);
        state.PauseTiming();
        quiet.Clear();
        state.ResumeTiming();
    }
    ResetScene();
}

// Runs the benchmarks and prints each host figure against its baseline.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.benchmark_name();
            const double ns = run.iterations > 0 ? run.real_accumulated_time * 1e9 / static_cast<double>(run.iterations) : 0;
            if (name == "BM_EmptySceneFrame")
                m_emptyFrame = ns;
            else if (name == "BM_OpenCloseBindings")
                m_openClose = ns;
            else if (name == "BM_HostFrameWithIdleCore" && m_emptyFrame > 0)
                std::printf("host frame: %.2f us per frame, %.2fx a frame of an empty scene (%.2f us)\n", ns / 1000.0, ns / m_emptyFrame,
                            m_emptyFrame / 1000.0);
            else if (name == "BM_StartupToFirstNativeFrame" && m_openClose > 0)
                std::printf("start-up to the first native frame: %.1f us, %.2fx opening and closing the bindings alone (%.1f us)\n",
                            ns / 1000.0, ns / m_openClose, m_openClose / 1000.0);
        }
    }

private:
    double m_emptyFrame = 0;
    double m_openClose = 0;
};

} // namespace

BENCHMARK(BM_EmptySceneFrame);
BENCHMARK(BM_HostFrameWithIdleCore);
BENCHMARK(BM_OpenCloseBindings)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartupToFirstNativeFrame)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
