// The cost of the networking extensions, each as a ratio to a baseline of the same run:
// 1,000 mixed values written and read back through the payload writer and reader against a
// hand-written append and read of the same bytes (target at most 3x); 10,000 messages of 64
// bytes through the transport's Send and PollEvent over the in-memory loopback, against memcpy
// of the bytes, with heap allocations per message (0 in steady state when they fit the receive
// buffer); an "onNetworkReceive" event to the idle sample native core against the slider event
// through its forwarder (target at most 2x), and an "onPeerConnected" event, whose values are as
// many as the slider event's, against the same. The sample native core is looked up in
// $MORVANE_CORE_DIR, else ../samples beside this program.
#include "support/AllocationCounter.h"
#include "support/DetachedTable.h"
#include "support/NsReporter.h"
#include "support/SampleCore.h"

#include "bindings/runtime/Registration.h"
#include "host/EventManager.h"
#include "host/HostAssembly.h"
#include "host/net/HostNetTransport.h"
#include "host/net/NetSyncExtension.h"
#include "host/net/UdpNetExtension.h"
#include "platform/Log.h"
#include "platform/loop/Engine.h"
#include "platform/native/NativeLibrary.h"
#include "platform/net/LowLevelNetwork.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Slider.h"

#include <benchmark/benchmark.h>

#include <bit>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kValues = 1000;
constexpr int kMessages = 10000;
constexpr size_t kMessageSize = 64;

std::vector<uint8_t> g_table;
std::map<std::string, double> g_allocationsPerItem;

bool Prepare()
{
    static int ready = -1;
    if (ready >= 0)
        return ready == 1;
    const fs::path folder = benchsupport::SampleCoreFolder();
    platform::NativeLibrary::SetSearchFolder(folder.string());
    ready = platform::NativeLibrary::Core().TryLookup("MessageReceiveFromComponent") != nullptr ? 1 : 0;
    if (ready) {
        bindings::RegisterAssembly();
        host::HostAssembly::Register();
        g_table = benchsupport::WriteDetachedTable();
    }
    return ready == 1;
}

const lang::Ref<lang::String>& Text()
{
    static const lang::Ref<lang::String> text = lang::String::FromUtf16(u"abc");
    return text;
}

// Value i of the mix: int, float, bool, text.
void BM_WrapperValues(benchmark::State& state)
{
    platform::LogCapture quiet; // the wrappers log their birth
    for (auto _ : state) {
        auto writer = lang::MakeRef<host::BinaryWriterWrapper>();
        for (int i = 0; i < kValues; ++i) {
            switch (i % 4) {
            case 0: writer->PutInt(i); break;
            case 1: writer->PutFloat(static_cast<float>(i)); break;
            case 2: writer->PutBool(true); break;
            default: writer->PutString(Text()); break;
            }
        }
        host::BinaryReaderWrapper reader { host::PayloadReader(writer->Bytes()) };
        int64_t sum = 0;
        for (int i = 0; i < kValues; ++i) {
            switch (i % 4) {
            case 0: sum += reader.GetInt(); break;
            case 1: sum += static_cast<int64_t>(reader.GetFloat()); break;
            case 2: sum += reader.GetBool(); break;
            default: sum += reader.GetString()->LengthInUnits(); break;
            }
        }
        benchmark::DoNotOptimize(sum);
        quiet.Clear();
    }
}

