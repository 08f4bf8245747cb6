/*
 * Moves the multiplayer layer's messages between its client ids and channel names and the
 * low-level host, connection and channel numbers. Init prepares the buffers and relay settings,
 * then StartServer or StartClient builds a configuration through GetConfig, which fills the two
 * channel maps. Send looks up numbers in one map and PollEvent looks up names in the other, until
 * Shutdown empties both. StartClient leaves its task open and PollEvent settles it, so a client
 * has to keep polling to learn the outcome. In queued mode Send only hands messages to the queue,
 * and LateUpdate flushes it.
 */
#include "host/net/HostNetTransport.h"

#include "lang/TextCodec.h"
#include "platform/Log.h"
#include "platform/loop/Time.h"

#include <algorithm>
#include <cstring>

namespace host {

namespace {

namespace hostnet = platform::hostnet;
namespace lowlevel = platform::lowlevel;
using lowlevel::NetworkError;

// One counter table serves every instance. As a function-local static it is built on first use, so
// it does not depend on the initialisation order of other statics.
std::map<std::string, int32_t>& Profiler()
{
    static std::map<std::string, int32_t> data;
    return data;
}

// With ProfilerEnabled off no entry is made. Otherwise operator[] creates a missing counter at 0,
// so the first call leaves it at 1.
void Count(const char* counter)
{
    if (HostNetTransport::ProfilerEnabled)
        ++Profiler()[counter];
}

// Code 0 means success and logs nothing. A code of 2 from Send gives "Sending a message failed
// with network error 2".
void LogFailure(const char* what, uint8_t error)
{
    if (error != 0)
        platform::Debug::LogWarning(lang::text::WidenAscii(std::string(what) + " failed with network error " + std::to_string(error)));
}

// A null text becomes an empty one, so callers can pass unset address settings without a check of
// their own.
std::string Narrow(const lang::Ref<lang::String>& text) { return text ? lang::text::EncodeUtf8(text->Units()) : std::string(); }

} // namespace

bool HostNetTransport::ProfilerEnabled = false;

const lang::TypeInfo& HostNetTransport::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Morvane", .name = "HostNetTransport",
                                                           .baseType = &platform::ScriptComponent::StaticType() });
    return type;
}

// The final + 1 keeps 0 free for the server: host 0, connection 0 becomes 1, and host 1,
// connection 5 becomes 65536 + 5 + 1 = 65542. Change it only together with
// GetHostNetConnectionDetails, which undoes it.
uint64_t HostNetTransport::GetNetSyncClientId(uint8_t hostId, uint16_t connectionId, bool isServer)
{
    if (isServer)
        return 0;
    return (static_cast<uint64_t>(hostId) * 65536 + connectionId) + 1;
}

// Reverses GetNetSyncClientId: for 65542, subtracting 1 gives 65541, whose upper part (>> 16) is
// host 1 and whose low 16 bits are connection 5.
void HostNetTransport::GetHostNetConnectionDetails(uint64_t clientId, uint8_t& hostId, uint16_t& connectionId) const
{
    // This test must come first, because 0 - 1 would wrap round in the unsigned arithmetic below.
    // Until StartClient has run both fields are -1, which narrow to 255 and 65535.
    if (clientId == 0) {
        hostId = static_cast<uint8_t>(m_serverHostId);
        connectionId = static_cast<uint16_t>(m_serverConnectionId);
        return;
    }
    hostId = static_cast<uint8_t>((clientId - 1) >> 16);
    connectionId = static_cast<uint16_t>(clientId - 1);
}

