// The compact transform text: encode of one placed object's transform, decode, and the
// writer's decode check (three approximate comparisons), against snprintf("%.7G") and strtof
// of the same nine numbers in the same run. Also counts heap allocations per decoded vector
// (the text buffer is reused, as the writer of a map file reuses it).
#include "worldfiles/VectorApproximation.h"
#include "worldfiles/VellJSONTemplates.h"

#include "support/AllocationCounter.h"
#include "support/TimesReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using platform::Vector3;
using worldfiles::VellJSONTemplates;

const Vector3 kPosition { 1234.567f, -0.03125f, 98.76543f };
const Vector3 kScale { 1.25f, 2.5f, 0.75f };
const Vector3 kRotation { 12.5f, 270.0f, -45.125f };

int64_t g_decodeAllocations = 0;
int64_t g_decodedVectors = 0;

void BM_CompactTransformEncodeDecodeChecked(benchmark::State& state)
{
    std::string text;
    text.reserve(128);
    int64_t allocations = 0;
    int64_t vectors = 0;
    for (auto _ : state) {
        text.clear();
        VellJSONTemplates::AppendCompactText(kPosition, kScale, kRotation, text);
        Vector3 p {}, r {}, s {};
        const int64_t before = benchsupport::Allocations();
        VellJSONTemplates::DecodeCompactText(text, p, r, s);
        allocations += benchsupport::Allocations() - before;
        vectors += 3;
        const bool same = worldfiles::ApproximatelyEqual(p, kPosition) && worldfiles::ApproximatelyEqual(r, kRotation)
            && worldfiles::ApproximatelyEqual(s, kScale);
        benchmark::DoNotOptimize(same);
        benchmark::ClobberMemory();
    }
    g_decodeAllocations += allocations;
    g_decodedVectors += vectors;
}
BENCHMARK(BM_CompactTransformEncodeDecodeChecked);

void BM_Snprintf7GStrtofBaseline(benchmark::State& state)
{
    const float values[9] = { kPosition.x, kPosition.y, kPosition.z, kScale.x, kScale.y, kScale.z, kRotation.x, kRotation.y, kRotation.z };
    char texts[9][32];
    for (auto _ : state) {
        for (int i = 0; i < 9; ++i)
            std::snprintf(texts[i], sizeof texts[i], "%.7G", static_cast<double>(values[i]));
        float sum = 0.0f;
        for (int i = 0; i < 9; ++i)
            sum += std::strtof(texts[i], nullptr);
        benchmark::DoNotOptimize(sum);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Snprintf7GStrtofBaseline);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchsupport::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (const auto a = reporter.Time("BM_CompactTransformEncodeDecodeChecked"), b = reporter.Time("BM_Snprintf7GStrtofBaseline"); a && b)
        std::printf("BM_CompactTransformEncodeDecodeChecked / BM_Snprintf7GStrtofBaseline = %.2f (target at most 2)\n", *a / *b);
    if (g_decodedVectors > 0)
        std::printf("heap allocations per decoded vector: %.3f\n", static_cast<double>(g_decodeAllocations) / static_cast<double>(g_decodedVectors));
    benchmark::Shutdown();
    return 0;
}
