// Recording 2D frames through the renderer's table entries, called by index as a native core
// calls them: a frame of 10,000 unit quads and a frame of 1,000 pooled meshes. Each reports the
// time per frame, quads (or meshes) per second, heap allocations per frame once the pools are
// warm, and the ratios to two baselines measured in the same run: plain loops that append a
// 64-byte draw record, or the buffer's own command record, to a reused vector. Each runs three
// times: the _median rows hold the figures.
#include "bindings/host/RendererEntries.h"
#include "bindings/runtime/BindingParts.h"
#include "bindings/runtime/Bindings.h"
#include "bindings/runtime/MorvaneBindingTable.gen.h"
#include "bindings/runtime/ObjectStore.h"
#include "bindings/runtime/StructStoreRegistry.h"
#include "platform/loop/Engine.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "render/Morvane2DOptimisedRenderingOption.h"
#include "render/MorvaneC2DRenderer.h"
#include "render/RenderingPlugin.h"

#include "support/AllocationCounter.h"
#include "support/DetachedTable.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace {

using namespace bindings;

// The scene the renderer needs and the table with the renderer's entries in it.
std::vector<uint8_t>& Table()
{
    static std::vector<uint8_t> table = [] {
        platform::Engine::ResetForTests();
        platform::GameObject::Create(u"MainCamera")->AddComponent<platform::Camera>();
        auto plugin = platform::GameObject::Create(u"RenderingPlugin")->AddComponent<render::RenderingPlugin>();
        plugin->UseDefaultMaterials();
        render::Morvane2DOptimisedRenderingOption::Init();
        RegisterRendererEntries();
        std::vector<uint8_t> t = benchsupport::WriteDetachedTable();
        render::MorvaneC2DRenderer::Init();
        return t;
    }();
    return table;
}

#define E(name) reinterpret_cast<MorvaneFn_##name>(MorvaneBindingEntry(Table().data(), MORVANE_ENTRY_##name))

struct Entries {
    MorvaneFn_MorvaneC2DRendererMethodBeforeFrame beforeFrame = E(MorvaneC2DRendererMethodBeforeFrame);
    MorvaneFn_MorvaneC2DRendererMethodAfterFrame afterFrame = E(MorvaneC2DRendererMethodAfterFrame);
    MorvaneFn_MorvaneC2DRendererMethodDrawMeshWrapperNow draw = E(MorvaneC2DRendererMethodDrawMeshWrapperNow);
    MorvaneFn_MorvaneC2DRendererMethodBindTexture_t_fmTexture2DWrapper_EngineEngine_FilterMode bind =
        E(MorvaneC2DRendererMethodBindTexture_t_fmTexture2DWrapper_EngineEngine_FilterMode);
    MorvaneFn_MorvaneC2DRendererMethodSetShader_textureCoords_colorsArraySystemSystem_Boolean_SystemSystem_Boolean shader =
        E(MorvaneC2DRendererMethodSetShader_textureCoords_colorsArraySystemSystem_Boolean_SystemSystem_Boolean);
    MorvaneFn_MorvaneC2DRendererMethodSetSimpleQuadCanBeInstanced_instancingPositionX_instancingPositionY_instancingScaleX_instancingScaleY_instancingTexLeft_instancingTexTop_instancingTexRight_instancingTexBottomSystemSystem_Single_SystemSystem_Single_SystemSystem_Single_SystemSystem_Single_SystemSystem_Single_SystemSystem_Single_SystemSystem_Single_SystemSystem_Single
        quad = E(MorvaneC2DRendererMethodSetSimpleQuadCanBeInstanced_instancingPositionX_instancingPositionY_instancingScaleX_instancingScaleY_instancingTexLeft_instancingTexTop_instancingTexRight_instancingTexBottomSystemSystem_Single_SystemSystem_Single_SystemSystem_Single_SystemSystem_Single_SystemSystem_Single_SystemSystem_Single_SystemSystem_Single_SystemSystem_Single);
    MorvaneFn_TMeshWrapperManagerMethodSetMeshTopology_meshTopologySystemSystem_Int32 topology =
        E(TMeshWrapperManagerMethodSetMeshTopology_meshTopologySystemSystem_Int32);
    MorvaneFn_TMeshWrapperManagerMethodSetSize_sizeSystemSystem_Int32 size = E(TMeshWrapperManagerMethodSetSize_sizeSystemSystem_Int32);
    MorvaneFn_TMeshWrapperManagerMethodSetColors_colorsSystemSystem_Boolean colors = E(TMeshWrapperManagerMethodSetColors_colorsSystemSystem_Boolean);
    MorvaneFn_TMeshWrapperManagerMethodPrepareMesh prepare = E(TMeshWrapperManagerMethodPrepareMesh);
    MorvaneFn_TMeshWrapperManagerMethodGetRealMeshSize_realSystemSystem_Int32 realSize = E(TMeshWrapperManagerMethodGetRealMeshSize_realSystemSystem_Int32);
    MorvaneFn_TMeshWrapperManagerMethodGetPointer pointer = E(TMeshWrapperManagerMethodGetPointer);
    MorvaneFn_TMeshWrapperManagerMethodSendToOpenGL_pointerSystemSystem_Int64 send = E(TMeshWrapperManagerMethodSendToOpenGL_pointerSystemSystem_Int64);
    MorvaneFn_MorvaneC2DRendererMethodSetMeshWrapperBounds_minX_minY_maxX_maxYSystemSystem_Single_SystemSystem_Single_SystemSystem_Single_SystemSystem_Single
        bounds = E(MorvaneC2DRendererMethodSetMeshWrapperBounds_minX_minY_maxX_maxYSystemSystem_Single_SystemSystem_Single_SystemSystem_Single_SystemSystem_Single);
};

