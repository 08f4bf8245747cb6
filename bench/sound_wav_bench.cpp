// Reading a 64 MiB 16-bit stereo WAV held in memory into float samples per channel, in MB/s,
// against a plain loop that copies the same bytes and converts them (the floor any reader
// pays); the ratio to that baseline, measured in the same run, is printed as a counter.
#include "sound/WAV.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

namespace {

// 64 MiB is 67,108,864 bytes, or 16,777,216 stereo frames of 4 bytes. Keep it a multiple of 4,
// since the loops divide it into whole frames, and small enough for the header's 32-bit size
// fields.
constexpr size_t kDataBytes = 64u << 20;

const std::vector<uint8_t>& WaveFile()
{
    // Built on the first call and then shared. Each benchmark calls this before its timing loop,
    // so the fill isn't measured.
    static const std::vector<uint8_t> file = [] {
        std::vector<uint8_t> f(44 + kDataBytes);
        // These copy the host's byte order, while WAV fields are little-endian, so the header is
        // right only on a little-endian host.
        auto u32 = [&](size_t at, uint32_t v) { std::memcpy(f.data() + at, &v, 4); };
        auto u16 = [&](size_t at, uint16_t v) { std::memcpy(f.data() + at, &v, 2); };
        std::memcpy(f.data(), "RIFF", 4);
        // The RIFF size leaves out the 8 bytes of tag and size before it: 44 + 67,108,864 - 8 =
        // 67,108,900.
        u32(4, static_cast<uint32_t>(f.size() - 8));
        std::memcpy(f.data() + 8, "WAVEfmt ", 8);
        u32(16, 16);
        u16(20, 1);
        u16(22, 2);
        u32(24, 44100);
        u32(28, 44100 * 4);
        u16(32, 4);
        u16(34, 16);
        std::memcpy(f.data() + 36, "data", 4);
        u32(40, static_cast<uint32_t>(kDataBytes));
        uint32_t x = 1;
        // A fixed seed gives the same samples in every run. The top byte is used because the low
        // bits of such a generator repeat after short periods.
        for (size_t i = 44; i < f.size(); ++i) {
            x = x * 1664525u + 1013904223u;
            f[i] = static_cast<uint8_t>(x >> 24);
        }
        return f;
    }();
    return file;
}

void BM_MemcpyAndConvert(benchmark::State& state)
{
    const auto& file = WaveFile();
    std::vector<int16_t> copy(kDataBytes / 2);
    const size_t frames = kDataBytes / 4;
    for (auto _ : state) {
        std::memcpy(copy.data(), file.data() + 44, kDataBytes);
        // Allocated and zeroed inside the loop, so the baseline pays for fresh output too.
        std::vector<float> left(frames), right(frames);
        for (size_t i = 0; i < frames; ++i) {
            // Scales to [-1, 1): -32768 becomes -1.0 and 16384 becomes 0.5.
            left[i] = copy[2 * i] * (1.0f / 32768.0f);
            right[i] = copy[2 * i + 1] * (1.0f / 32768.0f);
        }
        benchmark::DoNotOptimize(left.data());
        benchmark::DoNotOptimize(right.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kDataBytes));
}

void BM_WavReader(benchmark::State& state)
{
    const auto& file = WaveFile();
    for (auto _ : state) {
        sound::WAV wav(file);
        benchmark::DoNotOptimize(wav.LeftChannel.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kDataBytes));
}

// Both in one run, so the ratio holds on a busy machine.
void BM_WavReaderRatioToBaseline(benchmark::State& state)
{
    const auto& file = WaveFile();
    std::vector<int16_t> copy(kDataBytes / 2);
    const size_t frames = kDataBytes / 4;
    double ours = 0, baseline = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        // Lives until the iteration ends, after t2, so its destruction counts in neither time; the
        // same holds for the baseline's vectors.
        sound::WAV wav(file);
        benchmark::DoNotOptimize(wav.LeftChannel.data());
        auto t1 = std::chrono::steady_clock::now();
        std::memcpy(copy.data(), file.data() + 44, kDataBytes);
        std::vector<float> left(frames), right(frames);
        for (size_t i = 0; i < frames; ++i) {
            left[i] = copy[2 * i] * (1.0f / 32768.0f);
            right[i] = copy[2 * i + 1] * (1.0f / 32768.0f);
        }
        benchmark::DoNotOptimize(left.data());
        benchmark::DoNotOptimize(right.data());
        auto t2 = std::chrono::steady_clock::now();
        ours += std::chrono::duration<double>(t1 - t0).count();
        baseline += std::chrono::duration<double>(t2 - t1).count();
    }
    // MB here means 10^6 bytes: 5 iterations are about 335.5 MB, so 0.5 s in total gives about 671
    // MB/s.
    state.counters["reader_MBps"] = static_cast<double>(state.iterations()) * kDataBytes / 1e6 / ours;
    state.counters["baseline_MBps"] = static_cast<double>(state.iterations()) * kDataBytes / 1e6 / baseline;
    // Above 1 means the reader is slower than the plain loop.
    state.counters["time_ratio_to_baseline"] = ours / baseline;
}

} // namespace

BENCHMARK(BM_MemcpyAndConvert)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WavReader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WavReaderRatioToBaseline)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