int32_t HostNetTransport::AddNetSyncChannel(hostnet::NetworkDelivery type, const lang::Ref<lowlevel::ConnectionConfig>& config)
{
    using D = hostnet::NetworkDelivery;
    using Q = lowlevel::QosType;
    Q qos;
    switch (type) {
    case D::Unreliable: qos = Q::Unreliable; break;
    case D::UnreliableSequenced: qos = Q::UnreliableSequenced; break;
    case D::Reliable: qos = Q::Reliable; break;
    case D::ReliableSequenced: qos = Q::ReliableSequenced; break;
    case D::ReliableFragmentedSequenced: qos = Q::ReliableFragmentedSequenced; break;
    default: return 0;
    }
    return lang::deref(config).AddChannel(qos);
}

// The unsigned comparison covers both ends of the range at once, since a negative value wraps to a
// very large number.
int32_t HostNetTransport::AddHostNetChannel(lowlevel::QosType type, const lang::Ref<lowlevel::ConnectionConfig>& config)
{
    if (static_cast<uint32_t>(type) > static_cast<uint32_t>(lowlevel::QosType::ReliableFragmentedSequenced))
        return 0;
    return lang::deref(config).AddChannel(type);
}

// Adds the layer's channels first and the user's after them, recording each number and name in
// both maps. The maps belong to the transport rather than to the returned configuration, so Send
// and PollEvent work with what was recorded here.
lang::Ref<lowlevel::ConnectionConfig> HostNetTransport::GetConfig()
{
    auto config = lang::MakeRef<lowlevel::ConnectionConfig>();
    for (const hostnet::LayerChannel& channel : hostnet::LayerChannels()) {
        const int32_t number = AddNetSyncChannel(channel.delivery, config);
        // Both maps keep what earlier builds recorded until Shutdown, so a second build fails.
        if (m_channelIdToName.contains(number) || m_channelNameToId.contains(channel.name))
            lang::Throw<lang::ArgumentException>(u"An item with the same key has already been added.");
        m_channelIdToName.emplace(number, channel.name);
        m_channelNameToId.emplace(channel.name, number);
    }
    for (const HostNetChannel& channel : Channels) {
        const int32_t number = AddHostNetChannel(channel.Type, config);
        // A user channel may not take a name that is already recorded, whether by the layer or by
        // an earlier entry in Channels.
        if (m_channelNameToId.contains(channel.Id))
            lang::Throw<hostnet::InvalidChannelException>(u"Channel " + lang::text::WidenAscii(std::to_string(number)) + u" already exists");
        m_channelIdToName.emplace(number, channel.Id);
        m_channelNameToId.emplace(channel.Id, number);
    }
    // Narrowed to 16 bits, so the setting arrives unchanged only from 0 to 65535.
    config->SendQueueSize = static_cast<uint16_t>(MaxSentMessageQueueSize);
    config->SSLCertFilePath = CertificateFilePath;
    config->SSLPrivateKeyFilePath = PrivateKeyFilePath;
    return config;
}

// Both checks run before any state changes, so a refused Init leaves the relay settings, buffers
// and counters as they were.
void HostNetTransport::Init()
{
    // A negative size converted to size_t would ask for an enormous buffer.
    if (MessageBufferSize < 0)
        lang::Throw<lang::OverflowException>();
    if (UseNetSyncRelay && (!NetSyncRelayAddress || NetSyncRelayAddress->Units().empty()))
        lang::Throw<lang::InvalidOperationException>(u"UseNetSyncRelay is on but no NetSyncRelayAddress is set.");
    hostnet::RelayTransport::Enabled = UseNetSyncRelay;
    hostnet::RelayTransport::RelayAddress = Narrow(NetSyncRelayAddress);
    hostnet::RelayTransport::RelayPort = static_cast<uint16_t>(NetSyncRelayPort);
    m_messageBuffer = std::make_shared<Buffer>(static_cast<size_t>(MessageBufferSize));
    m_sendBuffer = std::make_shared<Buffer>(static_cast<size_t>(MessageBufferSize));
    Profiler().clear();
    lowlevel::LowLevelNetwork::Init();
}