int32_t MakeTexture(const char* name)
{
    auto make = E(Texture2DWrapperConstructorSystemSystem_Int32_SystemSystem_Int32_SystemSystem_String);
    auto format = E(Texture2DWrapperMethodSetFormat_bpp_color565SystemSystem_Int32_SystemSystem_Boolean);
    auto create = E(Texture2DWrapperMethodCreateTexture_format_dataTyppeSystemSystem_UInt32_SystemSystem_UInt32);
    const int32_t handle = make(64, 64, Bindings::StringNew(name));
    format(handle, 4, 0);
    create(handle, 0, 0);
    return handle;
}

// The thread's processor time in nanoseconds: on a shared machine it leaves out the time the
// thread waits for a processor.
double ThreadNs()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

// The baseline: the same draw records appended to a reused vector, one frame's worth a pass.
class CommandRecords {
public:
    explicit CommandRecords(int32_t draws) : m_draws(draws) { m_records.reserve(static_cast<size_t>(draws)); }
    void Frame()
    {
        m_records.clear();
        for (int32_t i = 0; i < m_draws; ++i) {
            platform::RenderCommand& c = m_records.emplace_back();
            c.form = platform::CommandMatrixForm::ModelTimesQuad;
            c.quad[0] = c.quad[1] = 16;
            c.quad[2] = static_cast<float>(i); // the quad's position
            c.propertyStart = static_cast<uint32_t>(i); // stands for the config snapshot
            c.pass = 1;
        }
        benchmark::DoNotOptimize(m_records.data());
    }

private:
    int32_t m_draws;
    std::vector<platform::RenderCommand> m_records;
};

// A leaner baseline: a plain 64-byte draw record (the mesh's and the material's addresses, the
// placement's eight numbers, pass, texture, filter and flags) appended to a reused vector. The
// addresses own nothing, as a recorded draw's mesh and material own nothing.
class PlainRecords {
public:
    explicit PlainRecords(int32_t draws) : m_draws(draws) { m_records.reserve(static_cast<size_t>(draws)); }
    void Frame()
    {
        m_records.clear();
        for (int32_t i = 0; i < m_draws; ++i)
            m_records.push_back({ m_mesh.get(), m_material.get(), { static_cast<float>(i % 1000), static_cast<float>(i / 1000), 16, 16, 0, 0, 1, 1 },
                                  1, i / 100, 1, 0 });
        benchmark::DoNotOptimize(m_records.data());
    }

private:
    struct Record {
        const platform::Mesh* mesh;
        const platform::Material* material;
        float placement[8];
        int32_t pass, texture, filter, flags;
    };
    static_assert(sizeof(Record) == 64);
    int32_t m_draws;
    std::vector<Record> m_records;
    lang::Ref<platform::Mesh> m_mesh = lang::MakeRef<platform::Mesh>();
    lang::Ref<platform::Material> m_material = lang::MakeRef<platform::Material>(u"record", u"record");
};

