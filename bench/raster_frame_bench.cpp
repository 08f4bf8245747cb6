// A 1024 x 768 frame of 10,000 textured unit quads (16 x 16 pixels each, a 32 x 32 bilinear
// texture, alpha blending, blend pass 1) run by the pixel executor, against a plain integer
// row loop in the same run that does the same work for the same quads: per pixel a bilinear
// sample of the texture in fixed point (clamped texel reads), the draw colour and the blend,
// in bytes. After the runs the ratio is printed (target: at most 5), with a memcpy of the
// target for scale.
#include "platform/raster/CommandExecutor.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"

#include "support/TimesReporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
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
    std::vector<uint8_t> texels;
    std::vector<std::array<int32_t, 3>> quads; // left, bottom row, alpha in 1/4

    Scene()
    {
        raster::CommandExecutor::Install();
        auto texture = lang::MakeRef<Texture2D>(32, 32, TextureFormat::RGBA32, false, false);
        texels.resize(32 * 32 * 4);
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
            // The projection puts native y on row (height - y); the quad covers 16 rows below.
            quads.push_back({ static_cast<int32_t>(placement.m03), kHeight - static_cast<int32_t>(placement.m13) - 16, i % 4 + 1 });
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

// The baseline: the same quads drawn by plain integer row loops. Texture coordinates step in
// 16.16 fixed point along the row (two texels a pixel), bilinear weights are 8-bit, texel
// reads are clamped to the texture; the colour (1, 0.8, 0.6, alpha) and the source-alpha
// blend are done in bytes.
void BM_IntegerRowLoop(benchmark::State& state)
{
    Scene& scene = TheScene();
    std::vector<uint8_t> target(static_cast<size_t>(kWidth) * kHeight * 4, 0);
    const uint8_t* tex = scene.texels.data();
    const uint32_t colour[3] = { 256, 205, 154 };
    for (auto _ : state) {
        for (const auto& [left, bottom, quarter] : scene.quads) {
            const uint32_t alpha = static_cast<uint32_t>(quarter) * 64;
            for (int32_t row = 0; row < 16; ++row) {
                // v runs from the texture's first row at the quad's top edge.
                const int32_t vFixed = ((15 - row) * 2 + 1) * 32768 - 32768;
                const int32_t ty0 = std::clamp(vFixed >> 16, 0, 31), ty1 = std::min(ty0 + 1, 31);
                const uint32_t wy = static_cast<uint32_t>(vFixed >> 8) & 255;
                uint8_t* out = target.data() + (static_cast<size_t>(bottom + row) * kWidth + static_cast<size_t>(left)) * 4;
                for (int32_t px = 0; px < 16; ++px) {
                    const int32_t uFixed = (px * 2 + 1) * 32768 - 32768;
                    const int32_t tx0 = std::clamp(uFixed >> 16, 0, 31), tx1 = std::min(tx0 + 1, 31);
                    const uint32_t wx = static_cast<uint32_t>(uFixed >> 8) & 255;
                    const uint8_t* a = tex + (ty0 * 32 + tx0) * 4;
                    const uint8_t* b = tex + (ty0 * 32 + tx1) * 4;
                    const uint8_t* c = tex + (ty1 * 32 + tx0) * 4;
                    const uint8_t* d = tex + (ty1 * 32 + tx1) * 4;
                    uint32_t s[4];
                    for (int k = 0; k < 4; ++k) {
                        const uint32_t bottomMix = a[k] * (256 - wx) + b[k] * wx;
                        const uint32_t topMix = c[k] * (256 - wx) + d[k] * wx;
                        s[k] = (bottomMix * (256 - wy) + topMix * wy) >> 16;
                    }
                    const uint32_t sa = (s[3] * alpha) >> 8;
                    for (int k = 0; k < 3; ++k) {
                        const uint32_t sc = (s[k] * colour[k]) >> 8;
                        out[px * 4 + k] = static_cast<uint8_t>((sc * sa + out[px * 4 + k] * (255 - sa) + 127) / 255);
                    }
                    out[px * 4 + 3] = static_cast<uint8_t>((sa * sa + out[px * 4 + 3] * (255 - sa) + 127) / 255);
                }
            }
        }
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kQuads);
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
BENCHMARK(BM_IntegerRowLoop)->Unit(benchmark::kMillisecond);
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
    const auto frame = reporter.Time("BM_FrameOfTexturedQuads"), loop = reporter.Time("BM_IntegerRowLoop"),
               copy = reporter.Time("BM_MemcpyOfTheTarget");
    if (frame && loop)
        std::printf("frame of %d quads: %.3f ms, integer row loop: %.3f ms, frame / row loop = %.2f (target: at most 5)\n", kQuads, *frame,
            *loop, *frame / *loop);
    if (frame && copy)
        std::printf("memcpy of the %dx%d target: %.3f ms, frame / memcpy = %.1f\n", kWidth, kHeight, *copy, *frame / *copy);
    benchmark::Shutdown();
    return 0;
}
