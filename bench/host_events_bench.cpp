// The cost of event messages: encoding one 32-bit float and one held scene object, one slider
// event through its forwarder (held sender, one float) to a native core that returns at once,
// and 1,000 trigger-stay notices of which half pass the layer test. Each figure is printed per
// event with its heap allocations and its ratio to a baseline of the same run (each time the
// median of three repetitions): Maths.FloatToStrX alone for the float, and the same message
// text made with std::to_chars plus one call of the same native entry for the events. The
// by-name lookups per event are counted from the lookup trace.
// The sample native core is looked up in $MORVANE_CORE_DIR, else ../samples beside this program.
#include "support/AllocationCounter.h"
#include "support/DetachedTable.h"
#include "support/NsReporter.h"
#include "support/SampleCore.h"

#include "baselib/Maths.h"
#include "bindings/runtime/Registration.h"
#include "host/EventManager.h"
#include "host/HostAssembly.h"
#include "host/HostEvents.h"
#include "host/LoadFromAssembly.h"
#include "host/NativeScriptBindingsObjectStore.h"
#include "host/UReflection.h"
#include "host/events/PhysicsForwarders.h"
#include "lang/Box.h"
#include "platform/Log.h"
#include "platform/loop/Engine.h"
#include "platform/native/NativeLibrary.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Slider.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

using MessageEntry = void (*)(const char*, int32_t, const char*, int32_t);

MessageEntry g_message = nullptr;
std::vector<uint8_t> g_table;

bool Prepare()
{
    static int ready = -1;
    if (ready >= 0)
        return ready == 1;
    // Reference counts and locks take their threaded paths, as in the running host.
    std::thread([] {}).join();
    const fs::path folder = benchsupport::SampleCoreFolder();
    platform::NativeLibrary::SetSearchFolder(folder.string());
    g_message = reinterpret_cast<MessageEntry>(platform::NativeLibrary::Core().TryLookup("MessageReceiveFromComponent"));
    ready = g_message != nullptr ? 1 : 0;
    if (ready) {
        bindings::RegisterAssembly();
        host::HostAssembly::Register();
        g_table = benchsupport::WriteDetachedTable();
    }
    return ready == 1;
}

// Allocations and by-name lookups per event of the last run of each benchmark.
std::map<std::string, std::pair<double, double>> g_perEvent;

// Counts the lookups of the run from the trace of calls by name.
class LookupCount {
public:
    LookupCount() { host::LoadFromAssembly::DEBUGLOADFROMASSEMBLY = true; }
    ~LookupCount() { host::LoadFromAssembly::DEBUGLOADFROMASSEMBLY = false; }
    int64_t Lookups() const
    {
        int64_t n = 0;
        for (const std::string& line : m_capture.Texts())
            n += line.rfind("GetAssemblyByName=", 0) == 0;
        return n;
    }
    void Clear() { m_capture.Clear(); }

private:
    platform::LogCapture m_capture;
};

void Record(benchmark::State& state, const char* name, int64_t allocations, int64_t lookups, int64_t eventsPerIteration)
{
    const double events = static_cast<double>(state.iterations() * eventsPerIteration);
    g_perEvent[name] = { allocations / events, lookups / events };
    state.counters["allocs/event"] = allocations / events;
    state.counters["lookups/event"] = lookups / events;
}

void BM_FloatToStrX(benchmark::State& state)
{
    char16_t buffer[40];
    const double value = 0.1f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(baselib::Maths::FloatToStrX(value, buffer));
        benchmark::ClobberMemory();
    }
}

void BM_EncodeFloat(benchmark::State& state)
{
    const lang::Ref<lang::Object> value = lang::BoxValue<float>(0.1f);
    std::u16string out;
    out.reserve(64);
    const int64_t before = benchsupport::Allocations();
    for (auto _ : state) {
        out.clear();
        host::UReflection::AppendStringFromObject(out, value);
        benchmark::DoNotOptimize(out.data());
    }
    Record(state, "BM_EncodeFloat", benchsupport::Allocations() - before, 0, 1);
}

void BM_EncodeHeldObject(benchmark::State& state)
{
    if (!Prepare()) {
        state.SkipWithError("the sample core is not built (build the sample_core target)");
        return;
    }
    platform::Engine::ResetForTests();
    auto go = platform::GameObject::Create(u"Held");
    bindings::ObjectStore::GetHandle(go);
    std::u16string out;
    out.reserve(64);
    host::UReflection::AppendStringFromObject(out, go); // the first call finds the store by name
    LookupCount lookups;
    const int64_t before = benchsupport::Allocations();
    for (auto _ : state) {
        out.clear();
        host::UReflection::AppendStringFromObject(out, go);
        benchmark::DoNotOptimize(out.data());
    }
    const int64_t allocations = benchsupport::Allocations() - before;
    Record(state, "BM_EncodeHeldObject", allocations, lookups.Lookups(), 1);
    platform::Engine::ResetForTests();
}