// The task reports the main host only. A web-socket host that is skipped or cannot be opened is
// logged, and the server still starts without it.
lang::Ref<hostnet::SocketTasks> HostNetTransport::StartServer()
{
    auto topology = lang::MakeRef<lowlevel::HostTopology>(GetConfig(), MaxConnections);
    if (SupportWebsocket) {
        if (UseNetSyncRelay) {
            hostnet::NetworkLog::LogError(u"Cannot create websocket host when using NetSync relay");
        } else if (lowlevel::LowLevelNetwork::AddWebsocketHost(topology, ServerWebsocketListenPort) < 0) {
            platform::Debug::LogError(u"Cannot create websocket host: no readable certificate and key, or the port is taken");
        } else {
            platform::Debug::Log(u" AddWebsocketHost");
        }
    }
    // The task begins as done because opening a host finishes within the call; only a negative
    // host number turns it into a failure.
    auto task = hostnet::SocketTask::Done();
    if (hostnet::RelayTransport::AddHost(topology, ServerListenPort, true) < 0)
        task->Fail(-1, static_cast<int32_t>(NetworkError::WrongHost));
    return lang::MakeRef<hostnet::SocketTasks>(std::vector { task });
}

// A client needs one connection, so its topology allows just 1. The host and connection numbers
// are stored because client id 0 resolves to them and PollEvent recognises the connect result by
// them.
lang::Ref<hostnet::SocketTasks> HostNetTransport::StartClient()
{
    auto topology = lang::MakeRef<lowlevel::HostTopology>(GetConfig(), 1);
    m_serverHostId = hostnet::RelayTransport::AddHost(topology, 0, false);
    uint8_t error = 0;
    m_serverConnectionId = hostnet::RelayTransport::Connect(m_serverHostId, Narrow(ConnectAddress), ConnectPort, error);
    // Without an immediate error the task stays in progress: the same object is returned to the
    // caller and kept in m_connectTask for PollEvent to settle.
    auto task = hostnet::SocketTask::Working();
    if (error != 0)
        task->Fail(-1, error);
    else
        m_connectTask = task;
    return lang::MakeRef<hostnet::SocketTasks>(std::vector { task });
}

// The weak reference lets an oversized buffer be freed once its last user drops it. With an own
// buffer of 5120 bytes, a request for 6000 makes a new one, and a request for 5500 reuses that one
// while somebody still holds it.
std::shared_ptr<HostNetTransport::Buffer> HostNetTransport::BufferFor(const std::shared_ptr<Buffer>& own, std::weak_ptr<Buffer>& weak, size_t size)
{
    if (own && own->size() >= size)
        return own;
    if (auto kept = weak.lock(); kept && kept->size() >= size)
        return kept;
    auto made = std::make_shared<Buffer>(size);
    weak = made;
    return made;
}

// The channel name is resolved through the map that GetConfig filled; a name without an entry goes
// out on the Internal channel, or on number 0 if that is absent too.
void HostNetTransport::Send(uint64_t clientId, std::span<const uint8_t> array, int32_t offset, int32_t count, hostnet::NetworkChannel channel)
{
    Count("NumberOfTransportSends");
    // Both values are widened before the addition, so two large 32-bit numbers cannot overflow.
    // For an array of 10, offset 4 with count 6 passes and count 7 throws.
    if (offset < 0 || count < 0 || static_cast<size_t>(offset) + static_cast<size_t>(count) > array.size())
        lang::Throw<lang::ArgumentOutOfRangeException>();
    uint8_t hostId = 0;
    uint16_t connectionId = 0;
    GetHostNetConnectionDetails(clientId, hostId, connectionId);
    auto it = m_channelNameToId.find(channel);
    if (it == m_channelNameToId.end())
        it = m_channelNameToId.find(hostnet::NetworkChannel::Internal);
    const int32_t channelId = it != m_channelNameToId.end() ? it->second : 0;
    std::span<const uint8_t> bytes = array.subspan(static_cast<size_t>(offset), static_cast<size_t>(count));
    // Declared outside the block because it may be the only owner of an oversized buffer, and
    // bytes points into that buffer until the send call below returns.
    std::shared_ptr<Buffer> copy;
    if (offset != 0 && !bytes.empty()) {
        copy = BufferFor(m_sendBuffer, m_temporarySendBuffer, bytes.size());
        std::memmove(copy->data(), bytes.data(), bytes.size());
        // The buffer can be larger than the message, so the span is cut to the message's own
        // length.
        bytes = std::span<const uint8_t>(copy->data(), bytes.size());
    }
    uint8_t error = 0;
    if (MessageSendMode == SendMode::Queued) {
        hostnet::RelayTransport::QueueMessageForSending(hostId, connectionId, channelId, bytes, error);
        LogFailure("Queueing a message", error);
    } else {
        hostnet::RelayTransport::Send(hostId, connectionId, channelId, bytes, error);
        LogFailure("Sending a message", error);
    }
}