void BM_HandWrittenValues(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<uint8_t> bytes;
        auto put32 = [&](uint32_t v) { for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<uint8_t>(v >> (8 * k))); };
        for (int i = 0; i < kValues; ++i) {
            switch (i % 4) {
            case 0: put32(static_cast<uint32_t>(i)); break;
            case 1: put32(std::bit_cast<uint32_t>(static_cast<float>(i))); break;
            case 2: bytes.push_back(1); break;
            default: bytes.insert(bytes.end(), { 3, 'a', 'b', 'c' }); break;
            }
        }
        size_t at = 0;
        int64_t sum = 0;
        auto get32 = [&] { uint32_t v; std::memcpy(&v, bytes.data() + at, 4); at += 4; return v; };
        for (int i = 0; i < kValues; ++i) {
            switch (i % 4) {
            case 0: sum += static_cast<int32_t>(get32()); break;
            case 1: sum += static_cast<int64_t>(std::bit_cast<float>(get32())); break;
            case 2: sum += bytes[at++]; break;
            default: {
                const size_t n = bytes[at++];
                sum += static_cast<int64_t>(lang::String::FromUtf8Lossy(std::string_view(reinterpret_cast<const char*>(bytes.data() + at), n))->LengthInUnits());
                at += n;
            }
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}

void BM_SendAndPoll(benchmark::State& state)
{
    platform::lowlevel::LowLevelNetwork::ResetForTests();
    platform::lowlevel::LowLevelNetwork::SetLoopback(true);
    auto transport = lang::MakeRef<host::HostNetTransport>();
    transport->Init();
    transport->StartServer();
    std::vector<uint8_t> message(kMessageSize, 0x42);
    uint64_t client = 0;
    platform::hostnet::NetworkChannel channel {};
    platform::hostnet::Payload payload;
    float time = 0;
    auto once = [&] {
        transport->Send(1, message, 0, static_cast<int32_t>(message.size()), platform::hostnet::NetworkChannel::DefaultMessage);
        transport->PollEvent(client, channel, payload, time);
        benchmark::DoNotOptimize(payload.Bytes().data());
    };
    for (int i = 0; i < 16; ++i) // the recycled buffers exist from now on
        once();
    const int64_t before = benchsupport::Allocations();
    for (auto _ : state)
        for (int i = 0; i < kMessages; ++i)
            once();
    g_allocationsPerItem["BM_SendAndPoll"] = static_cast<double>(benchsupport::Allocations() - before) / static_cast<double>(state.iterations() * kMessages);
    state.counters["allocs/message"] = g_allocationsPerItem["BM_SendAndPoll"];
    transport->Shutdown();
    platform::lowlevel::LowLevelNetwork::ResetForTests();
}

void BM_Memcpy(benchmark::State& state)
{
    std::vector<uint8_t> message(kMessageSize, 0x42), target(kMessageSize);
    for (auto _ : state)
        for (int i = 0; i < kMessages; ++i) {
            std::memcpy(target.data(), message.data(), kMessageSize);
            benchmark::DoNotOptimize(target.data());
            benchmark::ClobberMemory();
        }
}

void BM_NetworkReceiveEvent(benchmark::State& state)
{
    if (!Prepare()) {
        state.SkipWithError("the sample core is not built (build the sample_core target)");
        return;
    }
    platform::Engine::ResetForTests();
    auto receiver = platform::GameObject::Create(u"Receiver");
    host::INetEventListenerProxy::AddUdpNetEventHandlerTo(receiver);
    auto proxy = lang::MakeRef<host::INetEventListenerProxy>();
    auto peer = lang::MakeRef<platform::reliableudp::NetPeer>(1);
    auto reader = lang::MakeRef<platform::reliableudp::NetPacketReader>();
    proxy->OnNetworkReceive(peer, reader, platform::reliableudp::DeliveryMethod::ReliableOrdered); // holds sender, peer, reader
    const int64_t before = benchsupport::Allocations();
    for (auto _ : state)
        proxy->OnNetworkReceive(peer, reader, platform::reliableudp::DeliveryMethod::ReliableOrdered);
    g_allocationsPerItem["BM_NetworkReceiveEvent"] = static_cast<double>(benchsupport::Allocations() - before) / static_cast<double>(state.iterations());
    host::INetEventListenerProxy::handlerSceneObject = nullptr;
    platform::Engine::ResetForTests();
}

// The same path with the values of the slider event's size: the sender and one held object.
void BM_PeerConnectedEvent(benchmark::State& state)
{
    if (!Prepare()) {
        state.SkipWithError("the sample core is not built");
        return;
    }
    platform::Engine::ResetForTests();
    auto receiver = platform::GameObject::Create(u"Receiver");
    host::INetEventListenerProxy::AddUdpNetEventHandlerTo(receiver);
    auto proxy = lang::MakeRef<host::INetEventListenerProxy>();
    auto peer = lang::MakeRef<platform::reliableudp::NetPeer>(1);
    proxy->OnPeerConnected(peer);
    for (auto _ : state)
        proxy->OnPeerConnected(peer);
    host::INetEventListenerProxy::handlerSceneObject = nullptr;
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
    slider->SetValue(0.5f);
    bool quarter = true;
    for (auto _ : state) {
        slider->SetValue(quarter ? 0.25f : 0.5f);
        quarter = !quarter;
    }
    platform::Engine::ResetForTests();
}

BENCHMARK(BM_HandWrittenValues);
BENCHMARK(BM_WrapperValues);
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SendAndPoll)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SliderEvent)->Repetitions(3);
BENCHMARK(BM_NetworkReceiveEvent)->Repetitions(3);
BENCHMARK(BM_PeerConnectedEvent)->Repetitions(3);

class RatioReporter : public benchsupport::NsReporter {
public:
    void PrintFigures() const
    {
        std::printf("Figures (each time the median of its repetitions, ratios to a baseline of this run):\n");
        const auto ns = [this](const char* name) { return Ns(name); };
        const auto line = [&](const char* what, double value, double baseline, const char* baselineName, double target) {
            if (value <= 0 || baseline <= 0)
                return;
            std::printf("%s: %.1f ns, %.2fx %s (%.1f ns)", what, value, value / baseline, baselineName, baseline);
            if (target > 0)
                std::printf("; target at most %.1fx", target);
            std::printf("\n");
        };
        line("1,000 values through the wrappers", ns("BM_WrapperValues"), ns("BM_HandWrittenValues"), "hand-written append and read", 3.0);
        line("10,000 messages through Send and PollEvent", ns("BM_SendAndPoll"), ns("BM_Memcpy"), "memcpy of the bytes", 0);
        std::printf("  heap allocations per message: %.3f\n", g_allocationsPerItem.count("BM_SendAndPoll") ? g_allocationsPerItem.at("BM_SendAndPoll") : -1.0);
        line("onNetworkReceive event", ns("BM_NetworkReceiveEvent"), ns("BM_SliderEvent"), "the slider event", 2.0);
        line("onPeerConnected event (sender and one object)", ns("BM_PeerConnectedEvent"), ns("BM_SliderEvent"), "the slider event", 0);
        if (g_allocationsPerItem.count("BM_NetworkReceiveEvent"))
            std::printf("  heap allocations per event: %.2f\n", g_allocationsPerItem.at("BM_NetworkReceiveEvent"));
    }
};

} // namespace

int main(int argc, char** argv)
{
    // Reference counts and locks take their threaded paths, as in the running host.
    std::thread([] {}).join();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintFigures();
    benchmark::Shutdown();
    return 0;
}
