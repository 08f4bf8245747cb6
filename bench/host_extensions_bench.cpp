// The cost of the script extensions through their entries, each against a baseline of the same
// run: 10^6 updates of a running QuadraticEaseInOut float tween through entry 2534 against the
// same arithmetic inline plus one call of an empty entry (1598) per update (target at most 2x);
// entry 2704 on a 1024 x 1024 PNG against libpng decoding the same bytes (at most 1.25x); entry
// 2706 on a 100,000-triangle OBJ with its MTL against tinyobjloader parsing the same bytes (at
// most 1.5x). The files come from memory through the same call by name the host makes
// ("Morvane.UMorvaneHostBridge.getFileAsTStream"), so the native core's file service is left out.
// Figures: ns per operation and heap allocations per operation.
#include "support/AllocationCounter.h"
#include "support/DetachedTable.h"
#include "support/NsReporter.h"

#include "baselib/TStream.h"
#include "bindings/host/ScriptExtensionEntries.h"
#include "bindings/runtime/MorvaneBindingTable.gen.h"
#include "bindings/runtime/Registration.h"
#include "host/HostAssembly.h"
#include "host/LoadFromAssembly.h"
#include "lang/Cast.h"
#include "lang/String.h"
#include "platform/Log.h"
#include "platform/loop/Engine.h"
#include "platform/scene/GameObject.h"

#include <benchmark/benchmark.h>
#include <png.h>
#include <tiny_obj_loader.h>

#include <cstdio>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Prepare fills this table once. TABLE_ENTRY reads entries out of it, so a benchmark must call
// Prepare before its first TABLE_ENTRY.
std::vector<uint8_t> g_table;
// File contents by UTF-16 name, written in Prepare. The PNG and OBJ baselines read their bytes
// from here too, so both sides of a ratio work on the same input.
std::map<std::u16string, std::vector<uint8_t>> g_files;

// Pastes the name twice, into the function type and into the entry index, so an entry cannot be
// called through another entry's signature.
#define TABLE_ENTRY(name) reinterpret_cast<MorvaneFn_##name>(MorvaneBindingEntry(g_table.data(), MORVANE_ENTRY_##name))

// The fixed seed gives the same noise, and so the same image, in each run. The four channels of a
// pixel share one base value taken from the column, 0 to 255, and each adds its own noise of 0 to
// 15. The cast keeps the low 8 bits: column 1020 has base 255, and with noise 5 the sum 260 is
// stored as 4.
std::vector<uint8_t> MakePng()
{
    std::vector<uint8_t> rgba(1024 * 1024 * 4);
    std::mt19937 random(7);
    for (size_t i = 0; i < rgba.size(); ++i) // smooth with some noise, as photos and renders are
        rgba[i] = static_cast<uint8_t>((i / 4 % 1024) / 4 + random() % 16);
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    image.width = 1024;
    image.height = 1024;
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With a null buffer libpng only reports the size needed, which then sizes the buffer for the
    // second call.
    png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr);
    std::vector<uint8_t> out(size);
    png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr);
    // The second call sets size to the bytes really written, so the vector is cut to the PNG's own
    // length.
    out.resize(size);
    return out;
}

std::string MakeObj()
{
    // A 224 x 224 grid of quads: 100,352 triangles with texture coordinates and normals.
    constexpr int n = 224;
    std::ostringstream obj;
    obj << "o grid\n";
    // The 225 x 225 points get a small uneven height from 0 to 0.010. For x = 1, y = 2 it is 13 %
    // 11 = 2, so 0.002.
    for (int y = 0; y <= n; ++y)
        for (int x = 0; x <= n; ++x)
            obj << "v " << x * 0.01 << ' ' << y * 0.01 << ' ' << ((x * 7 + y * 3) % 11) * 0.001 << '\n';
    for (int y = 0; y <= n; ++y)
        for (int x = 0; x <= n; ++x)
            obj << "vt " << x / double(n) << ' ' << y / double(n) << '\n';
    // A single normal serves the whole grid, hence the "/1" that ends each face corner. The
    // material name must match the newmtl line in kMtl.
    obj << "vn 0 0 1\nusemtl grid\n";
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // OBJ indices start at 1 and a row holds n + 1 = 225 points. For x = 0, y = 1 this
            // gives a = 226, b = 227, c = 452 and d = 451, so d lies one row above a, and c one
            // row above b. The same number serves for position and texture coordinate because both
            // lists are written in the same order. The triangles a-b-c and a-c-d share the
            // diagonal and wind counterclockwise, in agreement with the +z normal.
            const int a = y * (n + 1) + x + 1, b = a + 1, c = a + n + 2, d = a + n + 1;
            obj << "f " << a << '/' << a << "/1 " << b << '/' << b << "/1 " << c << '/' << c << "/1\n";
            obj << "f " << a << '/' << a << "/1 " << c << '/' << c << "/1 " << d << '/' << d << "/1\n";
        }
    return obj.str();
}

