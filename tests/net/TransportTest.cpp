// The multiplayer transport through its entries (9165-9205) and its transport interface over the
// stand-in low-level networking, the tests playing the remote end.
#include "tests/net/NetFixture.h"

#include "lang/TextCodec.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace net_tests {
namespace {

namespace hostnet = platform::hostnet;
using host::HostNetTransport;
using platform::lowlevel::LowLevelNetwork;
using platform::lowlevel::NetworkError;
using platform::lowlevel::NetworkEventType;
using platform::lowlevel::QosType;

using Get = int32_t (*)(int32_t);
using Set = void (*)(int32_t, int32_t);
using Op = void (*)(int32_t);
using OpU64 = void (*)(int32_t, uint64_t);
using Channel = int32_t (*)(int32_t, int32_t, int32_t);

// Most tests reach the transport by numbered entries that take an integer handle first; the others
// hold the object itself. Held turns a handle into a reference to the same object, so a field set
// on one side is seen on the other.
class TransportTest : public NetTest {
protected:
    // The result is a handle, not a pointer; a handle of 0 stands for null in these entries.
    int32_t NewTransport() { return At<int32_t (*)()>(9165)(); }
    // A transport on a scene object, so that it takes part in the late frame step.
    lang::Ref<HostNetTransport> Attached()
    {
        // The owner is kept in a member so that it outlives this call, and the transport with it,
        // until the test is over.
        m_owner = platform::GameObject::Create(u"Network");
        return m_owner->AddComponent<HostNetTransport>();
    }
    // The error member is left at its default here; a test that needs an error code sets it on the
    // returned event before queuing it.
    static LowLevelNetwork::Event Data(int32_t host, int32_t connection, int32_t channel, std::vector<uint8_t> bytes)
    {
        return { NetworkEventType::DataEvent, host, connection, channel, std::move(bytes) };
    }
    lang::Ref<platform::GameObject> m_owner;
};

TEST_F(TransportTest, SettingsReadTheirDefaultsAndKeepWhatIsWritten)
{
    const int32_t t = NewTransport();
    // Only the number of the reading entry is stored, since the writing entry is the next number:
    // 9169 reads MessageBufferSize and 9170 writes it.
    struct Field {
        const char* name;
        int32_t read;
        int32_t expected;
        int32_t written;
    };
    // Each written value differs from its default, so an entry that stores nothing, or stores into
    // another field, shows up in the second read. Switches travel as 0 and 1.
    const Field fields[] = {
        { "MessageBufferSize", 9169, 5120, 64 }, { "MaxConnections", 9171, 100, 3 }, { "MaxSentMessageQueueSize", 9173, 128, 9 },
        { "ConnectPort", 9177, 7777, 1 }, { "ServerListenPort", 9179, 7777, 2 }, { "ServerWebsocketListenPort", 9181, 8887, 3 },
        { "SupportWebsocket", 9183, 0, 1 }, { "UseNetSyncRelay", 9185, 0, 1 }, { "NetSyncRelayPort", 9189, 8888, 4 },
        { "MessageSendMode", 9191, 0, 5 },
    };
    for (const Field& f : fields) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(At<Get>(f.read)(t), f.expected);
        At<Set>(f.read + 1)(t, f.written);
        EXPECT_EQ(At<Get>(f.read)(t), f.written);
    }
    EXPECT_EQ(TextOf(At<Get>(9175)(t)), u"127.0.0.1");
    // This compares the handles as integers, not the texts: asking twice for the same text must
    // give the same number.
    EXPECT_EQ(At<Get>(9175)(t), NewString("127.0.0.1")) << "a shared handle: any string of the same text";
    EXPECT_EQ(TextOf(At<Get>(9187)(t)), u"") << "no relay host ships";
    At<Set>(9176)(t, 0);
    EXPECT_EQ(At<Get>(9175)(t), 0) << "handle 0 stores null";
    At<Set>(9188)(t, NewString("relay.example"));
    EXPECT_EQ(TextOf(At<Get>(9187)(t)), u"relay.example");
    EXPECT_EQ(At<uint64_t (*)(int32_t)>(9166)(t), 0u);

