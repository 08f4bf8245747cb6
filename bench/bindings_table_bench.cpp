// Binding-table entries called the way a native core calls them: through the addresses in the
// table. Each figure comes with its ratio to a baseline measured in the same run, and the
// handle-to-object path counts its heap allocations (it should make none).
//  - The property get runs as a C loop of the benchmarks' native core (support/BenchCore.c)
//    that reads the entry's address from the table for every call, with a second thread
//    started (so reference counts are atomic, as in any real run); its baseline is the same
//    loop through a fixed-index table of C function pointers. Target: at most 5x.
//  - The failure without an exception object (ReleaseObject of an empty handle: one error
//    line) against writing the same line's bytes to the same sink (standard error, sent to
//    /dev/null for the run) with a buffered fwrite and an fflush. Target: at most 2x.
//  - The failure of an entry with an empty handle (exception object stored, reported to the
//    native core, released by it) against the failure without an exception object. Target:
//    at most 4x.
#include "bindings/runtime/BindingParts.h"
#include "bindings/runtime/Bindings.h"
#include "bindings/runtime/MorvaneBindingTable.gen.h"
#include "bindings/runtime/ObjectStore.h"
#include "bindings/runtime/StructStoreRegistry.h"
#include "bindings/runtime/ops/PlatformOperations.h"
#include "lang/Box.h"
#include "lang/String.h"
#include "platform/LogBuffer.h"
#include "platform/native/NativeLibrary.h"

#include "support/AllocationCounter.h"
#include "support/DetachedTable.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

using namespace bindings;

// The table, written as Open writes it but without a native core to hand it to.
std::vector<uint8_t>& Table()
{
    static std::vector<uint8_t> table = [] {
        std::vector<uint8_t> t = benchsupport::WriteDetachedTable();
        return t;
    }();
    return table;
}

#define TABLE_ENTRY(name) reinterpret_cast<MorvaneFn_##name>(MorvaneBindingEntry(Table().data(), MORVANE_ENTRY_##name))

// ns per call of a loop, measured outside the benchmark's own timing.
template <class F>
double NsPerCall(F&& f, int64_t n = 2000000)
{
    auto start = std::chrono::steady_clock::now();
    for (int64_t i = 0; i < n; ++i)
        f();
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / static_cast<double>(n);
}