// Receives at most one event, translates its numbers into the layer's id and channel, settles a
// pending client start and then maps the event type. The output parameters are filled even when
// the result is Nothing.
hostnet::NetEventType HostNetTransport::PollEvent(uint64_t& clientId, hostnet::NetworkChannel& channel, hostnet::Payload& payload, float& receiveTime)
{
    // Lets a poll work before Init has made the buffer; here a negative size counts as 0 instead
    // of throwing.
    if (!m_messageBuffer)
        m_messageBuffer = std::make_shared<Buffer>(static_cast<size_t>(std::max(MessageBufferSize, 0)));
    int32_t hostId = 0, connectionId = 0, channelId = 0, receivedSize = 0;
    uint8_t error = 0;
    std::shared_ptr<Buffer> buffer = m_messageBuffer;
    lowlevel::NetworkEventType type = hostnet::RelayTransport::Receive(hostId, connectionId, channelId, *buffer, receivedSize, error);
    // Only an event larger than the buffer is still queued; one that fitted may carry the
    // too-long code as its own, and has been handed out.
    while (error == static_cast<uint8_t>(NetworkError::MessageToLong) && static_cast<size_t>(std::max(receivedSize, 0)) > buffer->size()) {
        // With a 5120-byte buffer and an event of 8000, the second receive gets a buffer of at
        // least 8000 and the loop condition no longer holds. A kept buffer is reused only if
        // something still owns it and it is large enough.
        auto kept = m_temporaryBuffer.lock();
        if (kept && kept->size() >= static_cast<size_t>(receivedSize)) {
            buffer = kept;
        } else {
            buffer = std::make_shared<Buffer>(static_cast<size_t>(receivedSize));
            m_temporaryBuffer = buffer;
        }
        type = hostnet::RelayTransport::Receive(hostId, connectionId, channelId, *buffer, receivedSize, error);
    }
    // With false as the last argument the result is at least 1, so a polled event does not carry
    // the server's id 0.
    clientId = GetNetSyncClientId(static_cast<uint8_t>(hostId), static_cast<uint16_t>(connectionId), false);
    receiveTime = platform::Time::realtimeSinceStartup();
    payload = { buffer, std::min(static_cast<size_t>(std::max(receivedSize, 0)), buffer->size()) };
    auto named = m_channelIdToName.find(channelId);
    channel = named != m_channelIdToName.end() ? named->second : hostnet::NetworkChannel::Internal;

    // Only events of the connection opened by StartClient may settle the task. Clearing the field
    // afterwards means it is settled once, and a later disconnect does not touch it.
    if (m_connectTask && hostId == m_serverHostId && connectionId == m_serverConnectionId) {
        if (type == lowlevel::NetworkEventType::DisconnectEvent) {
            m_connectTask->Fail(-1, error);
            m_connectTask = nullptr;
        } else if (type == lowlevel::NetworkEventType::ConnectEvent) {
            if (error == 0)
                m_connectTask->Succeed();
            else
                m_connectTask->Fail(-1, error);
            m_connectTask = nullptr;
        }
    }

    // A timeout counts as a disconnect whatever event type came with it. The test stands after the
    // block above, so a pending connect task has already seen the event.
    if (error == static_cast<uint8_t>(NetworkError::Timeout))
        return hostnet::NetEventType::Disconnect;
    switch (type) {
    case lowlevel::NetworkEventType::DataEvent: return hostnet::NetEventType::Data;
    case lowlevel::NetworkEventType::ConnectEvent: return hostnet::NetEventType::Connect;
    case lowlevel::NetworkEventType::DisconnectEvent: return hostnet::NetEventType::Disconnect;
    default: return hostnet::NetEventType::Nothing;
    }
}