constexpr const char* kMtl = "newmtl grid\nKa 0 0 0\nKd 0.8 0.8 0.8\nKs 0 0 0\nNs 10\n";

std::vector<uint8_t> Bytes(const std::string& s) { return { s.begin(), s.end() }; }

// Each benchmark calls this first, so any of them can be run alone by a filter. The work is done
// by the first call, outside the timed loops; later calls return at once.
bool Prepare()
{
    static bool ready = false;
    if (ready)
        return true;
    // Reference counts and locks take their threaded paths, as in the running host.
    std::thread([] {}).join();
    bindings::RegisterAssembly();
    bindings::ProvideScriptExtensionEntries();
    // The files from memory, under the same name and operation the extension calls.
    host::HostAssembly::AddTypes("UMorvaneHostBridge", [](lang::Assembly& assembly) {
        assembly.AddType("Morvane", "UMorvaneHostBridge")
            .AddMethod(lang::MethodInfo("getFileAsTStream", { "String" }, [](const lang::ObjectArgs& args) -> lang::Ref<lang::Object> {
                // The lookup is by the exact name. An unknown name yields null rather than an
                // empty stream, and a hit makes a new stream for each call, so no read position
                // carries over from one load to the next.
                auto it = g_files.find(lang::cast<lang::String>(args.at(0))->Units());
                return it == g_files.end() ? nullptr : lang::MakeRef<baselib::TStream>(it->second);
            }));
    });
    host::HostAssembly::Register();
    g_table = benchsupport::WriteDetachedTable();
    g_files[u"big.png"] = MakePng();
    g_files[u"grid.obj"] = Bytes(MakeObj());
    g_files[u"grid.mtl"] = Bytes(kMtl);
    ready = true;
    return true;
}

// Keyed by benchmark name. A benchmark function can run several times, and each run overwrites the
// entry, so PrintFigures sees the last one.
std::map<std::string, double> g_allocationsPerOp;

void Record(benchmark::State& state, const char* name, int64_t allocations, int64_t perIteration = 1)
{
    const double ops = static_cast<double>(state.iterations() * perIteration);
    g_allocationsPerOp[name] = allocations / ops;
    state.counters["allocs/op"] = allocations / ops;
}

// The tween loops and PrintFigures share this count. The reporter divides an iteration's time by
// it to get the time of one update.
constexpr int kUpdates = 1000000;

void BM_TweenUpdatesThroughTheEntry(benchmark::State& state)
{
    Prepare();
    auto make = TABLE_ENTRY(TweenExtensions_FloatTweenConstructorSystemSystem_Single_SystemSystem_Single_SystemSystem_Single_TweenExtensions_TweenFunc);
    auto update = TABLE_ENTRY(TweenExtensions_FloatTweenMethodUpdate_deltaTimeSystemSystem_Single);
    const int64_t before = benchsupport::Allocations();
    for (auto _ : state) {
        // Creating and releasing the tween stays out of the time. A new tween for each iteration
        // starts again from zero elapsed time, as the inline baseline does.
        state.PauseTiming();
        const int32_t tween = make(0.0f, 10.0f, 1.0e9f, 3); // stays running for the whole run
        state.ResumeTiming();
        for (int i = 0; i < kUpdates; ++i)
            update(tween, 1.0e-3f);
        state.PauseTiming();
        bindings::Bindings::ReleaseObject(tween);
        state.ResumeTiming();
    }
    // The allocation count goes on while the timer is paused, so two allocations per iteration are
    // taken off for the tween's creation and release. With 3 iterations and a raw count of 6, the
    // updates are left with 0.
    Record(state, "BM_TweenUpdatesThroughTheEntry", benchsupport::Allocations() - before - 2 * state.iterations(), kUpdates);
}