// Each iteration records one frame through the entries and one frame of each baseline, each
// timed by the thread's processor time, so all three see the same machine. ratio_to_64_byte_record
// is the figure with a target (quads: at most 6, no allocations), beside its baseline
// record64_ns, timed on the 64-byte loop's second pass so that it runs as fast as that loop run
// on its own; the ratio to the fuller command-record loop is shown too.
template <class Frame>
void Measure(benchmark::State& state, int32_t perFrame, Frame&& frame)
{
    CommandRecords commands(perFrame);
    PlainRecords plain(perFrame);
    commands.Frame();
    plain.Frame();
    double frameNs = 0, commandNs = 0, plainNs = 0;
    int64_t allocations = 0;
    for (auto _ : state) {
        const int64_t before = benchsupport::Allocations();
        double t0 = ThreadNs();
        frame();
        double t1 = ThreadNs();
        allocations += benchsupport::Allocations() - before;
        frameNs += t1 - t0;
        commands.Frame();
        t0 = ThreadNs();
        commandNs += t0 - t1;
        plain.Frame(); // untimed
        t0 = ThreadNs();
        plain.Frame();
        plainNs += ThreadNs() - t0;
    }
    const double n = static_cast<double>(state.iterations());
    const double perDraw = frameNs / n / perFrame, commandPerDraw = commandNs / n / perFrame, plainPerDraw = plainNs / n / perFrame;
    state.counters["ms_per_frame"] = frameNs / n / 1e6;
    state.counters["draws_per_second"] = 1e9 / perDraw;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
    state.counters["baseline_ns"] = commandPerDraw;
    state.counters["ratio_to_baseline"] = perDraw / commandPerDraw;
    state.counters["record64_ns"] = plainPerDraw;
    state.counters["ratio_to_64_byte_record"] = perDraw / plainPerDraw;
}

void QuadFrame(benchmark::State& state)
{
    constexpr int32_t kQuads = 10000;
    Entries e;
    const int32_t textures[2] = { MakeTexture("a"), MakeTexture("b") };
    auto frame = [&] {
        e.beforeFrame();
        e.shader(1, 0);
        for (int32_t i = 0; i < kQuads; ++i) {
            if (i % 100 == 0)
                e.bind(textures[(i / 100) % 2], 0);
            e.quad(static_cast<float>(i % 1000), static_cast<float>(i / 1000), 16, 16, 0, 0, 1, 1);
            e.draw();
        }
        e.afterFrame();
    };
    frame(); // warm the buffer's storage
    Measure(state, kQuads, frame);
}
BENCHMARK(QuadFrame)->Unit(benchmark::kMillisecond)->Repetitions(3);

void MeshFrame(benchmark::State& state)
{
    constexpr int32_t kMeshes = 1000;
    Entries e;
    auto frame = [&] {
        e.beforeFrame();
        e.shader(1, 1);
        for (int32_t i = 0; i < kMeshes; ++i) {
            e.topology(i % 2 == 0 ? 2 : 0);
            e.size(1 + i % 40);
            e.colors(i % 3 == 0 ? 1 : 0);
            e.prepare();
            int32_t vertices = 0;
            e.realSize(&vertices);
            const int64_t address = e.pointer();
            e.send(address);
            e.bounds(0, 0, 10, 10);
            e.draw();
        }
        e.afterFrame();
    };
    frame(); // the pool fills once
    Measure(state, kMeshes, frame);
}
BENCHMARK(MeshFrame)->Unit(benchmark::kMillisecond)->Repetitions(3);

} // namespace

BENCHMARK_MAIN();
