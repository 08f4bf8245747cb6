// The input and display polls as a native core makes them, through the binding table: the
// mouse position with the identity projection and with a scale projection, the mouse-button
// edges, a touch frame of ten touches and an unchanged frame step of the display component
// (both with the sample native core's entry points). Each figure is printed with its heap
// allocations and its ratio to a baseline of the same run: an empty entry through the table
// (the cursor type that is already set), three direct 4x4 inversions, and eleven bare calls
// of the native core's touch entry points. A thread is started first, so that reference
// counts take their atomic path as in the host. Targets: the identity poll at most 4 times
// the empty entry, the scale poll at most 1.5 times the three inversions, and no heap
// allocation in the polls, the touch frame or the unchanged display step.
// The core is looked up in $MORVANE_CORE_DIR, else ../samples beside this program.
#include "bindings/host/InputEntries.h"
#include "bindings/runtime/MorvaneBindingTable.gen.h"
#include "host/HostModules.h"
#include "host/HostRender.h"
#include "host/MultiTouch.h"
#include "host/UMorvaneHostBridge.h"
#include "platform/Log.h"
#include "platform/app/Screen.h"
#include "platform/input/Input.h"
#include "platform/loop/Engine.h"
#include "platform/native/NativeLibrary.h"
#include "platform/scene/GameObject.h"
#include "render/MorvaneC2DRenderer.h"

#include "support/AllocationCounter.h"
#include "support/DetachedTable.h"
#include "support/SampleCore.h"
#include "support/TimesReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::Matrix4x4;

std::map<std::string, double> g_allocationsPerCall;

std::vector<uint8_t>& Table()
{
    static std::vector<uint8_t> table = [] {
        bindings::ProvideInputEntries();
        return benchsupport::WriteDetachedTable();
    }();
    return table;
}

#define TABLE_ENTRY(name) reinterpret_cast<MorvaneFn_##name>(MorvaneBindingEntry(Table().data(), MORVANE_ENTRY_##name))

bool PrepareCore()
{
    static std::optional<bool> ready;
    if (ready)
        return *ready;
    const fs::path folder = benchsupport::SampleCoreFolder();
    ready = benchsupport::HasSampleCore(folder);
    if (*ready)
        platform::NativeLibrary::SetSearchFolder(folder.string());
    return *ready;
}

// The renderer's projection parts, as the app connects them.
void ConnectProjection()
{
    host::HostModules::RendererProjection = { &render::MorvaneC2DRenderer::projMatrix, &render::MorvaneC2DRenderer::projMatrixPosition,
        &render::MorvaneC2DRenderer::projMatrixScale };
    host::HostModules::BackBuffer = [] { return render::MorvaneC2DRenderer::backBuffer; };
    host::HostModules::SetBackBuffer = [](lang::Ref<platform::RenderTexture> t) { render::MorvaneC2DRenderer::backBuffer = std::move(t); };
}

template <class F>
void Measure(benchmark::State& state, const char* name, F&& once)
{
    once(); // first calls resolve entry points and grow buffers
    const int64_t before = benchsupport::Allocations();
    for (auto _ : state)
        once();
    const double perCall = static_cast<double>(benchsupport::Allocations() - before) / static_cast<double>(state.iterations());
    state.counters["allocs_per_call"] = perCall;
    g_allocationsPerCall[name] = perCall;
}

void BM_EmptyEntry(benchmark::State& state)
{
    auto setCursor = TABLE_ENTRY(MorvaneTWindowFromHostMethodSetCursorType_typeSystemSystem_Int32);
    Measure(state, "BM_EmptyEntry", [&] { setCursor(0); });
}
BENCHMARK(BM_EmptyEntry);

void BM_MousePositionIdentity(benchmark::State& state)
{
    ConnectProjection();
    render::MorvaneC2DRenderer::ResetForTests();
    platform::Input::SetMousePosition(100.0f, 50.0f);
    auto mouse = TABLE_ENTRY(MorvaneHostInputsMethodGetMousePosition_x_ySystemSystem_Single_SystemSystem_Single);
    float x = 0, y = 0;
    Measure(state, "BM_MousePositionIdentity", [&] {
        mouse(&x, &y);
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(y);
    });
}
BENCHMARK(BM_MousePositionIdentity);

void BM_ThreeInversions(benchmark::State& state)
{
    Matrix4x4 ortho = Matrix4x4::Ortho(0, 1024, 0, 768, -1, 1);
    Matrix4x4 position = Matrix4x4::Translate({ 0.5f, -0.25f, 0.0f });
    Matrix4x4 scale = Matrix4x4::Scale({ 2.0f, 2.0f, 1.0f });
    Measure(state, "BM_ThreeInversions", [&] {
        benchmark::DoNotOptimize(ortho);
        benchmark::DoNotOptimize(position);
        benchmark::DoNotOptimize(scale);
        Matrix4x4 a = ortho.Inverse(), b = position.Inverse(), c = scale.Inverse();
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        benchmark::DoNotOptimize(c);
    });
}
BENCHMARK(BM_ThreeInversions);