// What the handle read of the wrapper template costs alone: a getter of the same tween.
void BM_TweenGetterThroughTheEntry(benchmark::State& state)
{
    Prepare();
    auto make = TABLE_ENTRY(TweenExtensions_FloatTweenConstructorSystemSystem_Single_SystemSystem_Single_SystemSystem_Single_TweenExtensions_TweenFunc);
    auto duration = TABLE_ENTRY(TweenExtensions_FloatTweenPropertyGet_Duration);
    // One tween serves the whole run, since a getter does not move it forward. Its creation lies
    // before the loop and is not timed.
    const int32_t tween = make(0.0f, 10.0f, 1.0e9f, 3);
    for (auto _ : state)
        for (int i = 0; i < kUpdates; ++i)
            benchmark::DoNotOptimize(duration(tween));
    bindings::Bindings::ReleaseObject(tween);
}

void BM_TweenArithmeticInlineAndAnEmptyEntry(benchmark::State& state)
{
    Prepare();
    auto empty = TABLE_ENTRY(DiscordControllerMethodUpdatePresence);
    for (auto _ : state) {
        float elapsed = 0.0f, value = 0.0f;
        const float start = 0.0f, end = 10.0f, duration = 1.0e9f;
        for (int i = 0; i < kUpdates; ++i) {
            elapsed += 1.0e-3f;
            // Quadratic ease in and out: q runs from 0 to 2 over the duration, with q * q / 2 in
            // the first half and the mirrored curve in the second. A quarter of the way q = 0.5
            // gives 0.125, and at three quarters q = 1.5 gives 0.875. Here elapsed only reaches
            // about 1000 of 1.0e9, so the first branch is the one that runs.
            const float q = elapsed / duration * 2.0f;
            const float e = q < 1.0f ? static_cast<float>(double(q) * q / 2.0)
                                     : static_cast<float>(-0.5 * ((double(q) - 2.0) * (double(q) - 2.0) - 2.0));
            value = start + (end - start) * e;
            // Keeps the arithmetic from being removed, as nothing else reads value.
            benchmark::DoNotOptimize(value);
            empty();
        }
    }
}

void BM_LoadImageThroughTheEntry(benchmark::State& state)
{
    Prepare();
    auto load = TABLE_ENTRY(MorvaneAssetLoadingExtensionMethodLoadImage_imageNameSystemSystem_String);
    // The name handle is made before the count starts and reused, so only the load and the release
    // of its texture are measured.
    const int32_t name = bindings::Bindings::StringNew("big.png");
    const int64_t before = benchsupport::Allocations();
    for (auto _ : state) {
        const int32_t texture = load(name);
        if (texture == 0)
            state.SkipWithError("the image did not load");
        bindings::Bindings::ReleaseObject(texture);
    }
    Record(state, "BM_LoadImageThroughTheEntry", benchsupport::Allocations() - before);
    bindings::Bindings::ReleaseObject(name);
}

void BM_LibpngDecode(benchmark::State& state)
{
    Prepare();
    const std::vector<uint8_t>& bytes = g_files[u"big.png"];
    std::vector<uint8_t> pixels(1024 * 1024 * 4);
    for (auto _ : state) {
        png_image image {};
        image.version = PNG_IMAGE_VERSION;
        png_image_begin_read_from_memory(&image, bytes.data(), bytes.size());
        // The format is set after the begin call because that call fills it in from the PNG
        // header. Set earlier, it would be overwritten, and the finish call would not be sure to
        // write the four bytes per pixel that the buffer is sized for.
        image.format = PNG_FORMAT_RGBA;
        png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
        benchmark::DoNotOptimize(pixels.data());
    }
}

void BM_LoadObjThroughTheEntry(benchmark::State& state)
{
    Prepare();
    platform::Engine::ResetForTests();
    auto load = TABLE_ENTRY(MorvaneAssetLoadingExtensionMethodLoadObj_objName_mtlNameSystemSystem_String_SystemSystem_String);
    const int32_t obj = bindings::Bindings::StringNew("grid.obj");
    const int32_t mtl = bindings::Bindings::StringNew("grid.mtl");
    const int64_t before = benchsupport::Allocations();
    for (auto _ : state) {
        const int32_t handle = load(obj, mtl);
        state.PauseTiming();
        // The object is fetched while its handle is still valid, because it is needed for the
        // destruction after the release. Without that destruction each iteration would leave
        // another model in the scene.
        auto go = lang::TryCast<platform::GameObject>(bindings::ObjectStore::GetObject(handle));
        if (!go)
            state.SkipWithError("the model did not load");
        bindings::Bindings::ReleaseObject(handle);
        platform::EngineObject::DestroyImmediate(go);
        state.ResumeTiming();
    }
    Record(state, "BM_LoadObjThroughTheEntry", benchsupport::Allocations() - before);
    bindings::Bindings::ReleaseObject(obj);
    bindings::Bindings::ReleaseObject(mtl);
    platform::Engine::ResetForTests();
}