    // Entries 9167 and 9168 take no transport handle, so the switch belongs to no single
    // transport. The 7 written comes back as 1, because the value is kept as a truth value and not
    // as a number.
    EXPECT_EQ(At<int32_t (*)()>(9167)(), 0);
    At<void (*)(int32_t)>(9168)(7);
    EXPECT_EQ(At<int32_t (*)()>(9167)(), 1);
    // Checked before the two bad calls below, so that the reports compared afterwards can only
    // come from them.
    EXPECT_TRUE(Reports().empty());
    At<Get>(9169)(0);
    // An object of the wrong type is a different failure from handle 0: the first call reports a
    // null reference, this one an invalid cast, and the order of the reports follows the calls.
    At<Get>(9169)(Hold(m_owner = platform::GameObject::Create()));
    EXPECT_EQ(Reports(), (std::vector<std::string> { "_SetManagedExceptionSystemNullReferenceException:System.NullReferenceException",
                                                     "_SetManagedException:System.InvalidCastException" }));
}

// An id is the host in bits 16 to 23, the connection in the low 16 bits, plus 1. Host 1 and
// connection 2 give 65536 + 2 + 1 = 65539. The added 1 keeps 0 free for the server.
TEST_F(TransportTest, ClientIdsBothWays)
{
    const int32_t t = NewTransport();
    const auto id = At<uint64_t (*)(int32_t, int32_t, int32_t, int32_t)>(9201);
    EXPECT_EQ(id(t, 1, 2, 0), 65539u);
    EXPECT_EQ(id(t, 257, 2, 0), 65539u) << "only the low 8 bits of the host id";
    EXPECT_EQ(id(t, 1, 65538, 0), 65539u) << "only the low 16 bits of the connection id";
    // With the last argument set the result is 0, whatever host and connection are passed.
    EXPECT_EQ(id(t, 1, 2, 1), 0u);
    // The largest id: 255 * 65536 + 65535 + 1 = 16777216. It no longer fits in 24 bits, so an id
    // must not be cut to that width.
    EXPECT_EQ(id(t, 255, 65535, 0), 16777216u);
    uint8_t host = 0;
    uint16_t connection = 0;
    auto transport = Held<HostNetTransport>(t);
    // The way back takes the 1 off first: 65539 - 1 is 0x10002, so the host is 1 and the
    // connection 2. Without that step the largest id would split into host 0 and connection 0.
    transport->GetHostNetConnectionDetails(65539, host, connection);
    EXPECT_EQ(host, 1);
    EXPECT_EQ(connection, 2);
    transport->GetHostNetConnectionDetails(16777216, host, connection);
    EXPECT_EQ(host, 255);
    EXPECT_EQ(connection, 65535);
}

