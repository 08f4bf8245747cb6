// Base library text and numbers: FloatToStrX against snprintf("%.15G"), hash-list lookups
// among 100,000 names, and TStream 4 KiB writes and reads against memcpy of the same bytes.
// Each figure is printed beside its baseline from the same run.
#include "baselib/Maths.h"
#include "baselib/THashList.h"
#include "baselib/TStream.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

std::vector<double> Values()
{
    std::mt19937_64 rng(7);
    std::vector<double> v(4096);
    for (double& x : v)
        x = std::uniform_real_distribution<double>(-1e6, 1e6)(rng);
    return v;
}

void BM_FloatToStrX(benchmark::State& state)
{
    const auto values = Values();
    char16_t out[32];
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(baselib::Maths::FloatToStrX(values[i++ & 4095], out));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FloatToStrX);

void BM_Snprintf15G(benchmark::State& state)
{
    const auto values = Values();
    char out[40];
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::snprintf(out, sizeof out, "%.15G", values[i++ & 4095]));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Snprintf15G);

void BM_HashListLookup(benchmark::State& state)
{
    baselib::THashList<baselib::THashIntVar> list;
    std::vector<std::u16string> names;
    for (int i = 0; i < 100000; ++i) {
        const std::string n = "textures/file_" + std::to_string(i) + ".png";
        names.emplace_back(n.begin(), n.end());
        list.AddObject(lang::MakeRef<baselib::THashIntVar>(names.back(), i));
    }
    size_t i = 0;
    for (auto _ : state) {
        const std::u16string& name = names[(i++ * 7919) % names.size()];
        benchmark::DoNotOptimize(list.GetObjectIgnoreCase(baselib::NullableText(name)).get());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HashListLookup);

constexpr size_t kPiece = 4096;
constexpr size_t kPieces = 4096;  // 16 MiB per round

void BM_TStreamWriteRead4K(benchmark::State& state)
{
    std::vector<uint8_t> piece(kPiece, 0x5A), back(kPiece);
    for (auto _ : state) {
        baselib::TStream stream;
        for (size_t k = 0; k < kPieces; ++k)
            stream.Write(piece);
        stream.Position(0);
        for (size_t k = 0; k < kPieces; ++k)
            stream.Read(back, static_cast<int32_t>(kPiece));
        benchmark::DoNotOptimize(back.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kPiece * kPieces * 2));
}
BENCHMARK(BM_TStreamWriteRead4K);

void BM_MemcpyBaseline4K(benchmark::State& state)
{
    std::vector<uint8_t> piece(kPiece, 0x5A), back(kPiece);
    for (auto _ : state) {
        std::vector<uint8_t> buffer;
        for (size_t k = 0; k < kPieces; ++k) {
            const size_t at = buffer.size();
            buffer.resize(at + kPiece);
            std::memcpy(buffer.data() + at, piece.data(), kPiece);
        }
        for (size_t k = 0; k < kPieces; ++k)
            std::memcpy(back.data(), buffer.data() + k * kPiece, kPiece);
        benchmark::DoNotOptimize(back.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kPiece * kPieces * 2));
}
BENCHMARK(BM_MemcpyBaseline4K);

} // namespace

// Prints the ratios to the baselines after the usual table.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    struct Reporter : benchmark::ConsoleReporter {
        std::map<std::string, double> times;
        void ReportRuns(const std::vector<Run>& runs) override
        {
            for (const Run& r : runs)
                times[r.benchmark_name()] = r.GetAdjustedRealTime();
            ConsoleReporter::ReportRuns(runs);
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [&](const char* a, const char* b) {
        if (reporter.times.count(a) && reporter.times.count(b) && reporter.times[b] > 0)
            std::printf("%s / %s = %.2f\n", a, b, reporter.times[a] / reporter.times[b]);
    };
    ratio("BM_FloatToStrX", "BM_Snprintf15G");
    ratio("BM_TStreamWriteRead4K", "BM_MemcpyBaseline4K");
    if (reporter.times.count("BM_HashListLookup"))
        std::printf("hash-list lookups per second = %.1f million\n", 1e3 / reporter.times["BM_HashListLookup"]);
    benchmark::Shutdown();
    return 0;
}