void BM_TinyobjloaderParse(benchmark::State& state)
{
    Prepare();
    const std::string objText(g_files[u"grid.obj"].begin(), g_files[u"grid.obj"].end());
    for (auto _ : state) {
        tinyobj::attrib_t attrib;
        std::vector<tinyobj::shape_t> shapes;
        std::vector<tinyobj::material_t> materials;
        std::string warn, err;
        // Parsing uses up a stream, so both are made anew in each iteration and their set-up is
        // part of the baseline's time.
        std::istringstream in(objText);
        std::istringstream mtlIn(kMtl);
        tinyobj::MaterialStreamReader reader(mtlIn);
        // The last two arguments turn triangulation on, which changes nothing for a file of
        // triangles, and the filling in of default vertex colours off.
        tinyobj::LoadObj(&attrib, &shapes, &materials, &warn, &err, &in, &reader, true, false);
        benchmark::DoNotOptimize(shapes.data());
    }
}

// The function names are also the keys in Record and PrintFigures, so a renamed benchmark must be
// renamed there too. The loads have no fixed repetitions, so unless a command-line flag asks for
// more, their median is that of a single run.
BENCHMARK(BM_TweenArithmeticInlineAndAnEmptyEntry)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_TweenUpdatesThroughTheEntry)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_TweenGetterThroughTheEntry)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_LibpngDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadImageThroughTheEntry)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TinyobjloaderParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadObjThroughTheEntry)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchsupport::NsReporter {
public:
    void PrintFigures() const
    {
        std::printf("Figures (each time the median of its repetitions, ratios to a baseline of this run):\n");
        const auto ns = [this](const char* name) { return Ns(name); };
        // Both times are divided by perOps, so it changes the printed nanoseconds but not the
        // ratio. An iteration of 12 ms against 8 ms, with 1,000,000 operations, prints as 12.0 ns,
        // 1.50x and 8.0 ns.
        const auto line = [&](const char* what, const char* name, const char* baselineName, const char* baselineWhat, double perOps,
                              double target) {
            const double mine = ns(name) / perOps, base = ns(baselineName) / perOps;
            // Leaves the line out when either time is not positive, which also keeps the ratio
            // from dividing by zero.
            if (mine <= 0 || base <= 0)
                return;
            auto it = g_allocationsPerOp.find(name);
            // A benchmark that never calls Record, such as the getter, prints 0.00 here; that
            // means not counted.
            std::printf("%s: %.1f ns per operation, %.2f heap allocations; %.2fx %s (%.1f ns)", what, mine,
                        it == g_allocationsPerOp.end() ? 0.0 : it->second, mine / base, baselineWhat, base);
            // A target of 0 marks a line that is for information only.
            if (target > 0)
                std::printf("; target at most %.2fx", target);
            std::printf("\n");
        };
        line("float tween update (2534)", "BM_TweenUpdatesThroughTheEntry", "BM_TweenArithmeticInlineAndAnEmptyEntry",
             "the arithmetic inline and an empty entry", kUpdates, 2.0);
        line("of which the handle read (a getter, 2531)", "BM_TweenGetterThroughTheEntry", "BM_TweenArithmeticInlineAndAnEmptyEntry",
             "the arithmetic inline and an empty entry", kUpdates, 0);
        line("1024 x 1024 PNG (2704)", "BM_LoadImageThroughTheEntry", "BM_LibpngDecode", "libpng decoding the bytes", 1, 1.25);
        line("100,352-triangle OBJ with MTL (2706)", "BM_LoadObjThroughTheEntry", "BM_TinyobjloaderParse", "tinyobjloader parsing the bytes",
             1, 1.5);
    }
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Initialize takes out the flags it knows, so whatever is left is a mistyped or foreign
    // argument and ends the program before anything is measured.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    platform::LogCapture quiet; // the bindings' lines stay out of the figures
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The reporter has its times only once the benchmarks have run, so the figures come after
    // them.
    reporter.PrintFigures();
    benchmark::Shutdown();
    return 0;
}