TEST_F(TransportTest, ChannelsAndConfigurations)
{
    const int32_t t = NewTransport();
    auto config = lang::MakeRef<platform::lowlevel::ConnectionConfig>();
    const int32_t c = Hold(config);
    // A result of 0 is ambiguous, as it is also the number of the first channel added. The empty
    // channel list checked below is what shows that nothing was added.
    EXPECT_EQ(At<Channel>(9204)(t, 11, c), 0);
    EXPECT_EQ(At<Channel>(9204)(t, -1, 0), 0) << "out of range: the configuration is not looked at";
    EXPECT_EQ(config->Channels().size(), 0u);
    // The result is the position of the new channel in the configuration. Asking for the same kind
    // twice adds two channels, numbered 0 and 1, and does not reuse the first.
    EXPECT_EQ(At<Channel>(9204)(t, 3, c), 0);
    EXPECT_EQ(At<Channel>(9204)(t, 3, c), 1);
    EXPECT_EQ(config->Channels(), (std::vector<QosType> { QosType::Reliable, QosType::Reliable }));

    auto kinds = lang::MakeRef<platform::lowlevel::ConnectionConfig>();
    // Six kinds are tried and five channels come out, so one of the numbers 0 to 5 adds nothing
    // and must raise no report either.
    for (int32_t kind = 0; kind <= 5; ++kind)
        At<Channel>(9203)(t, kind, Hold(kinds));
    EXPECT_EQ(kinds->Channels(), (std::vector<QosType> { QosType::Unreliable, QosType::UnreliableSequenced, QosType::Reliable,
                                                         QosType::ReliableSequenced, QosType::ReliableFragmentedSequenced }));
    EXPECT_TRUE(Reports().empty());
    At<Channel>(9203)(t, 2, 0);
    At<Channel>(9204)(t, 2, 0);
    EXPECT_EQ(Reports().size(), 2u) << "a kind in range needs a configuration";

    // Drops the two reports gathered so far, so that the comparison further down sees only the one
    // from the repeated build.
    Forget();
    auto transport = Held<HostNetTransport>(t);
    transport->MaxSentMessageQueueSize = 64;
    transport->CertificateFilePath = "/etc/morvane/cert.pem";
    // The configuration is filled from the transport's fields at the time of the call, so queue
    // size and certificate path have to be set before it.
    const int32_t built = At<Get>(9202)(t);
    auto made = Held<platform::lowlevel::ConnectionConfig>(built);
    // Stops the test here on a null result, since the next lines read through the reference.
    ASSERT_TRUE(made);
    EXPECT_EQ(made->Channels().size(), hostnet::LayerChannels().size());
    EXPECT_EQ(made->SendQueueSize, 64);
    EXPECT_EQ(made->SSLCertFilePath, "/etc/morvane/cert.pem");
    // The first build left its channels in the transport's maps, so adding them again collides;
    // the caller gets handle 0 and an ArgumentException.
    EXPECT_EQ(At<Get>(9202)(t), 0) << "a second build without Shutdown";
    EXPECT_EQ(Reports(), std::vector<std::string> { "_SetManagedException:System.ArgumentException" });
    At<Op>(9199)(t);
    EXPECT_NE(At<Get>(9202)(t), 0) << "Shutdown forgets the maps";
    // The maps have to be empty again before the next part, or the build there would fail on
    // leftovers and not on the channel list it is given.
    At<Op>(9199)(t);

    Forget();
    platform::LogCapture log;
    // DefaultMessage is already one of the layer's own channels, so the user's list may not name
    // it again. The build gives no configuration, and the log tells which channel was taken.
    transport->Channels = { { hostnet::NetworkChannel::ChannelUnused, QosType::AllCostDelivery },
                            { hostnet::NetworkChannel::DefaultMessage, QosType::Reliable } };
    EXPECT_EQ(At<Get>(9202)(t), 0);
    EXPECT_EQ(Reports(), std::vector<std::string> { "_SetManagedException:HostNet.InvalidChannelException" });
    EXPECT_NE(log.Texts().front().find("Channel 11 already exists"), std::string::npos) << log.Texts().front();
}

