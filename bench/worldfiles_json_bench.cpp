// JSON objects of many keys: one object of 100,000 keys (about 1.4 MB, as a map's tile records
// or a player text may carry), parsed into the object model by the fast parse and by the
// library's parse (a leading comment sends it there), and read by the typed stream (every key
// skipped, repeats watched), against the object-model parse of an array of the same 100,000
// keys and values in the same run. Each key costs a constant time, so the ratios stay small
// and do not grow with the count.
#include "worldfiles/VellEditorLayer.h"
#include "worldfiles/files/VellFileUtilities.h"
#include "worldfiles/json/JsonNode.h"

#include "support/TimesReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kKeys = 100000;

std::string Members(bool asObject)
{
    std::string text = asObject ? "{" : "[";
    for (int i = 0; i < kKeys; ++i) {
        if (i)
            text += ',';
        text += "\"key" + std::to_string(i) + (asObject ? "\":" : "\",") + std::to_string(i);
    }
    text += asObject ? "}" : "]";
    return text;
}

const std::string& ObjectText()
{
    static const std::string text = Members(true);
    return text;
}

void BM_ParseObjectOf100000Keys(benchmark::State& state)
{
    for (auto _ : state) {
        const auto node = worldfiles::JsonNode::Parse(ObjectText());
        benchmark::DoNotOptimize(node.Count());
    }
}
BENCHMARK(BM_ParseObjectOf100000Keys)->Unit(benchmark::kMillisecond);

void BM_LibraryParseObjectOf100000Keys(benchmark::State& state)
{
    const std::string text = "// through the library's parse\n" + ObjectText();
    for (auto _ : state) {
        const auto node = worldfiles::JsonNode::Parse(text);
        benchmark::DoNotOptimize(node.Count());
    }
}
BENCHMARK(BM_LibraryParseObjectOf100000Keys)->Unit(benchmark::kMillisecond);

void BM_StreamReadObjectOf100000Keys(benchmark::State& state)
{
    for (auto _ : state) {
        const auto layer = worldfiles::VellFileUtilities::DeserializeObject<worldfiles::VellEditorLayer>(ObjectText());
        benchmark::DoNotOptimize(layer.has_value());
    }
}
BENCHMARK(BM_StreamReadObjectOf100000Keys)->Unit(benchmark::kMillisecond);

void BM_ParseArrayOf100000KeysBaseline(benchmark::State& state)
{
    const std::string text = Members(false);
    for (auto _ : state) {
        const auto node = worldfiles::JsonNode::Parse(text);
        benchmark::DoNotOptimize(node.Count());
    }
}
BENCHMARK(BM_ParseArrayOf100000KeysBaseline)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchsupport::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto baseline = reporter.Time("BM_ParseArrayOf100000KeysBaseline");
    for (const char* name : { "BM_ParseObjectOf100000Keys", "BM_LibraryParseObjectOf100000Keys", "BM_StreamReadObjectOf100000Keys" })
        if (const auto t = reporter.Time(name); t && baseline)
            std::printf("%s / BM_ParseArrayOf100000KeysBaseline = %.2f\n", name, *t / *baseline);
    std::printf("target: each at most 4 (a search of the members for each member took about 1,000 times as long here)\n");
    benchmark::Shutdown();
    return 0;
}