void BM_SliderEvent(benchmark::State& state)
{
    if (!Prepare()) {
        state.SkipWithError("the sample core is not built");
        return;
    }
    platform::Engine::ResetForTests();
    auto slider = platform::GameObject::Create(u"Slider")->AddComponent<platform::Slider>();
    host::EventManager::AddEventHandlerTo(slider);
    platform::Engine::Step(0.02);
    slider->SetValue(0.5f); // the first event stores the sender: it is held from now on
    LookupCount lookups;
    const int64_t before = benchsupport::Allocations();
    bool quarter = true;
    for (auto _ : state) {
        slider->SetValue(quarter ? 0.25f : 0.5f);
        quarter = !quarter;
    }
    Record(state, "BM_SliderEvent", benchsupport::Allocations() - before, lookups.Lookups(), 1);
    platform::Engine::ResetForTests();
}

void BM_ToCharsAndNativeCall(benchmark::State& state)
{
    if (!Prepare()) {
        state.SkipWithError("the sample core is not built");
        return;
    }
    char text[128];
    bool quarter = true;
    int32_t handle = 1;
    benchmark::DoNotOptimize(handle);
    static constexpr std::string_view kHead = "object,GameObject,";
    static constexpr std::string_view kFloat = "|float,";
    for (auto _ : state) {
        // The same text, its handle and number written as the encoder writes them (shortest
        // round-trip text, which for these values is the encoder's).
        char* p = text;
        std::memcpy(p, kHead.data(), kHead.size());
        p = std::to_chars(p + kHead.size(), text + sizeof text, handle).ptr;
        std::memcpy(p, kFloat.data(), kFloat.size());
        p = std::to_chars(p + kFloat.size(), text + sizeof text, quarter ? 0.25 : 0.5).ptr;
        *p = '\0';
        g_message("onvaluechanged", 14, text, static_cast<int32_t>(p - text));
        quarter = !quarter;
    }
}

constexpr int kStayNotices = 1000;

void BM_TriggerStayNotices(benchmark::State& state)
{
    if (!Prepare()) {
        state.SkipWithError("the sample core is not built");
        return;
    }
    platform::Engine::ResetForTests();
    auto zone = platform::GameObject::Create(u"Zone");
    host::EventManager::AddOnTriggerHandlerTo(zone, 8);
    std::vector<lang::Ref<platform::Collider>> others;
    for (int i = 0; i < kStayNotices; ++i) {
        auto go = platform::GameObject::Create(u"Other");
        go->SetLayer(i % 2 == 0 ? 8 : 9);
        others.push_back(go->AddComponent<platform::Collider>());
    }
    for (const auto& other : others) // the first round stores the colliders that pass
        platform::Physics::SendTriggerStay(zone, other);
    LookupCount lookups;
    const int64_t before = benchsupport::Allocations();
    for (auto _ : state)
        for (const auto& other : others)
            platform::Physics::SendTriggerStay(zone, other);
    Record(state, "BM_TriggerStayNotices", benchsupport::Allocations() - before, lookups.Lookups(), kStayNotices);
    state.SetItemsProcessed(state.iterations() * kStayNotices);
    platform::Engine::ResetForTests();
}

BENCHMARK(BM_FloatToStrX)->Repetitions(3);
BENCHMARK(BM_EncodeFloat)->Repetitions(3);
BENCHMARK(BM_EncodeHeldObject)->Repetitions(3);
BENCHMARK(BM_ToCharsAndNativeCall)->Repetitions(3);
BENCHMARK(BM_SliderEvent)->Repetitions(3);
BENCHMARK(BM_TriggerStayNotices)->Unit(benchmark::kMicrosecond)->Repetitions(3);

class RatioReporter : public benchsupport::NsReporter {
public:
    void PrintFigures() const
    {
        std::printf("Figures (each time the median of its repetitions, ratios to a baseline of this run):\n");
        const auto ns = [this](const char* name) { return Ns(name); };
        const auto line = [&](const char* what, const char* name, double perEvent, double baseline, const char* baselineName, double target) {
            if (perEvent <= 0 || baseline <= 0)
                return;
            const auto& [allocations, lookups] = g_perEvent[name];
            std::printf("%s: %.1f ns per event, %.2f heap allocations, %.3f lookups by name; %.2fx %s (%.1f ns)", what, perEvent,
                        allocations, lookups, perEvent / baseline, baselineName, baseline);
            if (target > 0)
                std::printf("; target at most %.1fx", target);
            std::printf("\n");
        };
        const double baseline = ns("BM_ToCharsAndNativeCall");
        line("float encoding", "BM_EncodeFloat", ns("BM_EncodeFloat"), ns("BM_FloatToStrX"), "Maths.FloatToStrX alone", 1.5);
        line("held scene object encoding", "BM_EncodeHeldObject", ns("BM_EncodeHeldObject"), baseline, "std::to_chars text and the native call", 0);
        line("slider event", "BM_SliderEvent", ns("BM_SliderEvent"), baseline, "std::to_chars text and the native call", 4.0);
        // Half the notices fail the layer test and send nothing.
        line("trigger-stay notice", "BM_TriggerStayNotices", ns("BM_TriggerStayNotices") / kStayNotices, baseline,
             "std::to_chars text and the native call", 0);
    }
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintFigures();
    benchmark::Shutdown();
    return 0;
}