TEST_F(TransportTest, ServerStartSendPollAndTheProfiler)
{
    const int32_t t = NewTransport();
    auto transport = Held<HostNetTransport>(t);
    // Set before Init and the server start, which take the port from this field; 9000 differs from
    // the default 7777, so the host's port proves it was read.
    transport->ServerListenPort = 9000;
    At<Op>(9200)(t);
    const int32_t tasks = At<Get>(9195)(t);
    auto set = Held<hostnet::SocketTasks>(tasks);
    ASSERT_TRUE(set);
    // A server start is finished when the call returns, unlike a client start, which waits for the
    // remote side's connect event.
    EXPECT_TRUE(set->IsDone() && set->Success());
    ASSERT_EQ(LowLevelNetwork::Hosts().size(), 1u);
    EXPECT_EQ(LowLevelNetwork::Hosts()[0].port, 9000);
    EXPECT_EQ(LowLevelNetwork::Hosts()[0].topology->MaxDefaultConnections, 100);

    // Counting has to be on before the sends below, or the profiler data compared later would not
    // hold them.
    At<void (*)(int32_t)>(9168)(1);
    // All five events are queued up front and each poll takes one, so the checks below have to
    // stay in this order. Host 0 and connection 2 make client id 0 * 65536 + 2 + 1 = 3.
    LowLevelNetwork::RemoteEvent({ NetworkEventType::ConnectEvent, 0, 2, 0, {} });
    LowLevelNetwork::RemoteEvent(Data(0, 2, 5, { 9, 8, 7 }));
    LowLevelNetwork::RemoteEvent({ NetworkEventType::DisconnectEvent, 0, 2, 0, {}, NetworkError::Timeout });
    LowLevelNetwork::RemoteEvent({ NetworkEventType::BroadcastEvent, 0, 0, 0, {} });
    LowLevelNetwork::RemoteEvent(Data(0, 2, 200, { 1 }));
    uint64_t client = 0;
    hostnet::NetworkChannel channel {};
    hostnet::Payload payload;
    // A value no poll should leave behind: the check for at least 0 shows that the receive time
    // was really written.
    float time = -1;
    EXPECT_EQ(transport->PollEvent(client, channel, payload, time), hostnet::NetEventType::Connect);
    EXPECT_EQ(client, 3u);
    EXPECT_GE(time, 0.0f);
    EXPECT_EQ(transport->PollEvent(client, channel, payload, time), hostnet::NetEventType::Data);
    EXPECT_EQ(Hex(payload.Bytes()), "09 08 07");
    EXPECT_EQ(channel, hostnet::LayerChannels()[5].name);
    EXPECT_EQ(transport->PollEvent(client, channel, payload, time), hostnet::NetEventType::Disconnect) << "a time-out disconnects";
    // Nothing does not mean that the queue is empty. The broadcast is consumed and reported as
    // Nothing, yet the next poll still finds a message, so a loop that stops at the first Nothing
    // may leave events waiting.
    EXPECT_EQ(transport->PollEvent(client, channel, payload, time), hostnet::NetEventType::Nothing) << "a broadcast is nothing";
    EXPECT_EQ(transport->PollEvent(client, channel, payload, time), hostnet::NetEventType::Data);
    EXPECT_EQ(channel, hostnet::NetworkChannel::Internal) << "an unknown channel number is the first layer channel";
    EXPECT_EQ(transport->PollEvent(client, channel, payload, time), hostnet::NetEventType::Nothing);

    // The two leading zeros are padding that must not go out: offset 2 and length 2 select only 04
    // 05. Client id 3 turns back into connection 2 on host 0.
    const std::vector<uint8_t> reply { 0, 0, 4, 5 };
    transport->Send(3, reply, 2, 2, hostnet::NetworkChannel::DefaultMessage);
    transport->Send(3, reply, 0, 4, hostnet::NetworkChannel::ChannelUnused);
    ASSERT_EQ(LowLevelNetwork::Sent().size(), 2u);
    EXPECT_EQ(Hex(LowLevelNetwork::Sent()[0].bytes), "04 05");
    EXPECT_EQ(LowLevelNetwork::Sent()[0].connectionId, 2);
    EXPECT_EQ(LowLevelNetwork::Sent()[0].channelId, 5);
    EXPECT_EQ(LowLevelNetwork::Sent()[1].channelId, 0) << "a name without a channel goes on the first";
    // One call of this entry and the two sends above give the counts 1 and 2 compared next.
    At<OpU64>(9193)(t, 3);
    EXPECT_EQ(HostNetTransport::GetTransportProfilerData(),
              (std::map<std::string, int32_t> { { "NumberOfTransportSendQueues", 1 }, { "NumberOfTransportSends", 2 } }));
    At<Op>(9205)(t);
    EXPECT_TRUE(HostNetTransport::GetTransportProfilerData().empty());

    LowLevelNetwork::SetRtt(42);
    EXPECT_EQ(At<uint64_t (*)(int32_t, uint64_t)>(9198)(t, 3), 42u);
    // The relay is switched on after the host was started, so the round-trip entry must look at
    // the switch on each call; the 42 set above is still in place.
    At<Set>(9186)(t, 1);
    EXPECT_EQ(At<uint64_t (*)(int32_t, uint64_t)>(9198)(t, 3), 0u) << "no round-trip time through the relay";

    platform::LogCapture log;
    At<OpU64>(9196)(t, 3);
    // The id takes apart into host 7 and connection 2. Only host 0 was opened, so this call gives
    // the one warning, while the first disconnect passes silently.
    At<OpU64>(9196)(t, 3 + 65536 * 7);
    EXPECT_EQ(log.Texts(platform::LogType::Warning), std::vector<std::string> { "Disconnecting a client failed with network error 1" });
    EXPECT_TRUE(Reports().empty()) << "disconnect errors are logged, not raised";
}