void BM_MousePositionScaled(benchmark::State& state)
{
    ConnectProjection();
    render::MorvaneC2DRenderer::SetProjMatrix(Matrix4x4::Translate({ 0.5f, -0.25f, 0.0f }) * Matrix4x4::Scale({ 2.0f, 2.0f, 1.0f }));
    platform::Input::SetMousePosition(100.0f, 50.0f);
    auto mouse = TABLE_ENTRY(MorvaneHostInputsMethodGetMousePosition_x_ySystemSystem_Single_SystemSystem_Single);
    float x = 0, y = 0;
    Measure(state, "BM_MousePositionScaled", [&] {
        mouse(&x, &y);
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(y);
    });
    render::MorvaneC2DRenderer::ResetForTests();
}
BENCHMARK(BM_MousePositionScaled);

void BM_MouseButton(benchmark::State& state)
{
    auto button = TABLE_ENTRY(MorvaneHostInputsMethodGetMouseButton_number_down_upSystemSystem_Int32_SystemSystem_Int32_SystemSystem_Int32);
    int32_t down = 0, up = 0;
    Measure(state, "BM_MouseButton", [&] {
        button(0, &down, &up);
        benchmark::DoNotOptimize(down);
        benchmark::DoNotOptimize(up);
    });
}
BENCHMARK(BM_MouseButton);

void BM_ElevenNativeCalls(benchmark::State& state)
{
    if (!PrepareCore()) {
        state.SkipWithError("the sample core is not built (build the sample_core target)");
        return;
    }
    auto touch = reinterpret_cast<void (*)(int32_t, int32_t, int32_t, int32_t)>(platform::NativeLibrary::Core().Lookup("OnTouchEvent"));
    auto end = reinterpret_cast<void (*)(int32_t)>(platform::NativeLibrary::Core().Lookup("ManageMultiTouch"));
    Measure(state, "BM_ElevenNativeCalls", [&] {
        for (int32_t i = 0; i < 10; ++i)
            touch(i, 2, 10 * i, 20 * i);
        end(0);
    });
}
BENCHMARK(BM_ElevenNativeCalls);

void BM_TouchFrameOfTenTouches(benchmark::State& state)
{
    if (!PrepareCore()) {
        state.SkipWithError("the sample core is not built");
        return;
    }
    platform::Engine::ResetForTests();
    host::UMorvaneHostBridge::MorvaneInitialized = true;
    lang::Ref<host::MultiTouch> touch = platform::GameObject::Create(u"touch")->AddComponent<host::MultiTouch>();
    std::vector<platform::Touch> touches(10);
    for (int32_t i = 0; i < 10; ++i) {
        touches[static_cast<size_t>(i)].fingerId = i;
        touches[static_cast<size_t>(i)].phase = static_cast<int32_t>(platform::TouchPhase::Moved);
        touches[static_cast<size_t>(i)].position = { 10.5f * static_cast<float>(i), 20.25f * static_cast<float>(i) };
    }
    platform::Input::SetTouches(std::move(touches));
    platform::Engine::Step(0.02); // the frame the touches belong to; the steps below stay in it
    Measure(state, "BM_TouchFrameOfTenTouches", [&] { touch->Update(); });
    host::UMorvaneHostBridge::MorvaneInitialized = false;
    platform::Engine::ResetForTests();
}
BENCHMARK(BM_TouchFrameOfTenTouches);

void BM_UnchangedDisplayStep(benchmark::State& state)
{
    if (!PrepareCore()) {
        state.SkipWithError("the sample core is not built");
        return;
    }
    platform::LogCapture quiet;
    platform::Engine::ResetForTests();
    ConnectProjection();
    render::MorvaneC2DRenderer::backBuffer = lang::MakeRef<platform::RenderTexture>(platform::Screen::width(), platform::Screen::height(), 0);
    lang::Ref<host::HostRender> display = platform::GameObject::Create(u"display")->AddComponent<host::HostRender>();
    platform::Engine::Step(0.02);
    const auto backBuffer = render::MorvaneC2DRenderer::backBuffer;
    Measure(state, "BM_UnchangedDisplayStep", [&] { display->Update(); });
    if (render::MorvaneC2DRenderer::backBuffer != backBuffer)
        state.SkipWithError("the back buffer was replaced");
    render::MorvaneC2DRenderer::ResetForTests();
    platform::Engine::ResetForTests();
}
BENCHMARK(BM_UnchangedDisplayStep);

} // namespace

int main(int argc, char** argv)
{
    // Reference counts take their atomic path only once the program has a second thread.
    std::thread([] {}).join();
    benchmark::Initialize(&argc, argv);
    benchsupport::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [&](const char* what, const char* name, const char* baseline, std::optional<double> target) {
        auto t = reporter.Time(name);
        auto b = reporter.Time(baseline);
        if (!t || !b)
            return;
        std::printf("%s: %.1f ns per call, %.2f heap allocations per call, %.2fx %s (%.1f ns)%s\n", what, *t, g_allocationsPerCall[name], *t / *b,
                    baseline, *b, target ? (*t / *b <= *target ? ", within the target" : ", OVER the target") : "");
    };
    ratio("mouse position, identity projection", "BM_MousePositionIdentity", "BM_EmptyEntry", 4.0);
    ratio("mouse position, scale projection", "BM_MousePositionScaled", "BM_ThreeInversions", 1.5);
    ratio("mouse buttons", "BM_MouseButton", "BM_EmptyEntry", std::nullopt);
    ratio("touch frame of 10 touches", "BM_TouchFrameOfTenTouches", "BM_ElevenNativeCalls", std::nullopt);
    ratio("unchanged display step", "BM_UnchangedDisplayStep", "BM_EmptyEntry", std::nullopt);
    benchmark::Shutdown();
    return 0;
}
