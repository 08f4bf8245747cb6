// The host's own cost per frame and at start-up, with the sample native core in its idle mode
// (it creates the bridge and does nothing else): the main component's frame, fixed, late and
// log work around the native calls, and the start-up to the first native frame. Each figure
// is reported with its ratio to a baseline measured in the same run: a frame of a scene
// without the host components, and the binding runtime's Open and Close alone.
// Then the sample core's own run in the app's start scene, in 2D and in the sample 3D level,
// standing at its spawn and walking the diagonal: each frame is timed on its own (median and
// worst, real and main-thread processor time, the stand-in's software pixels left out), the
// walk against standing and all of them against the idle frame. Each of these runs in a
// fresh process of this program (--frame-times), so that no level, pool or cache of one
// case is left to the next, as in a real run of the host.
// The core is looked up in $MORVANE_CORE_DIR, else ../samples beside this program.
#include "app/ModuleWiring.h"
#include "app/StartScene.h"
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
#include "platform/math/Random.h"
#include "platform/native/NativeLibrary.h"
#include "platform/render/CommandBuffer.h"
#include "platform/render/Graphics.h"
#include "platform/scene/GameObject.h"
#include "world/bridge/MapLoadingManager.h"
#include "world/streaming/PartitionLoop.h"

#include "support/SampleCore.h"

#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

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

// The sample core's own run, frame by frame ---------------------------------------------------

constexpr int kWarmUpFrames = 40; // the level is entered in the fifth frame, the NPC gone by the 40th
constexpr int kTimedFrames = 320; // the walk goes out 160 steps of 0.5 units on each axis and back
constexpr double kFrameSeconds = 1.0 / 60.0;

// The main thread's processor time, in microseconds.
double ThreadCpuMicroseconds()
{
    timespec t {};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// In the child process: the app's start scene with the sample core in `mode` ("2d", "standing",
// "walking"); prints, for each timed frame, the host's real microseconds, the main thread's
// processor microseconds and whether a full streaming step ran in it, on standard output.
int FrameTimesChild(const std::string& mode, int frames)
{
    if (mode != "2d" && mode != "standing" && mode != "walking")
        return 2;
    ::unsetenv("MORVANE_SAMPLE_IDLE");
    ::setenv("MORVANE_SAMPLE_QUIT_AFTER", "100000000", 1);
    ::setenv("MORVANE_SAMPLE_3D", mode == "2d" ? "0" : "1", 1);
    if (mode == "standing")
        ::setenv("MORVANE_SAMPLE_WALK_STEPS", "0", 1);
    else
        ::unsetenv("MORVANE_SAMPLE_WALK_STEPS");
    std::error_code ec;
    const fs::path data = fs::temp_directory_path() / ("morvane-host-bench-3d-" + std::to_string(::getpid()));
    fs::create_directories(data / "PersistentData", ec);
    platform::Application::SetStreamingAssetsPath(fs::path(MORVANE_SAMPLE_STREAMING).u16string());
    platform::Application::SetPersistentDataPath((data / "PersistentData").u16string());
    platform::Application::SetDataPath(data.u16string());
    platform::Application::SetTargetFrameRate(-1);
    platform::Application::SetPlatformFrameRate(-1);
    platform::NativeLibrary::SetSearchFolder(benchsupport::SampleCoreFolder().string());
    int rc = 0;
    {
        platform::LogCapture quiet;
        app::RegisterModules();
        // The stand-in rasterises every draw in software (about 10 ms a frame for the quad, the
        // sprite and the clears), which is the graphics device's work, not the host's; left in,
        // it would hide the 3D side's cost. Draws, blits and copies are still recorded, issued
        // and waited for as in a run; only their pixels are skipped.
        platform::Graphics::SetCommandExecutor(
            [](const platform::CommandBuffer&, const platform::RenderCommand& command, const platform::ExecutionContext&) {
                using Kind = platform::RenderCommandKind;
                return command.kind == Kind::DrawMesh || command.kind == Kind::DrawMeshInstanced || command.kind == Kind::Blit ||
                       command.kind == Kind::CopyTexture;
            });
        platform::Random::InitState(0);
        app::BuildStartScene({});
        for (int i = 0; i < kWarmUpFrames; ++i)
            platform::Engine::Step(kFrameSeconds);
        if (!host::HostMain::StartCompleted() || !host::HostMain::FirstFailure().empty() ||
            (mode != "2d" && world::MapLoadingManager::counters.entered != 1)) {
            std::printf("error: the sample core did not %s\n", mode == "2d" ? "start" : "enter the level");
            rc = 1;
        } else {
            std::vector<double> us(static_cast<size_t>(frames)), cpu(static_cast<size_t>(frames));
            std::vector<char> fullStep(static_cast<size_t>(frames));
            for (size_t i = 0; i < us.size(); ++i) {
                const int64_t steps = Morvane3D::PartitionLoop::counters.fullSteps;
                const double cpuStart = ThreadCpuMicroseconds();
                const auto start = std::chrono::steady_clock::now();
                platform::Engine::Step(kFrameSeconds);
                us[i] = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
                cpu[i] = ThreadCpuMicroseconds() - cpuStart;
                fullStep[i] = Morvane3D::PartitionLoop::counters.fullSteps != steps;
            }
            std::printf("frame-times %d\n", frames);
            for (size_t i = 0; i < us.size(); ++i)
                std::printf("%.3f %.3f %d\n", us[i], cpu[i], fullStep[i]);
        }
        std::fflush(stdout);
        platform::Engine::Shutdown();
    }
    fs::remove_all(data, ec);
    return rc;
}

struct FrameTimes {
    double median = 0;
    double worst = 0;
    double worstCrossing = 0; // the worst frame with a full streaming step
    int crossings = 0;
    double cpuMedian = 0; // the main thread's processor time
    double cpuWorst = 0;
    std::string error;
};

double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

// Runs this program again in child mode and reads its frame times.
FrameTimes RunFrameTimes(const char* mode)
{
    FrameTimes out;
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    const std::string command = "'" + self.string() + "' --frame-times " + mode + " " + std::to_string(kTimedFrames) + " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        out.error = "cannot start " + command;
        return out;
    }
    std::string text;
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        text.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    std::istringstream in(text);
    std::string word;
    int frames = 0;
    if (!(in >> word >> frames) || word != "frame-times" || status != 0) {
        out.error = text.empty() ? "the child run failed" : text.substr(0, text.find('\n'));
        return out;
    }
    std::vector<double> us, cpu;
    double t, c;
    int full;
    while (static_cast<int>(us.size()) < frames && in >> t >> c >> full) {
        us.push_back(t);
        cpu.push_back(c);
        out.worst = std::max(out.worst, t);
        out.cpuWorst = std::max(out.cpuWorst, c);
        if (full != 0) {
            ++out.crossings;
            out.worstCrossing = std::max(out.worstCrossing, t);
        }
    }
    if (static_cast<int>(us.size()) != frames) {
        out.error = "short frame-time list";
        return out;
    }
    out.median = Median(us);
    out.cpuMedian = Median(cpu);
    return out;
}

