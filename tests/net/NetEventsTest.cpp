// The multiplayer and UDP event proxies through their entries: the text of every event, the
// failures without a receiver or a manager, subscriptions that add up, one reader per message,
// the packet layer's handle and the send to many peers.
#include "tests/net/NetFixture.h"

#include "bindings/runtime/StructStore.h"
#include "platform/net/ReliableUdp.h"

#include <functional>

namespace net_tests {
namespace {

namespace udp = platform::reliableudp;
using platform::GameObject;

using V1 = void (*)(int32_t);
using VU64 = void (*)(uint64_t);
using VObj2 = void (*)(int32_t, int32_t);
using VObj3 = void (*)(int32_t, int32_t, int32_t);
using VObj4 = void (*)(int32_t, int32_t, int32_t, int32_t);

// A report reads as the name of the reporting function, a colon and the exception class. A null
// reference has a reporting function of its own, while the other failures expected in these tests
// go through the general one.
constexpr const char* kNullReference = "_SetManagedExceptionSystemNullReferenceException:System.NullReferenceException";
constexpr const char* kInvocation = "_SetManagedException:System.Reflection.TargetInvocationException";

// The receiver is created with the fixture object, before SetUp runs. Its handle is first asked
// for inside a test, after SetUp has reset the object store, so Sender() must be called and not
// cached in a member initializer.
class NetEventsTest : public NetTest {
protected:
    std::string Sender() { return "object,GameObject," + std::to_string(Hold(m_receiver)); }
    lang::Ref<GameObject> m_receiver = GameObject::Create(u"Receiver");
};

TEST_F(NetEventsTest, EveryCallbackSendsItsEventWithTheStoredReceiver)
{
    // The manager has to exist before 2519, which otherwise stores the receiver but reports a null
    // reference. 6499 stores the receiver for the UDP listener separately, so both entries are
    // needed to cover all the cases.
    platform::hostnet::NetworkManager::Create();
    At<V1>(2519)(Hold(m_receiver));
    const int32_t listener = At<int32_t (*)()>(6498)();
    At<V1>(6499)(Hold(m_receiver));
    auto peer = lang::MakeRef<udp::NetPeer>(3);
    auto reader = lang::MakeRef<udp::NetPacketReader>();
    auto endPoint = lang::MakeRef<udp::NetEndPoint>(u"10.0.0.2", 9050);
    auto request = lang::MakeRef<udp::ConnectionRequest>(endPoint);
    // The handles are fixed before the table is built, because the expected texts contain them.
    const std::string p = std::to_string(Hold(peer)), r = std::to_string(Hold(reader)), e = std::to_string(Hold(endPoint)),
                      q = std::to_string(Hold(request));

    struct Case {
        const char* what;
        std::function<void(NetEventsTest&)> raise;
        std::string message; // with "S" for the sender's text
    };
    // Client ids and the latency travel as "float" values, and objects as class name and handle.
    // Enum arguments enter as numbers and leave as names: delivery 2 becomes ReliableOrdered,
    // message type 1 becomes Broadcast. The socket error is the exception, sent as a plain string.
    const Case cases[] = {
        { "a client connected", [](NetEventsTest&) { platform::hostnet::NetworkManager::Singleton()->RaiseClientConnected(65537); },
          "onclientconnectedcallback|S|float,65537" },
        { "the server disconnected", [](NetEventsTest&) { platform::hostnet::NetworkManager::Singleton()->RaiseClientDisconnected(0); },
          "onclientdisconnectcallback|S|float,0" },
        { "2521 itself", [](NetEventsTest& t) { t.At<VU64>(2521)(9); }, "onclientconnectedcallback|S|float,9" },
        { "2520 itself", [](NetEventsTest& t) { t.At<VU64>(2520)(10); }, "onclientdisconnectcallback|S|float,10" },
        { "6500 a connection request", [&](NetEventsTest& t) { t.At<VObj2>(6500)(listener, Hold(request)); },
          "onconnectionrequest|S|object,ReliableUdp.ConnectionRequest," + q },
        { "6501 a latency", [&](NetEventsTest& t) { t.At<VObj3>(6501)(listener, Hold(peer), 42); },
          "onnetworklatencyupdate|S|object,ReliableUdp.NetPeer," + p + "|float,42" },
        { "6502 delivery 2 is reliable ordered", [&](NetEventsTest& t) { t.At<VObj4>(6502)(listener, Hold(peer), Hold(reader), 2); },
          "onnetworkreceive|S|object,ReliableUdp.NetPeer," + p + "|object,ReliableUdp.NetPacketReader," + r +
              "|enum,ReliableUdp.DeliveryMethod.ReliableOrdered" },
        { "6503 a broadcast", [&](NetEventsTest& t) { t.At<VObj4>(6503)(listener, Hold(endPoint), Hold(reader), 1); },
          "onnetworkreceiveunconnected|S|object,ReliableUdp.NetEndPoint," + e + "|object,ReliableUdp.NetPacketReader," + r +
              "|enum,ReliableUdp.UnconnectedMessageType.Broadcast" },
        { "6504 a peer connected", [&](NetEventsTest& t) { t.At<VObj2>(6504)(listener, Hold(peer)); },
          "onpeerconnected|S|object,ReliableUdp.NetPeer," + p },
        { "a socket error arrives as text",
          [&](NetEventsTest& t) { t.Held<host::INetEventListenerProxy>(listener)->OnNetworkError(endPoint, udp::SocketError::ConnectionRefused); },
          "onnetworkerror|S|object,ReliableUdp.NetEndPoint," + e + "|string,ConnectionRefused" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case left, so that the comparison below can demand exactly one
        // message.
        Forget();
        c.raise(*this);
        std::string expected = c.message;
        // Finding the bars together with the S hits the placeholder as a complete field, and
        // adding 1 steps over the first bar. Each message in the table must contain "|S|": if it
        // were not found, npos + 1 would wrap to 0 and the first letter of the event name would be
        // replaced.
        expected.replace(expected.find("|S|") + 1, 1, Sender());
        EXPECT_EQ(Messages(), std::vector<std::string> { expected });
        EXPECT_TRUE(Reports().empty());
    }
}

TEST_F(NetEventsTest, APeerDisconnectCarriesItsRecordAsAFreshStruct)
{
    const int32_t listener = At<int32_t (*)()>(6498)();
    At<V1>(6499)(Hold(m_receiver));
    auto peer = lang::MakeRef<udp::NetPeer>(1);
    // Record handle 0 is accepted: the event still goes out, with a new record of its own.
    At<VObj3>(6505)(listener, Hold(peer), 0);
    const auto messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    const std::string prefix = "onpeerdisconnected|" + Sender() + "|object,ReliableUdp.NetPeer," + std::to_string(Hold(peer)) +
                               "|newstruct,ReliableUdp.DisconnectInfo,";
    // The new record's handle cannot be known beforehand, so the text is compared up to it and the
    // rest only has to be a number above zero.
    EXPECT_EQ(messages[0].substr(0, prefix.size()), prefix);
    EXPECT_GT(std::stoi(messages[0].substr(prefix.size())), 0);
}

// The library hands the bytes sent with a disconnect as a packet reader, held in the object
// store under the record's handle; the native core reads them as it reads a message's payload.
TEST_F(NetEventsTest, TheDisconnectRecordCarriesThePacketReaderOfItsAdditionalData)
{
    const int32_t listener = At<int32_t (*)()>(6498)();
    At<V1>(6499)(Hold(m_receiver));
    auto peer = lang::MakeRef<udp::NetPeer>(4);
    const std::vector<uint8_t> farewell { 3, 0, 0, 0, 'b', 'y', 'e' };
    // The handle outlives the block below, but the local reference does not. From then on it is
    // the object store that keeps the reader alive, as the lookup near the end of the test shows.
    int32_t readerHandle = 0;
    {
        auto reader = lang::MakeRef<udp::NetPacketReader>(farewell);
        readerHandle = Hold(reader);
    }
    // The record carries the reader as an integer handle, not as a reference.
    const platform::DisconnectInfo sent { .reason = 3, .socketErrorCode = 10054, .additionalData = readerHandle };
    // Calls the listener directly, as the library would, with a record by value. Entry 6505 takes
    // a record handle instead and is tried further down.
    Held<host::INetEventListenerProxy>(listener)->OnPeerDisconnected(peer, sent);
    const auto messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    // The record's handle is the last value of the message, so it starts after the last comma.
    const int32_t record = std::stoi(messages[0].substr(messages[0].rfind(',') + 1));
    const platform::DisconnectInfo got = bindings::StructStore<platform::DisconnectInfo>::Get(record);
    EXPECT_EQ(got.reason, 3);
    EXPECT_EQ(got.socketErrorCode, 10054);
    // Held gives null when the handle's object is of another class, so the assertion has to come
    // before the reader is used.
    auto reader = Held<udp::NetPacketReader>(got.additionalData);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->Data(), farewell);
    // The native core's own record through 6505 carries its reader the same way; none reads as 0.
    auto forwarded = [&](int32_t handle) {
        Forget();
        At<VObj3>(6505)(listener, Hold(peer), handle);
        const auto texts = Messages();
        // Anything other than exactly one message answers -1, which matches neither of the values
        // expected below and so makes the comparison fail.
        return texts.size() == 1 ? bindings::StructStore<platform::DisconnectInfo>::Get(std::stoi(texts[0].substr(texts[0].rfind(',') + 1))).additionalData : -1;
    };
    // The record passed in and the one named in the message are stored separately, but the reader
    // handle inside is carried over as it is.
    EXPECT_EQ(forwarded(bindings::StructStore<platform::DisconnectInfo>::Store({ .reason = 1, .additionalData = readerHandle })), readerHandle);
    EXPECT_EQ(forwarded(0), 0);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(NetEventsTest, FailuresWithoutReceiverManagerOrValue)
{
    At<VU64>(2520)(1);
    EXPECT_TRUE(Messages().empty()) << "2520 before 2519 sends nothing";
    EXPECT_EQ(Reports(), std::vector<std::string> { kInvocation });

    Forget();
    // This call fails only partly: the receiver is stored before the missing manager is noticed.
    // That is why the 2520 below can already send.
    At<V1>(2519)(Hold(m_receiver));
    EXPECT_EQ(Reports(), std::vector<std::string> { kNullReference }) << "no network manager yet";
    At<VU64>(2520)(2);
    EXPECT_EQ(Messages(), std::vector<std::string> { "onclientdisconnectcallback|" + Sender() + "|float,2" }) << "the receiver was stored first";

    Forget();
    const int32_t listener = At<int32_t (*)()>(6498)();
    // Three different failures in a row. The receiver stored through 2519 does not serve the UDP
    // listener, so the first is an invocation failure. The second has handle 0 as its listener,
    // and the third has a GameObject there, which cannot be cast.
    At<VObj2>(6504)(listener, Hold(lang::MakeRef<udp::NetPeer>()));
    At<VObj2>(6504)(0, 0);
    At<VObj2>(6504)(Hold(m_receiver), 0);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Reports(), (std::vector<std::string> { kInvocation, kNullReference, "_SetManagedException:System.InvalidCastException" }))
        << "no UDP receiver; a null this; another class";
    // With the UDP receiver now in place, the null peer is the only thing left that can stop the
    // message.
    At<V1>(6499)(Hold(m_receiver));
    At<VObj2>(6504)(listener, 0);
    EXPECT_TRUE(Messages().empty()) << "a null peer cannot be encoded";
}

TEST_F(NetEventsTest, EachSubscriptionAddsUpAndEachMessageHasItsOwnReader)
{
    auto manager = platform::hostnet::NetworkManager::Create();
    At<V1>(2519)(Hold(m_receiver));
    // The same receiver again is not recognised as a duplicate: a second call to 2519 adds a
    // subscription instead of replacing the first.
    At<V1>(2519)(Hold(m_receiver));
    manager->RaiseClientConnected(5);
    EXPECT_EQ(Messages().size(), 2u) << "subscribed twice, heard twice";

    Forget();
    // Capturing starts after the subscriptions and the connect event, so only the lines of the
    // unnamed message are compared.
    platform::LogCapture log;
    platform::hostnet::CustomMessagingManager::ReceiveUnnamedMessage(65539, std::vector<uint8_t> { 1 });
    const auto messages = Messages();
    ASSERT_EQ(messages.size(), 2u);
    // The text is compared up to its last comma. What follows is the reader's handle, which is
    // where the two messages differ.
    EXPECT_EQ(messages[0].substr(0, messages[0].rfind(',') + 1),
              "onunnamedmessage|" + Sender() + "|float,65539|newobject,Morvane3D.NetSyncExtension.BinaryReaderWrapper,");
    EXPECT_NE(messages[0], messages[1]) << "each subscription made its own reader";
    // The order shows that the subscriptions run one after the other: the first makes its reader
    // and logs its line before the second makes its own.
    EXPECT_EQ(log.Texts(), (std::vector<std::string> { "new BinaryReaderWrapper", "clientId=65539 mess = Morvane3D.NetSyncExtension.BinaryReaderWrapper",
                                                       "new BinaryReaderWrapper", "clientId=65539 mess = Morvane3D.NetSyncExtension.BinaryReaderWrapper" }));
    const int32_t first = std::stoi(messages[0].substr(messages[0].rfind(',') + 1));
    EXPECT_TRUE(Held<host::BinaryReaderWrapper>(first)) << "the first reader stays held until the core releases it";
    // The static field holds one reader only, so after both subscriptions have run it is the
    // second one's.
    EXPECT_EQ(host::EventListenerProxy::mess, Held<host::BinaryReaderWrapper>(std::stoi(messages[1].substr(messages[1].rfind(',') + 1))));

    Forget();
    // Raised directly with an existing reader, the event says "object" instead of "newobject",
    // since no new reader was made for it.
    At<void (*)(uint64_t, int32_t)>(2522)(4, first);
    EXPECT_EQ(Messages(), std::vector<std::string> { "onunnamedmessage|" + Sender() + "|float,4|object,Morvane3D.NetSyncExtension.BinaryReaderWrapper," +
                                                     std::to_string(first) });
}

TEST_F(NetEventsTest, PacketLayerAndSendToPeers)
{
    const int32_t layer = At<int32_t (*)(int32_t)>(6506)(12);
    // The entry returns the handle it was given, so the layer can be passed on without a second
    // handle for the same object.
    EXPECT_EQ(At<int32_t (*)(int32_t)>(6507)(layer), layer);
    EXPECT_EQ(Held<host::PacketLayerBaseProxy>(layer)->ExtraPacketSizeForLayer, 12);
    std::vector<uint8_t> packet { 1, 2, 3 };
    int32_t offset = 0, length = 3;
    // The layer takes part in sending but changes nothing: the three bytes come out as they went
    // in.
    Held<host::PacketLayerBaseProxy>(layer)->ProcessOutBoundPacket(nullptr, packet, offset, length);
    EXPECT_EQ(packet, (std::vector<uint8_t> { 1, 2, 3 }));

    EXPECT_NE(At<int32_t (*)()>(2332)(), 0);
    const auto newPeers = At<int32_t (*)(int32_t)>(9889);
    const auto setPeer = At<void (*)(int32_t, int32_t, int32_t)>(9891);
    // The arguments are writer, delivery method and peer array. With an empty array the writer is
    // not needed, so handle 0 raises no null reference.
    At<VObj3>(2333)(0, 4, newPeers(0));
    EXPECT_TRUE(Reports().empty()) << "no peers and writer 0: nothing to do";

    auto writer = lang::MakeRef<udp::NetDataWriter>();
    writer->Put(int32_t { 7 });
    auto a = lang::MakeRef<udp::NetPeer>(1), b = lang::MakeRef<udp::NetPeer>(2);
    // Three slots of which only two are filled, so the last one stays null.
    const int32_t peers = newPeers(3);
    setPeer(peers, 0, Hold(a));
    setPeer(peers, 1, Hold(b));
    At<VObj3>(2333)(Hold(writer), 2, peers);
    EXPECT_EQ(Reports(), std::vector<std::string> { kNullReference }) << "the third peer is null";
    // The peers are served in array order and the null is met only when its turn comes. The first
    // two have therefore already been sent the packet, and the failure does not take it back.
    for (const auto& peer : { a, b }) {
        ASSERT_EQ(peer->SentPackets().size(), 1u);
        // The int 7 in little-endian order, with no length or type in front.
        EXPECT_EQ(peer->SentPackets()[0].bytes, (std::vector<uint8_t> { 7, 0, 0, 0 }));
        EXPECT_EQ(peer->SentPackets()[0].channel, 0);
        EXPECT_EQ(peer->SentPackets()[0].method, udp::DeliveryMethod::ReliableOrdered);
    }
    Forget();
    At<VObj3>(2333)(Hold(writer), 2, 0);
    // Entry 9880 makes an array of 64-bit client ids. Its handle is valid but of the wrong class,
    // so the cast fails, whereas handle 0 above is a null reference.
    At<VObj3>(2333)(Hold(writer), 2, At<int32_t (*)(int32_t)>(9880)(1));
    EXPECT_EQ(Reports(), (std::vector<std::string> { kNullReference, "_SetManagedException:System.InvalidCastException" }));
}

TEST_F(NetEventsTest, SendUnnamedMessageToAListAndItsFailures)
{
    const int32_t writer = At<int32_t (*)()>(2507)();
    At<VObj2>(2508)(writer, 1);
    const int32_t ids = At<int32_t (*)(int32_t)>(9880)(2);
    At<void (*)(int32_t, int32_t, uint64_t)>(9882)(ids, 0, 0);
    // 65539 is 0x10003 and does not fit in 16 bits: an id cut to that width would read back as 3.
    At<void (*)(int32_t, int32_t, uint64_t)>(9882)(ids, 1, 65539);
    EXPECT_EQ(At<uint64_t (*)(int32_t, int32_t)>(9881)(ids, 1), 65539u);
    // 0x105 is 261. Its low byte is 5, the value that must reach the layer as the channel.
    At<VObj3>(2524)(ids, writer, 0x105);
    const auto& sent = platform::hostnet::CustomMessagingManager::Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].clientIds, (std::vector<uint64_t> { 0, 65539 }));
    EXPECT_EQ(sent[0].bytes, (std::vector<uint8_t> { 1 }));
    EXPECT_EQ(sent[0].channel, platform::hostnet::NetworkChannel::DefaultMessage) << "the channel keeps its low byte";
    // The null list and the null writer fail differently: the list is an argument error, the
    // writer a null reference, both here and in the send to a single client.
    At<VObj3>(2524)(0, writer, 5);
    At<VObj3>(2524)(ids, 0, 5);
    At<void (*)(uint64_t, int32_t, int32_t)>(2525)(1, 0, 5);
    EXPECT_EQ(Reports(), (std::vector<std::string> { "_SetManagedException:System.ArgumentNullException", kNullReference, kNullReference }));
    // None of the three refused calls left a message behind.
    EXPECT_EQ(sent.size(), 1u);
}

} // namespace
} // namespace net_tests