TEST_F(TransportTest, AReplySentWhileHandlingAMessageLeavesItsBytesIntact)
{
    auto transport = lang::MakeRef<HostNetTransport>();
    // Init makes the buffers from this size, so it has to be set first. With 8 bytes the 6-byte
    // message fits and the payload views the transport's own receive buffer.
    transport->MessageBufferSize = 8;
    transport->Init();
    transport->StartServer();
    LowLevelNetwork::RemoteEvent(Data(0, 1, 5, { 1, 2, 3, 4, 5, 6 }));
    uint64_t client = 0;
    hostnet::NetworkChannel channel {};
    hostnet::Payload payload;
    float time = 0;
    ASSERT_EQ(transport->PollEvent(client, channel, payload, time), hostnet::NetEventType::Data);
    const std::vector<uint8_t> reply { 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF, 0x11 };
    // Offset 1 skips AA and length 6 takes the rest. If sending used the receive buffer as scratch
    // space, the payload checked next would read BB CC DD and so on in place of 01 02 03.
    transport->Send(client, reply, 1, 6, channel);
    EXPECT_EQ(Hex(payload.Bytes()), "01 02 03 04 05 06") << "the payload still points into the receive buffer";
    EXPECT_EQ(Hex(LowLevelNetwork::Sent().back().bytes), "BB CC DD EE FF 11");
    // 30 bytes from offset 3 do not fit the 8-byte buffer, so a longer message must still go out
    // whole, neither cut nor refused.
    transport->Send(client, std::vector<uint8_t>(40, 0x5A), 3, 30, channel);
    EXPECT_EQ(LowLevelNetwork::Sent().back().bytes, std::vector<uint8_t>(30, 0x5A)) << "larger than the send buffer";
}

TEST_F(TransportTest, AMessageAboveTheBufferSizeGoesThroughTheReusedTemporaryBuffer)
{
    auto transport = lang::MakeRef<HostNetTransport>();
    // All three messages are longer than 16 bytes, so none of them can be received into the
    // regular buffer.
    transport->MessageBufferSize = 16;
    transport->Init();
    transport->StartServer();
    LowLevelNetwork::RemoteEvent(Data(0, 1, 0, std::vector<uint8_t>(100, 1)));
    LowLevelNetwork::RemoteEvent(Data(0, 1, 0, std::vector<uint8_t>(60, 2)));
    LowLevelNetwork::RemoteEvent(Data(0, 1, 0, std::vector<uint8_t>(200, 3)));
    uint64_t client = 0;
    hostnet::NetworkChannel channel {};
    float time = 0;
    // Separate payloads keep their buffers referenced, which makes the comparison of the two
    // buffers below meaningful.
    hostnet::Payload first, second, third;
    ASSERT_EQ(transport->PollEvent(client, channel, first, time), hostnet::NetEventType::Data);
    EXPECT_EQ(first.size, 100u);
    EXPECT_EQ(first.buffer->size(), 100u);
    ASSERT_EQ(transport->PollEvent(client, channel, second, time), hostnet::NetEventType::Data);
    // Sharing one buffer means the second message has overwritten the first. A payload must
    // therefore be read or copied before the next poll.
    EXPECT_EQ(second.buffer, first.buffer) << "the temporary buffer is reused while it lives";
    // The buffer is 100 bytes long but this message only 60. The last two bytes of the view are
    // positions 58 and 59, so it ends at the message's size and not at the buffer's.
    EXPECT_EQ(Hex(second.Bytes().subspan(58)), "02 02");
    // Letting go of both payloads drops the test's references to the temporary buffer. The
    // 200-byte message then arrives in a buffer of exactly its own size.
    first = {};
    second = {};
    ASSERT_EQ(transport->PollEvent(client, channel, third, time), hostnet::NetEventType::Data);
    EXPECT_EQ(third.buffer->size(), 200u);
    EXPECT_EQ(third.Bytes()[199], 3);
}

