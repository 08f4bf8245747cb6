// Binding-table entries called the way a native core calls them: through the addresses in the
// table. Each figure comes with its ratio to a direct C++ call measured in the same run, and
// the handle-to-object path counts its heap allocations (it should make none).
#include "bindings/runtime/BindingParts.h"
#include "bindings/runtime/Bindings.h"
#include "bindings/runtime/MorvaneBindingTable.gen.h"
#include "bindings/runtime/ObjectStore.h"
#include "bindings/runtime/StructStoreRegistry.h"
#include "bindings/runtime/ops/PlatformOperations.h"
#include "lang/Box.h"
#include "lang/String.h"

#include "support/AllocationCounter.h"
#include "support/DetachedTable.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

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

void PropertyGetOnHeldObject(benchmark::State& state)
{
    auto length = TABLE_ENTRY(SystemStringPropertyGet_Length);
    auto text = lang::Str(u"a held string");
    int32_t handle = ObjectStore::Store(text);
    lang::String* volatile direct = text.get(); // read again on every call, as a handle would be
    double directNs = NsPerCall([&] { benchmark::DoNotOptimize(ops::StringLength(*direct)); });
    double tableNs = NsPerCall([&] { benchmark::DoNotOptimize(length(handle)); });
    int64_t before = benchsupport::Allocations();
    for (auto _ : state)
        benchmark::DoNotOptimize(length(handle));
    Report(state, tableNs, directNs, benchsupport::Allocations() - before);
    ObjectStore::Remove(handle);
}
BENCHMARK(PropertyGetOnHeldObject);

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