// Flushes what Send queued for one connection.
void HostNetTransport::SendQueued(uint64_t clientId)
{
    Count("NumberOfTransportSendQueues");
    uint8_t hostId = 0;
    uint16_t connectionId = 0;
    GetHostNetConnectionDetails(clientId, hostId, connectionId);
    uint8_t error = 0;
    hostnet::RelayTransport::SendQueuedMessages(hostId, connectionId, error);
    LogFailure("Sending the queued messages", error);
}

void HostNetTransport::DisconnectRemoteClient(uint64_t clientId)
{
    uint8_t hostId = 0;
    uint16_t connectionId = 0;
    GetHostNetConnectionDetails(clientId, hostId, connectionId);
    uint8_t error = 0;
    hostnet::RelayTransport::Disconnect(hostId, connectionId, error);
    LogFailure("Disconnecting a client", error);
}

// Uses the stored numbers directly instead of going through client id 0.
void HostNetTransport::DisconnectLocalClient()
{
    uint8_t error = 0;
    hostnet::RelayTransport::Disconnect(m_serverHostId, m_serverConnectionId, error);
    LogFailure("Disconnecting from the server", error);
}

// With the relay on the answer is 0 without asking the low-level networking.
uint64_t HostNetTransport::GetCurrentRtt(uint64_t clientId)
{
    if (UseNetSyncRelay)
        return 0;
    uint8_t hostId = 0;
    uint16_t connectionId = 0;
    GetHostNetConnectionDetails(clientId, hostId, connectionId);
    uint8_t error = 0;
    // Widened from the signed 32-bit value, as the layer reads it.
    return static_cast<uint64_t>(static_cast<int64_t>(lowlevel::LowLevelNetwork::GetCurrentRTT(hostId, connectionId, error)));
}

// Emptying the maps is what allows the next GetConfig, and so the next start, to succeed.
void HostNetTransport::Shutdown()
{
    m_channelIdToName.clear();
    m_channelNameToId.clear();
    lowlevel::LowLevelNetwork::Shutdown();
}

// The counters cover the time since the last clear, and Init clears them too.
void HostNetTransport::BeginNewTick() { Profiler().clear(); }

// Hands out the live table, so a caller that needs the numbers after the next BeginNewTick has to
// copy them.
const std::map<std::string, int32_t>& HostNetTransport::GetTransportProfilerData() { return Profiler(); }

// Does nothing unless networking is started, the mode is queued and a network manager exists. A
// server flushes each connected client in turn, a client only its own id.
void HostNetTransport::LateUpdate()
{
    if (!lowlevel::LowLevelNetwork::IsStarted() || MessageSendMode != SendMode::Queued)
        return;
    const auto& manager = hostnet::NetworkManager::Singleton();
    if (!manager)
        return;
    if (manager->IsServer) {
        // A copy of the list, so the loop stays valid if the manager's own list changes while
        // messages are being sent.
        const std::vector<uint64_t> clients = manager->ConnectedClientsIds;
        for (uint64_t client : clients)
            SendQueued(client);
    } else {
        SendQueued(manager->LocalClientId);
    }
}

void HostNetTransport::ResetForTests()
{
    ProfilerEnabled = false;
    Profiler().clear();
}

} // namespace host