void Report(benchmark::State& state, double tableNs, double directNs, int64_t allocations)
{
    state.counters["ns_per_call"] = tableNs;
    state.counters["direct_ns"] = directNs;
    state.counters["ratio_to_direct"] = directNs > 0 ? tableNs / directNs : 0;
    state.counters["allocs_per_call"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

// The two timings of a figure, taken in turns, each the best of its rounds: a noisy machine
// slows rounds down, never speeds them up.
template <class F, class G>
std::pair<double, double> BestInTurns(F&& figure, G&& baseline, int rounds = 7)
{
    double best = std::numeric_limits<double>::infinity(), bestBaseline = best;
    for (int i = 0; i < rounds; ++i) {
        best = std::min(best, figure());
        bestBaseline = std::min(bestBaseline, baseline());
    }
    return { best, bestBaseline };
}

void ReportAgainst(benchmark::State& state, double ns, double baselineNs, double target, int64_t allocations)
{
    state.counters["ns_per_call"] = ns;
    state.counters["baseline_ns"] = baselineNs;
    state.counters["ratio"] = baselineNs > 0 ? ns / baselineNs : 0;
    state.counters["target"] = target;
    state.counters["allocs_per_call"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

// A program with one thread makes the standard library's reference counts plain increments;
// a native core always has more threads. An idle one is enough.
void StartSecondThread()
{
    static const bool started = [] {
        std::thread([] {
            for (;;)
                pause();
        }).detach();
        return true;
    }();
    (void)started;
}

// The benchmarks' native core, loaded through the host's loader: it also receives the
// binding layer's exception reports.
struct BenchCore {
    int64_t (*lengthThroughTable)(const void* table, int32_t handle, int64_t n);
    int64_t (*lengthThroughFunctionTable)(int32_t handle, int64_t n);
    int32_t (*lastException)();
    int32_t (*reports)();
};

BenchCore& Core()
{
    static BenchCore core = [] {
        platform::NativeLibrary::SetSearchFolder(BENCH_CORE_DIR);
        platform::NativeLibrary& library = platform::NativeLibrary::Core();
        return BenchCore{
            reinterpret_cast<int64_t (*)(const void*, int32_t, int64_t)>(library.Lookup("BenchCore_StringLengthThroughTable")),
            reinterpret_cast<int64_t (*)(int32_t, int64_t)>(library.Lookup("BenchCore_LengthThroughFunctionTable")),
            reinterpret_cast<int32_t (*)()>(library.Lookup("BenchCore_LastException")),
            reinterpret_cast<int32_t (*)()>(library.Lookup("BenchCore_Reports")),
        };
    }();
    return core;
}

template <class F>
double NsPerLoop(F&& loop, int64_t n)
{
    auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(loop());
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / static_cast<double>(n);
}

void PropertyGetFromNativeCaller(benchmark::State& state)
{
    StartSecondThread();
    BenchCore& core = Core();
    const uint8_t* table = Table().data();
    auto text = lang::Str(u"a held string");
    int32_t handle = ObjectStore::Store(text);
    constexpr int64_t n = 2000000;
    if (core.lengthThroughTable(table, handle, 1) != 13 || core.lengthThroughFunctionTable(1, 1) != 13) {
        state.SkipWithError("the property get gives the wrong length");
        return;
    }
    auto [tableNs, baselineNs] = BestInTurns([&] { return NsPerLoop([&] { return core.lengthThroughTable(table, handle, n); }, n); },
                                             [&] { return NsPerLoop([&] { return core.lengthThroughFunctionTable(1, n); }, n); });
    int64_t before = benchsupport::Allocations();
    for (auto _ : state)
        benchmark::DoNotOptimize(core.lengthThroughTable(table, handle, 1));
    ReportAgainst(state, tableNs, baselineNs, 5, benchsupport::Allocations() - before);
    ObjectStore::Remove(handle);
}
BENCHMARK(PropertyGetFromNativeCaller);

// Standard error goes to /dev/null while it lives, for the log and the baseline alike.
class StandardErrorToNull {
public:
    StandardErrorToNull()
    {
        platform::LogBuffer::Flush();
        std::fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, STDERR_FILENO);
        close(null);
    }
    ~StandardErrorToNull()
    {
        platform::LogBuffer::Flush();
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
    }

private:
    int m_saved;
};

// A handle this program never gives out: its slot stays empty.
constexpr int32_t kEmptyHandle = kObjectCapacity;

// The time of writing a line's bytes to standard error with a buffered fwrite and an fflush.
double BufferedLineNs(const std::string& line, int64_t n)
{
    static char buffer[4096];
    FILE* sink = fdopen(dup(STDERR_FILENO), "w");
    setvbuf(sink, buffer, _IOFBF, sizeof buffer);
    double ns = NsPerCall(
        [&] {
            std::fwrite(line.data(), 1, line.size(), sink);
            std::fflush(sink);
        },
        n);
    std::fclose(sink);
    return ns;
}

void FailureWithoutExceptionObject(benchmark::State& state)
{
    StartSecondThread();
    Core();
    auto release = TABLE_ENTRY(ReleaseObject);
    const std::string line = "[Error] object Remove is null at=" + std::to_string(kEmptyHandle) + ", problem\n";
    StandardErrorToNull quiet;
    constexpr int64_t n = 200000;
    auto [failureNs, lineNs] = BestInTurns([&] { return NsPerCall([&] { release(kEmptyHandle); }, n); },
                                           [&] { return BufferedLineNs(line, n); });
    int64_t before = benchsupport::Allocations();
    for (auto _ : state)
        release(kEmptyHandle);
    ReportAgainst(state, failureNs, lineNs, 2, benchsupport::Allocations() - before);
}
BENCHMARK(FailureWithoutExceptionObject);

void FailureWithExceptionObject(benchmark::State& state)
{
    StartSecondThread();
    BenchCore& core = Core();
    auto length = TABLE_ENTRY(SystemStringPropertyGet_Length);
    auto release = TABLE_ENTRY(ReleaseObject);
    StandardErrorToNull quiet;
    int32_t reportsBefore = core.reports();
    auto once = [&] {
        benchmark::DoNotOptimize(length(kEmptyHandle));
        release(core.lastException());
    };
    once();
    if (core.reports() != reportsBefore + 1 || ObjectStore::GetObject(core.lastException())) {
        state.SkipWithError("the failure was not reported, or its exception object was not released");
        return;
    }
    constexpr int64_t n = 200000;
    auto [failureNs, withoutNs] = BestInTurns([&] { return NsPerCall(once, n); },
                                              [&] { return NsPerCall([&] { release(kEmptyHandle); }, n); });
    int64_t before = benchsupport::Allocations();
    for (auto _ : state)
        once();
    ReportAgainst(state, failureNs, withoutNs, 4, benchsupport::Allocations() - before);
}
BENCHMARK(FailureWithExceptionObject);

void BoxUnboxInt32(benchmark::State& state)
{
    auto box = TABLE_ENTRY(BoxSystem_Int32);
    auto unbox = TABLE_ENTRY(UnboxSystem_Int32);
    auto release = TABLE_ENTRY(ReleaseObject);
    int32_t value = 41;
    double directNs = NsPerCall([&] { benchmark::DoNotOptimize(lang::Unbox<int32_t>(lang::BoxValue<int32_t>(value))); }, 500000);
    auto once = [&] {
        int32_t h = box(value);
        benchmark::DoNotOptimize(unbox(h));
        release(h);
    };
    double tableNs = NsPerCall(once, 500000);
    int64_t before = benchsupport::Allocations();
    for (auto _ : state)
        once();
    Report(state, tableNs, directNs, benchsupport::Allocations() - before);
}
BENCHMARK(BoxUnboxInt32);

void StringNewAndRelease(benchmark::State& state)
{
    auto stringNew = TABLE_ENTRY(StringNew);
    auto release = TABLE_ENTRY(ReleaseObject);
    const char* text = "a short text";
    double directNs = NsPerCall([&] { benchmark::DoNotOptimize(lang::String::FromUtf8Strict(text)); }, 500000);
    auto once = [&] { release(stringNew(text)); };
    double tableNs = NsPerCall(once, 500000);
    int64_t before = benchsupport::Allocations();
    for (auto _ : state)
        once();
    Report(state, tableNs, directNs, benchsupport::Allocations() - before);
}
BENCHMARK(StringNewAndRelease);

// Store and Remove, from several threads at once; the baseline is a mutex-guarded stack of
// references, the least a locked store does.
void StoreRemove(benchmark::State& state)
{
    Table();
    auto object = lang::Str(u"stored");
    static std::mutex baselineLock;
    static std::vector<lang::Ref<lang::Object>> baselineStack;
    double directNs = NsPerCall(
        [&] {
            {
                std::lock_guard lock(baselineLock);
                baselineStack.push_back(object);
            }
            std::lock_guard lock(baselineLock);
            baselineStack.pop_back();
        },
        200000);
    double tableNs = NsPerCall([&] { ObjectStore::Remove(ObjectStore::Store(object)); }, 200000);
    for (auto _ : state)
        ObjectStore::Remove(ObjectStore::Store(object));
    state.counters["ns_per_call"] = tableNs;
    state.counters["direct_ns"] = directNs;
    state.counters["ratio_to_direct"] = tableNs / directNs;
}
BENCHMARK(StoreRemove)->Threads(1)->Threads(8)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