TEST_F(TransportTest, AnEventCarryingTheTooLongCodeIsHandedOutOnceAndNoPayloadPassesItsBuffer)
{
    // The first event fits and carries MessageToLong as its own code; the second, larger one
    // must come in the next poll, through a buffer of its own size.
    struct Case {
        int32_t bufferSize;
        std::vector<uint8_t> first, second;
    };
    // In the first case the regular buffer has no room at all, so an empty message just fits and a
    // single byte is already too long. In the second, 2 bytes fit into 4 and 10 do not.
    const Case cases[] = {
        { 0, {}, { 0x42 } },
        { 4, { 1, 2 }, { 9, 9, 9, 9, 9, 9, 9, 9, 9, 7 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bufferSize);
        // Each case needs its own network state, so the fixture is closed and opened again by
        // hand. The pair stays balanced with the SetUp and TearDown that the test framework runs
        // around the whole test.
        TearDown();
        SetUp();
        auto transport = lang::MakeRef<HostNetTransport>();
        transport->MessageBufferSize = c.bufferSize;
        transport->Init();
        transport->StartServer();
        LowLevelNetwork::Event tooLongCode = Data(0, 1, 0, c.first);
        // The code is put on a message that does fit. A transport that goes by the code alone
        // would take it for an oversized one and fetch again, swallowing the second event.
        tooLongCode.error = NetworkError::MessageToLong;
        LowLevelNetwork::RemoteEvent(tooLongCode);
        LowLevelNetwork::RemoteEvent(Data(0, 1, 0, c.second));
        uint64_t client = 0;
        hostnet::NetworkChannel channel {};
        float time = 0;
        hostnet::Payload first, second, none;
        ASSERT_EQ(transport->PollEvent(client, channel, first, time), hostnet::NetEventType::Data);
        // Even the empty message must come with a buffer. This and the size check stop the test
        // before the bytes are read, as a size above the buffer's would make the view run past its
        // end.
        ASSERT_TRUE(first.buffer);
        ASSERT_LE(first.size, first.buffer->size());
        EXPECT_EQ(Hex(first.Bytes()), Hex(c.first));
        ASSERT_EQ(transport->PollEvent(client, channel, second, time), hostnet::NetEventType::Data);
        ASSERT_TRUE(second.buffer);
        ASSERT_LE(second.size, second.buffer->size());
        EXPECT_EQ(Hex(second.Bytes()), Hex(c.second));
        // The queue has to be empty now: had the first event been handed out twice, it would turn
        // up here or in the poll before.
        EXPECT_EQ(transport->PollEvent(client, channel, none, time), hostnet::NetEventType::Nothing);
    }
}

TEST_F(TransportTest, AnEmptySendAtAnOffsetWithoutABufferSendsTheEmptyMessage)
{
    const int32_t t = NewTransport();
    auto transport = Held<HostNetTransport>(t);
    // Written before Init, so the transport has no room of its own to copy a message into.
    At<Set>(9170)(t, 0); // MessageBufferSize
    transport->Init();
    transport->StartServer();
    const std::vector<uint8_t> bytes { 1, 2 };
    // Offset 2 is the end of the two bytes, which is a valid start for a length of 0. The message
    // must still be sent and not dropped, hence the count of two below.
    transport->Send(3, bytes, 2, 0, hostnet::NetworkChannel::DefaultMessage);
    transport->Send(3, bytes, 1, 1, hostnet::NetworkChannel::DefaultMessage);
    ASSERT_EQ(LowLevelNetwork::Sent().size(), 2u);
    EXPECT_TRUE(LowLevelNetwork::Sent()[0].bytes.empty());
    EXPECT_EQ(Hex(LowLevelNetwork::Sent()[1].bytes), "02");
    EXPECT_TRUE(Reports().empty());
}

TEST_F(TransportTest, QueuedSendsWaitForTheLateFrameStep)
{
    auto manager = hostnet::NetworkManager::Create();
    manager->IsServer = true;
    // Client ids, not connection ids: 2 is connection 1 on host 0, and 3 is connection 2.
    manager->ConnectedClientsIds = { 2, 3 };
    auto transport = Attached();
    transport->MessageSendMode = HostNetTransport::SendMode::Queued;
    transport->Init();
    transport->StartServer();
    const std::vector<uint8_t> bytes { 1, 2 };
    transport->Send(2, bytes, 0, 2, hostnet::NetworkChannel::DefaultMessage);
    transport->Send(3, bytes, 0, 2, hostnet::NetworkChannel::DefaultMessage);
    EXPECT_TRUE(LowLevelNetwork::Sent().empty());
    // Host 0 and connection 1, so this looks at the queue of client 2 alone; the message to client
    // 3 waits in another queue.
    EXPECT_EQ(LowLevelNetwork::QueuedCount(0, 1), 1u);
    platform::Engine::Step(1.0f / 60.0f);
    EXPECT_EQ(LowLevelNetwork::Sent().size(), 2u);
    EXPECT_EQ(LowLevelNetwork::QueuedCount(0, 1), 0u);

    // The mode is looked at on each send, so the change works without a new Init, and the third
    // message is out before any frame step.
    transport->MessageSendMode = HostNetTransport::SendMode::Immediately;
    transport->Send(2, bytes, 0, 2, hostnet::NetworkChannel::DefaultMessage);
    EXPECT_EQ(LowLevelNetwork::Sent().size(), 3u);
}

TEST_F(TransportTest, ClientStartTasks)
{
    const int32_t t = NewTransport();
    auto transport = Held<HostNetTransport>(t);
    At<Op>(9200)(t);
    auto tasks = Held<hostnet::SocketTasks>(At<Get>(9194)(t));
    ASSERT_TRUE(tasks);
    EXPECT_FALSE(tasks->IsDone());
    // Address and port are the defaults, since nothing was set before the start.
    EXPECT_EQ(LowLevelNetwork::ConnectCalls(), std::vector<std::string> { "127.0.0.1:7777" });
    // Queued ahead of the real connect event, so the first poll meets connection 9 while the start
    // is waiting for connection 1.
    LowLevelNetwork::RemoteEvent(Data(0, 9, 0, { 1 }));
    LowLevelNetwork::RemoteEvent({ NetworkEventType::ConnectEvent, 0, 1, 0, {} });
    uint64_t client = 0;
    hostnet::NetworkChannel channel {};
    hostnet::Payload payload;
    float time = 0;
    transport->PollEvent(client, channel, payload, time);
    EXPECT_FALSE(tasks->IsDone()) << "another connection's event";
    // The task finishes inside PollEvent, so a client that never polls would never see its start
    // complete.
    transport->PollEvent(client, channel, payload, time);
    EXPECT_TRUE(tasks->IsDone() && tasks->Success());

    const std::vector<uint8_t> bytes { 7 };
    transport->Send(0, bytes, 0, 1, hostnet::NetworkChannel::Internal);
    EXPECT_EQ(LowLevelNetwork::Sent().back().connectionId, 1) << "client id 0 is the connection to the server";
    At<Op>(9197)(t);
    // The transport is shut down before the second start, which then begins from a new Init with
    // another address.
    At<Op>(9199)(t);

    LowLevelNetwork::RefuseAddress("10.1.2.3");
    transport->ConnectAddress = lang::String::FromUtf16(u"10.1.2.3");
    At<Op>(9200)(t);
    auto refused = Held<hostnet::SocketTasks>(At<Get>(9194)(t));
    // A refused address is known at once: the task comes back finished and failed without any
    // poll. SocketError is then -1 and TransportCode holds the network error.
    ASSERT_TRUE(refused);
    ASSERT_TRUE(refused->IsDone());
    EXPECT_FALSE(refused->Success());
    EXPECT_EQ(refused->Tasks[0]->SocketError, -1);
    EXPECT_EQ(refused->Tasks[0]->TransportCode, static_cast<int32_t>(NetworkError::DNSFailure));
    At<Op>(9199)(t);

    // A connection that fails is told through its task only, and raises no managed exception.
    EXPECT_TRUE(Reports().empty());
}

TEST_F(TransportTest, InitFailures)
{
    const int32_t t = NewTransport();
    // A negative size makes Init fail before the low-level network is started, so nothing is left
    // running for the next attempt.
    At<Set>(9170)(t, -1);
    At<Op>(9200)(t);
    EXPECT_EQ(Reports(), std::vector<std::string> { "_SetManagedException:System.OverflowException" });
    EXPECT_FALSE(LowLevelNetwork::IsStarted());
    Forget();
    // A valid size again, so that Init gets past the buffers and the missing relay address is the
    // only thing left to fail.
    At<Set>(9170)(t, 10);
    At<Set>(9186)(t, 1);
    At<Op>(9200)(t);
    EXPECT_EQ(Reports(), std::vector<std::string> { "_SetManagedException:System.InvalidOperationException" }) << "the relay needs an address";
    Forget();
    At<Set>(9188)(t, NewString("relay.example"));
    // 65545 does not fit into 16 bits; what remains is 65545 - 65536 = 9. The setting itself holds
    // the full number, and the cut shows once Init has passed it on.
    At<Set>(9190)(t, 65536 + 9);
    At<Op>(9200)(t);
    EXPECT_TRUE(Reports().empty());
    EXPECT_TRUE(hostnet::RelayTransport::Enabled);
    EXPECT_EQ(hostnet::RelayTransport::RelayAddress, "relay.example");
    EXPECT_EQ(hostnet::RelayTransport::RelayPort, 9) << "the port is cut to 16 bits";
}

TEST_F(TransportTest, WebSocketHosts)
{
    auto transport = lang::MakeRef<HostNetTransport>();
    transport->SupportWebsocket = true;
    {
        platform::LogCapture log;
        transport->Init();
        transport->StartServer();
        // Only the websocket host is left out; the ordinary host still opens, which is why one
        // host is expected.
        EXPECT_EQ(log.Texts(platform::LogType::Error).size(), 1u) << "no certificate and key: logged and skipped";
        EXPECT_EQ(LowLevelNetwork::Hosts().size(), 1u);
        transport->Shutdown();
    }
    {
        platform::LogCapture log;
        transport->UseNetSyncRelay = true;
        transport->NetSyncRelayAddress = lang::String::FromUtf16(u"relay.example");
        transport->Init();
        // The relay rules out the websocket host, but the start counts as a success with the
        // ordinary host alone.
        EXPECT_TRUE(transport->StartServer()->Success());
        EXPECT_EQ(log.Texts(platform::LogType::Error), std::vector<std::string> { "Cannot create websocket host when using NetSync relay" });
        ASSERT_EQ(LowLevelNetwork::Hosts().size(), 1u);
        EXPECT_FALSE(LowLevelNetwork::Hosts()[0].websocket);
        transport->Shutdown();
        hostnet::NetworkLog::SetLogLevel(hostnet::LogLevel::Nothing);
        // The capture still holds the error from the start above, which would spoil the check for
        // an empty log.
        log.Clear();
        transport->Init();
        transport->StartServer();
        EXPECT_TRUE(log.Texts(platform::LogType::Error).empty()) << "the layer's log is off";
        transport->Shutdown();
    }
    // The process id in the name keeps test runs going on at the same time from sharing, or
    // removing, each other's files.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("morvane-net-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string cert = (dir / "server.crt").string(), key = (dir / "server.key").string();
    const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -keyout " + key + " -out " + cert +
                                " -days 1 -subj /CN=localhost >/dev/null 2>&1";
    // Without the two files the rest of the test means nothing, so a failing openssl command ends
    // it here.
    ASSERT_EQ(std::system(command.c_str()), 0);
    {
        platform::LogCapture log;
        transport->UseNetSyncRelay = false;
        transport->CertificateFilePath = cert;
        transport->PrivateKeyFilePath = key;
        transport->Init();
        transport->StartServer();
        // The whole log is compared, leading space included, so any further message during the
        // start makes this fail.
        EXPECT_EQ(log.Texts(), std::vector<std::string> { " AddWebsocketHost" });
        ASSERT_EQ(LowLevelNetwork::Hosts().size(), 2u);
        // The websocket host is opened first and takes place 0; the ordinary host moves to place
        // 1. Code that expects the ordinary host at 0 holds only without websockets.
        EXPECT_TRUE(LowLevelNetwork::Hosts()[0].websocket);
        EXPECT_EQ(LowLevelNetwork::Hosts()[0].port, 8887);
        EXPECT_EQ(LowLevelNetwork::Hosts()[1].port, 7777);
        transport->Shutdown();
    }
    std::filesystem::remove_all(dir);
}

TEST_F(TransportTest, AServerHostThatCannotOpenFailsItsTask)
{
    auto transport = lang::MakeRef<HostNetTransport>();
    transport->Init();
    ASSERT_TRUE(transport->StartServer()->Success());
    // The port is given back here; the start further down uses the same one again, with the same
    // transport.
    transport->Shutdown();
    transport->Init();
    auto other = lang::MakeRef<HostNetTransport>();
    transport->StartServer();
    // Both transports use the default port 7777, and the first still holds it. The failure is
    // reported in a finished task, as with a refused client.
    auto tasks = other->StartServer();
    EXPECT_TRUE(tasks->IsDone());
    EXPECT_FALSE(tasks->Success()) << "port 7777 is taken";
}

} // namespace
} // namespace net_tests
