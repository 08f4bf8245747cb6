// A 1024 x 768 frame of 10,000 textured unit quads (16 x 16 pixels each, a 32 x 32 bilinear
// texture, alpha blending) run by the pixel executor, against a memcpy of the target's bytes
// in the same run. After the runs the ratio is printed.
#include "platform/raster/CommandExecutor.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"

#include "support/TimesReporter.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace platform;

constexpr int32_t kWidth = 1024;
constexpr int32_t kHeight = 768;
constexpr int32_t kQuads = 10000;
constexpr float kSide = 16.0f;

struct Scene {
    lang::Ref<RenderTexture> target = lang::MakeRef<RenderTexture>(kWidth, kHeight, 0);
    CommandBuffer buffer;

    Scene()
    {
        raster::CommandExecutor::Install();
        auto texture = lang::MakeRef<Texture2D>(32, 32, TextureFormat::RGBA32, false, false);
        std::vector<uint8_t> texels(32 * 32 * 4);
        for (size_t i = 0; i < texels.size(); ++i)
            texels[i] = static_cast<uint8_t>(i * 7 + 13);
        texture->WritePixels(texels.data(), texels.size());
        texture->SetFilterMode(FilterMode::Bilinear);

        auto quad = lang::MakeRef<Mesh>();
        const std::array<Vector3, 4> positions { { { 0, 0, 0 }, { 1, 0, 0 }, { 1, 1, 0 }, { 0, 1, 0 } } };
        const std::array<Vector2, 4> uvs { { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } } };
        const std::array<int32_t, 4> indices { 0, 1, 2, 3 };
        quad->SetVertices(positions);
        quad->SetUVs(uvs);
        quad->SetIndices(indices, MeshTopology::Quads, 0);
        quad->UploadMeshData(false);
        auto material = lang::MakeRef<Material>(u"ColTex", u"ColTex", 4);

        buffer.SetViewProjectionMatrices(Matrix4x4::Identity(), Matrix4x4::Ortho(0, kWidth, kHeight, 0, -1, 1));
        std::mt19937 random(7);
        std::uniform_real_distribution<float> x(0, kWidth - kSide), y(0, kHeight - kSide);
        MaterialPropertyBlock block;
        block.SetTexture(Shader::PropertyToID("_MainTex"), texture);
        for (int32_t i = 0; i < kQuads; ++i) {
            Matrix4x4 placement = Matrix4x4::Identity();
            placement.m00 = kSide;
            placement.m11 = kSide;
            placement.m03 = static_cast<float>(static_cast<int32_t>(x(random)));
            placement.m13 = static_cast<float>(static_cast<int32_t>(y(random)));
            Matrix4x4 config;
            config.SetRow(0, { 0, 0, 1, 1 });
            config.SetRow(1, { 0, 1, 99, 0 });
            config.SetRow(2, { 1024, 768, 1025, 769 });
            config.SetRow(3, { 1.0f, 0.8f, 0.6f, (i % 4 + 1) / 4.0f });
            block.SetMatrix(Shader::PropertyToID("_config"), config);
            buffer.DrawMesh(quad, placement, material, 0, 1, &block);
        }
        keep = quad;
    }
    lang::Ref<Mesh> keep;
};

Scene& TheScene()
{
    static Scene scene;
    return scene;
}

void BM_FrameOfTexturedQuads(benchmark::State& state)
{
    Scene& scene = TheScene();
    RenderTexture::SetActive(scene.target);
    const int64_t before = raster::CommandExecutor::PixelsWritten();
    for (auto _ : state) {
        Graphics::ExecuteCommandBuffer(scene.buffer);
        benchmark::ClobberMemory();
    }
    RenderTexture::SetActive(nullptr);
    state.SetItemsProcessed(state.iterations() * kQuads);
    state.counters["pixels/frame"] = static_cast<double>(raster::CommandExecutor::PixelsWritten() - before) / static_cast<double>(state.iterations());
}

void BM_MemcpyOfTheTarget(benchmark::State& state)
{
    std::vector<uint8_t> from(static_cast<size_t>(kWidth) * kHeight * 4, 1), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(from.size()));
}

BENCHMARK(BM_FrameOfTexturedQuads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyOfTheTarget)->Unit(benchmark::kMillisecond);

// Prints the usual table and keeps the time per iteration of each run for the ratio.
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchsupport::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto frame = reporter.Time("BM_FrameOfTexturedQuads"), copy = reporter.Time("BM_MemcpyOfTheTarget");
    if (frame && copy)
        std::printf("frame of %d quads: %.3f ms, memcpy of the %dx%d target: %.3f ms, frame / memcpy = %.1f\n", kQuads, *frame, kWidth,
            kHeight, *copy, *frame / *copy);
    benchmark::Shutdown();
    return 0;
}
