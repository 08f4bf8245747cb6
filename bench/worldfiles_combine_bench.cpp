// Combining of 1,000 instances of a 24-vertex mesh with normals, tangents and two texture
// sets, against a plain loop in the same run that applies the same matrices to the same
// positions and normals (points, and directions through the inverse-transpose, normalised)
// into arrays allocated beforehand: the arithmetic floor. Reports vertices per second, the
// ratio to the floor, and heap allocations per Combine beside the seven output arrays.
// The allocator keeps freed memory (no trimming, no separate mappings), as in a process that
// has been running for a while: otherwise every round pays the kernel for fresh pages, which
// the floor, writing into arrays made once, never does.
#include "platform/math/Quaternion.h"
#include "worldfiles/mesh/MeshCombineUtility.h"

#include "support/AllocationCounter.h"
#include "support/TimesReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <malloc.h>
#include <vector>

namespace {

using platform::Matrix4x4;
using platform::Vector2;
using platform::Vector3;
using platform::Vector4;
using worldfiles::MeshCombineUtility;

constexpr int kInstances = 1000;

// A cube of 24 vertices (4 per face) and 12 triangles.
lang::Ref<platform::Mesh> Cube()
{
    std::vector<Vector3> v, n;
    std::vector<Vector4> t;
    std::vector<Vector2> uv;
    std::vector<int32_t> tri;
    const Vector3 axes[3] = { { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } };
    for (int a = 0; a < 3; ++a)
        for (float sign : { 1.0f, -1.0f }) {
            const Vector3 normal = axes[a] * sign, u = axes[(a + 1) % 3], w = axes[(a + 2) % 3];
            const auto base = static_cast<int32_t>(v.size());
            for (int k = 0; k < 4; ++k) {
                v.push_back(normal * 0.5f + u * ((k & 1) ? 0.5f : -0.5f) + w * ((k & 2) ? 0.5f : -0.5f));
                n.push_back(normal);
                t.push_back({ u.x, u.y, u.z, 1 });
                uv.push_back({ (k & 1) ? 1.0f : 0.0f, (k & 2) ? 1.0f : 0.0f });
            }
            tri.insert(tri.end(), { base, base + 1, base + 2, base + 2, base + 1, base + 3 });
        }
    auto mesh = lang::MakeRef<platform::Mesh>();
    mesh->SetVertices(v);
    mesh->SetNormals(n);
    mesh->SetTangents(t);
    mesh->SetUVs(uv);
    mesh->SetUV2s(uv);
    mesh->SetTriangles(tri);
    return mesh;
}

std::vector<MeshCombineUtility::MeshInstance> Instances()
{
    const auto cube = Cube();
    std::vector<MeshCombineUtility::MeshInstance> out;
    for (int i = 0; i < kInstances; ++i)
        out.push_back({ cube, 0,
            Matrix4x4::TRS({ float(i % 40), 0, float(i / 40) }, platform::Quaternion::Euler(0, float(i * 7 % 360), 0), { 1, 1.5f, 1 }) });
    return out;
}

int64_t g_allocations = 0;
int64_t g_combines = 0;

void BM_Combine(benchmark::State& state)
{
    const auto instances = Instances();
    int64_t allocations = 0, combines = 0;
    for (auto _ : state) {
        const int64_t before = benchsupport::Allocations();
        auto mesh = MeshCombineUtility::Combine(instances, false);
        allocations += benchsupport::Allocations() - before;
        ++combines;
        benchmark::DoNotOptimize(mesh);
    }
    g_allocations += allocations;
    g_combines += combines;
    state.counters["vertices/s"] = benchmark::Counter(double(state.iterations()) * kInstances * 24, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Combine)->Unit(benchmark::kMicrosecond);

void BM_TransformLoopBaseline(benchmark::State& state)
{
    const auto instances = Instances();
    std::vector<Vector3> positions(size_t(kInstances) * 24), normals(size_t(kInstances) * 24);
    for (auto _ : state) {
        size_t o = 0;
        for (const auto& instance : instances) {
            const Matrix4x4& m = instance.transform;
            const Matrix4x4 it = m.Inverse().Transpose();
            const auto& v = instance.mesh->vertices();
            const auto& n = instance.mesh->normals();
            for (size_t i = 0; i < v.size(); ++i, ++o) {
                positions[o] = m.MultiplyPoint3x4(v[i]);
                normals[o] = it.MultiplyVector(n[i]).Normalized();
            }
        }
        benchmark::DoNotOptimize(positions.data());
        benchmark::DoNotOptimize(normals.data());
        benchmark::ClobberMemory();
    }
    state.counters["vertices/s"] = benchmark::Counter(double(state.iterations()) * kInstances * 24, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TransformLoopBaseline)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    benchmark::Initialize(&argc, argv);
    benchsupport::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (const auto a = reporter.Time("BM_Combine"), b = reporter.Time("BM_TransformLoopBaseline"); a && b)
        std::printf("BM_Combine / BM_TransformLoopBaseline = %.2f (target at most 2)\n", *a / *b);
    if (g_combines > 0)
        std::printf("heap allocations per Combine: %.1f (7 output arrays, the rest is the mesh object)\n",
            double(g_allocations) / double(g_combines));
    benchmark::Shutdown();
    return 0;
}
