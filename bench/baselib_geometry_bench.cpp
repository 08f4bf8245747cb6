// BSP tree against a brute-force scan over the same 100,000 rectangles: filing them all,
// and answering 1,000 overlap queries. After the runs the ratio of each pair is printed.

#include "baselib/geometry/TBSPTree.h"

#include "support/TimesReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

using namespace baselib;

namespace {

constexpr int kObjects = 100000;
constexpr int kQueries = 1000;
constexpr int32_t kWorld = 65536;
// Objects sit on a grid of 64-unit cells, as sprites and tiles of a 2D map do. (An object
// at arbitrary coordinates is filed down to unit-sized nodes along its edges, some hundreds
// of entries for a 256-unit rectangle, which is the cost of filing in covered nodes.)
constexpr int32_t kCell = 64;

struct Scene {
    std::vector<TRectangle> rects;
    std::vector<TRectangle> queries;
};

const Scene& GetScene()
{
    static const Scene scene = [] {
        Scene s;
        std::mt19937 rng(42);
        std::uniform_int_distribution<int32_t> cell(0, kWorld / kCell - 5), cells(1, 4);
        std::uniform_int_distribution<int32_t> pos(0, kWorld - 1024), querySize(1, 1024);
        for (int i = 0; i < kObjects; ++i)
            s.rects.emplace_back(cell(rng) * kCell, cell(rng) * kCell, cells(rng) * kCell, cells(rng) * kCell);
        for (int i = 0; i < kQueries; ++i)
            s.queries.emplace_back(pos(rng), pos(rng), querySize(rng), querySize(rng));
        return s;
    }();
    return scene;
}

using Tree = TBSPTree<int32_t>;

lang::Ref<Tree> BuildTree(const Scene& scene)
{
    auto root = Tree::GetOne();
    root->Set(nullptr, 0, 0, kWorld, kWorld, true);
    for (int32_t id = 0; id < kObjects; ++id)
        root->AddObject(id, scene.rects[id]);
    return root;
}

void BM_BspInsert(benchmark::State& state)
{
    const Scene& scene = GetScene();
    for (auto _ : state) {
        auto root = BuildTree(scene);
        benchmark::DoNotOptimize(root.get());
        state.PauseTiming();
        root->Clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}

// The brute-force "index": the rectangles in one array.
void BM_BruteInsert(benchmark::State& state)
{
    const Scene& scene = GetScene();
    for (auto _ : state) {
        std::vector<std::pair<int32_t, TRectangle>> all;
        for (int32_t id = 0; id < kObjects; ++id)
            all.emplace_back(id, scene.rects[id]);
        benchmark::DoNotOptimize(all.data());
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}

void BM_BspQuery(benchmark::State& state)
{
    const Scene& scene = GetScene();
    auto root = BuildTree(scene);
    // An object filed in several nodes is counted once per search, by the search round.
    std::vector<uint32_t> seen(kObjects, 0);
    size_t hits = 0;
    for (auto _ : state) {
        for (const TRectangle& query : scene.queries) {
            root->FindObjects([&](int32_t id) {
                const uint32_t round = Tree::SearchRound();
                if (seen[id] != round) {
                    seen[id] = round;
                    hits += scene.rects[id].Overlaps(query);
                }
                return false;
            }, query);
        }
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * kQueries);
    root->Clear();
}

void BM_BruteQuery(benchmark::State& state)
{
    const Scene& scene = GetScene();
    size_t hits = 0;
    for (auto _ : state) {
        for (const TRectangle& query : scene.queries)
            for (const TRectangle& r : scene.rects)
                hits += r.Overlaps(query);
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * kQueries);
}

BENCHMARK(BM_BspInsert)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BruteInsert)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BspQuery)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BruteQuery)->Unit(benchmark::kMillisecond);

// Prints the usual table and keeps the time per iteration of each run for the ratios.
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchsupport::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto printRatio = [&](const char* what, const char* subject, const char* baseline) {
        const auto s = reporter.Time(subject), b = reporter.Time(baseline);
        if (s && b)
            std::printf("%s: BSP %.3f ms, brute force %.3f ms, BSP / brute force = %.4f\n", what, *s, *b, *s / *b);
    };
    std::printf("%d rectangles, %d queries\n", kObjects, kQueries);
    printRatio("insert all", "BM_BspInsert", "BM_BruteInsert");
    printRatio("all queries", "BM_BspQuery", "BM_BruteQuery");
    benchmark::Shutdown();
    return 0;
}