void BM_SampleCoreFrames(benchmark::State& state, const char* mode)
{
    if (!PrepareCore()) {
        state.SkipWithError("the sample core is not built");
        return;
    }
    FrameTimes times;
    for (auto _ : state) {
        times = RunFrameTimes(mode);
        if (!times.error.empty()) {
            state.SkipWithError(times.error.c_str());
            return;
        }
        state.SetIterationTime(times.median / 1e6);
    }
    state.counters["median_us"] = times.median;
    state.counters["worst_us"] = times.worst;
    state.counters["full_steps"] = times.crossings;
    state.counters["worst_step_us"] = times.worstCrossing;
    state.counters["cpu_median_us"] = times.cpuMedian;
    state.counters["cpu_worst_us"] = times.cpuWorst;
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
            if (name == "BM_HostFrameWithIdleCore")
                m_idleFrame = ns / 1000.0;
            // "BM_SampleCoreFrames/<mode>"
            const std::string& function = run.run_name.function_name;
            if (function.rfind("BM_SampleCoreFrames/", 0) == 0 && !run.error_occurred && run.counters.count("median_us"))
                m_frames[function.substr(function.find('/') + 1)] = { run.counters.at("median_us"), run.counters.at("worst_us"),
                    run.counters.at("worst_step_us"), run.counters.at("cpu_median_us"), run.counters.at("cpu_worst_us") };
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n"); // after the table's last colour code
        for (const auto& [mode, t] : m_frames) {
            std::printf("sample core %s: median %.1f us, worst %.1f us per frame", mode.c_str(), t.median, t.worst);
            if (t.worstStep > 0)
                std::printf(" (worst with a full streaming step %.1f us)", t.worstStep);
            std::printf("; main thread's processor time: median %.1f us, worst %.1f us", t.cpuMedian, t.cpuWorst);
            if (m_idleFrame > 0)
                std::printf(" (median %.1fx the idle frame of %.2f us)", t.median / m_idleFrame, m_idleFrame);
            std::printf("\n");
        }
        if (m_frames.count("2d") && m_frames.count("standing") && m_frames["2d"].median > 0)
            std::printf("3D standing against the 2D frame: %.2fx (+%.1f us)\n", m_frames["standing"].median / m_frames["2d"].median,
                        m_frames["standing"].median - m_frames["2d"].median);
        if (m_frames.count("standing") && m_frames.count("walking") && m_frames["standing"].median > 0) {
            const double standing = m_frames["standing"].median;
            const double walking = m_frames["walking"].median / standing;
            const double worst = m_frames["walking"].worst / standing;
            std::printf("3D walking against standing: median %.2fx (target <= 2) %s; worst walking frame %.2fx the standing median "
                        "(target <= 10) %s\n",
                        walking, walking <= 2.0 ? "met" : "MISSED", worst, worst <= 10.0 ? "met" : "MISSED");
            if (m_frames["standing"].cpuMedian > 0) {
                const double cpuWalking = m_frames["walking"].cpuMedian / m_frames["standing"].cpuMedian;
                const double cpuWorst = m_frames["walking"].cpuWorst / m_frames["standing"].cpuMedian;
                std::printf("  in the main thread's processor time: median %.2fx (target <= 2) %s; worst walking frame %.2fx the "
                            "standing median (target <= 10) %s\n",
                            cpuWalking, cpuWalking <= 2.0 ? "met" : "MISSED", cpuWorst, cpuWorst <= 10.0 ? "met" : "MISSED");
            }
        }
    }

private:
    struct Frames {
        double median = 0;
        double worst = 0;
        double worstStep = 0;
        double cpuMedian = 0;
        double cpuWorst = 0;
    };
    double m_emptyFrame = 0;
    double m_openClose = 0;
    double m_idleFrame = 0; // us
    std::map<std::string, Frames> m_frames;
};

} // namespace

BENCHMARK(BM_EmptySceneFrame);
BENCHMARK(BM_HostFrameWithIdleCore);
BENCHMARK(BM_OpenCloseBindings)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartupToFirstNativeFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SampleCoreFrames, 2d, "2d")->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SampleCoreFrames, standing, "standing")->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SampleCoreFrames, walking, "walking")->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--frame-times") == 0)
        return FrameTimesChild(argv[2], std::atoi(argv[3]));
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
