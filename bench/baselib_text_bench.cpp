// Base library text and numbers: FloatToStrX against std::to_chars(general, 15) (target: at
// most 1.1x) and snprintf("%.15G"), hash-list lookups (target: at least 20 million a second)
// among 100,000 names against std::unordered_map of the same keys, and TStream 4 KiB writes
// and reads against memcpy of the same bytes. Each figure is printed beside its baseline
// from the same run; with --benchmark_repetitions the medians are compared.
#include "baselib/Maths.h"
#include "baselib/THashList.h"
#include "baselib/TStream.h"

#include "support/TimesReporter.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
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

// The same digits in the library's general form, into a char buffer.
void BM_ToCharsGeneral15(benchmark::State& state)
{
    const auto values = Values();
    char out[40];
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::to_chars(out, out + sizeof out, values[i++ & 4095], std::chars_format::general, 15).ptr);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ToCharsGeneral15);

// 100,000 names and a list holding them, built once. The lookups visit the names in a
// scattered order; the query texts are laid out in that order, as a caller's freshly made
// names would be, so the figure is the table's own cost.
struct HashListFixture {
    baselib::THashList<baselib::THashIntVar> list;
    std::unordered_map<std::u16string, lang::Ref<baselib::THashIntVar>> map;
    std::vector<std::u16string> queries;
    std::vector<uint32_t> hashes;

    HashListFixture()
    {
        constexpr size_t kNames = 100000;
        std::vector<std::u16string> names;
        for (size_t i = 0; i < kNames; ++i) {
            const std::string n = "textures/file_" + std::to_string(i) + ".png";
            names.emplace_back(n.begin(), n.end());
            auto v = lang::MakeRef<baselib::THashIntVar>(names.back(), static_cast<int32_t>(i));
            list.AddObject(v);
            map.emplace(names.back(), v);
        }
        for (size_t i = 0; i < kNames; ++i) {
            queries.push_back(names[(i * 7919) % kNames]);
            hashes.push_back(baselib::NameHash(queries.back()));
        }
    }
    static const HashListFixture& Get()
    {
        static const HashListFixture fixture;
        return fixture;
    }
};

template <class Lookup>
void RunLookups(benchmark::State& state, Lookup&& lookup)
{
    const HashListFixture& f = HashListFixture::Get();
    size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lookup(f, k));
        k = k + 1 == f.queries.size() ? 0 : k + 1;
    }
    state.SetItemsProcessed(state.iterations());
}

// The name is hashed on each lookup.
void BM_HashListLookup(benchmark::State& state)
{
    RunLookups(state, [](const HashListFixture& f, size_t k) { return f.list.TryGetObjectIgnoreCase(baselib::NullableText(f.queries[k])); });
}
BENCHMARK(BM_HashListLookup);

void BM_HashListLookupRef(benchmark::State& state)
{
    RunLookups(state, [](const HashListFixture& f, size_t k) { return f.list.GetObjectIgnoreCase(baselib::NullableText(f.queries[k])).get(); });
}
BENCHMARK(BM_HashListLookupRef);

void BM_HashListLookupKnownHash(benchmark::State& state)
{
    RunLookups(state, [](const HashListFixture& f, size_t k) {
        return f.list.TryGetObjectIgnoreCase(f.hashes[k], baselib::NullableText(f.queries[k]));
    });
}
BENCHMARK(BM_HashListLookupKnownHash);

// The name hash alone, over the same texts.
void BM_NameHash(benchmark::State& state)
{
    RunLookups(state, [](const HashListFixture& f, size_t k) { return baselib::NameHash(f.queries[k]); });
}
BENCHMARK(BM_NameHash);

void BM_UnorderedMapLookup(benchmark::State& state)
{
    RunLookups(state, [](const HashListFixture& f, size_t k) { return f.map.find(f.queries[k])->second.get(); });
}
BENCHMARK(BM_UnorderedMapLookup);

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
    benchsupport::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [&](const char* a, const char* b, const char* target = "") {
        if (const auto ta = reporter.Time(a), tb = reporter.Time(b); ta && tb)
            std::printf("%s / %s = %.2f%s\n", a, b, *ta / *tb, target);
    };
    ratio("BM_FloatToStrX", "BM_ToCharsGeneral15", " (target: at most 1.10)");
    ratio("BM_FloatToStrX", "BM_Snprintf15G");
    ratio("BM_TStreamWriteRead4K", "BM_MemcpyBaseline4K");
    ratio("BM_HashListLookup", "BM_UnorderedMapLookup");
    ratio("BM_HashListLookupRef", "BM_UnorderedMapLookup");
    ratio("BM_HashListLookupKnownHash", "BM_UnorderedMapLookup");
    for (const char* name : { "BM_HashListLookup", "BM_HashListLookupRef", "BM_HashListLookupKnownHash", "BM_UnorderedMapLookup" })
        if (const auto t = reporter.Time(name))
            std::printf("%s: %.1f million lookups per second among 100,000 names%s\n", name, 1e3 / *t,
                std::string_view(name) == "BM_HashListLookup" ? " (target: at least 20)" : "");
    benchmark::Shutdown();
    return 0;
}
