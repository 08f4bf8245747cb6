// The multiplayer layer's transport over the low-level networking, through the relay
// transport: settings with their defaults, the client-id rule both ways, connection
// configurations with the layer's and the user's channels, start, send, poll, queued sends
// flushed every late frame step, round-trip times and the profiler counters.
//
// Client ids: the server is 0; any other connection is ((host id × 65536) + connection id) + 1
// with an 8-bit host id and a 16-bit connection id; id 0 going back is the client's own
// connection to the server. No key, certificate or relay host ships: CertificateFilePath,
// PrivateKeyFilePath and NetSyncRelayAddress are deployment settings, empty by default, and
// Init with the relay on and no address fails. Send copies offset data into a send buffer of its
// own (nothing for an empty send), never into the receive buffer the last polled payload may
// still point into. A poll receives again only while the event is still queued (larger than the
// receive buffer), never for an event that fitted but carries the too-long code as its own, and
// no payload is longer than its buffer. Errors of the low-level networking on send, flush and
// disconnect are logged as warnings with their codes; a client's failed connect is reported
// through its start task. Main thread.
#pragma once

#include "lang/String.h"
#include "platform/net/HostNet.h"
#include "platform/scene/ScriptComponent.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace host {

struct HostNetChannel {
    platform::hostnet::NetworkChannel Id;
    platform::lowlevel::QosType Type;
};

class HostNetTransport final : public platform::ScriptComponent, public platform::hostnet::NetworkTransport {
    MORVANE_OBJECT_TYPE(HostNetTransport)
    MORVANE_DECLARED_FIELDS(HostNetTransport, MessageBufferSize, MaxConnections, MaxSentMessageQueueSize, ConnectAddress, ConnectPort,
        ServerListenPort, ServerWebsocketListenPort, SupportWebsocket, Channels, UseNetSyncRelay, NetSyncRelayAddress, NetSyncRelayPort,
        MessageSendMode, CertificateFilePath, PrivateKeyFilePath, m_messageBuffer, m_temporaryBuffer, m_sendBuffer, m_temporarySendBuffer,
        m_channelIdToName, m_channelNameToId, m_serverHostId, m_serverConnectionId, m_connectTask)
public:
    enum class SendMode : int32_t { Immediately = 0, Queued = 1 };

    HostNetTransport() = default;

    static bool ProfilerEnabled;
    int32_t MessageBufferSize = 5120;
    int32_t MaxConnections = 100;
    int32_t MaxSentMessageQueueSize = 128;
    lang::Ref<lang::String> ConnectAddress = lang::String::FromUtf16(u"127.0.0.1");
    int32_t ConnectPort = 7777;
    int32_t ServerListenPort = 7777;
    int32_t ServerWebsocketListenPort = 8887;
    bool SupportWebsocket = false;
    std::vector<HostNetChannel> Channels;
    bool UseNetSyncRelay = false;
    lang::Ref<lang::String> NetSyncRelayAddress = lang::String::FromUtf16(u"");
    int32_t NetSyncRelayPort = 8888;
    SendMode MessageSendMode = SendMode::Immediately;
    // Read by every configuration for the web-socket host; deployment settings.
    std::string CertificateFilePath;
    std::string PrivateKeyFilePath;

    static uint64_t GetNetSyncClientId(uint8_t hostId, uint16_t connectionId, bool isServer);
    void GetHostNetConnectionDetails(uint64_t clientId, uint8_t& hostId, uint16_t& connectionId) const;

    lang::Ref<platform::lowlevel::ConnectionConfig> GetConfig();
    // The channel number, or 0 and nothing added for a kind or type out of range (the
    // configuration is then not looked at); a null configuration is a NullReferenceException.
    static int32_t AddNetSyncChannel(platform::hostnet::NetworkDelivery type, const lang::Ref<platform::lowlevel::ConnectionConfig>& config);
    static int32_t AddHostNetChannel(platform::lowlevel::QosType type, const lang::Ref<platform::lowlevel::ConnectionConfig>& config);

    // NetworkTransport
    uint64_t ServerClientId() const override { return 0; }
    void Init() override;
    lang::Ref<platform::hostnet::SocketTasks> StartServer() override;
    lang::Ref<platform::hostnet::SocketTasks> StartClient() override;
    void Send(uint64_t clientId, std::span<const uint8_t> array, int32_t offset, int32_t count, platform::hostnet::NetworkChannel channel) override;
    platform::hostnet::NetEventType PollEvent(uint64_t& clientId, platform::hostnet::NetworkChannel& channel, platform::hostnet::Payload& payload,
                                              float& receiveTime) override;
    void DisconnectRemoteClient(uint64_t clientId) override;
    void DisconnectLocalClient() override;
    uint64_t GetCurrentRtt(uint64_t clientId) override;
    void Shutdown() override;

    void SendQueued(uint64_t clientId);
    static void BeginNewTick();
    static const std::map<std::string, int32_t>& GetTransportProfilerData();

    void LateUpdate() override;

    static void ResetForTests();

private:
    using Buffer = std::vector<uint8_t>;
    // The buffer to copy `size` bytes into: `own` when large enough, else the weakly held one
    // when alive and large enough, else a new one of exactly that size that becomes it.
    static std::shared_ptr<Buffer> BufferFor(const std::shared_ptr<Buffer>& own, std::weak_ptr<Buffer>& weak, size_t size);

    std::shared_ptr<Buffer> m_messageBuffer;
    std::weak_ptr<Buffer> m_temporaryBuffer;
    std::shared_ptr<Buffer> m_sendBuffer;
    std::weak_ptr<Buffer> m_temporarySendBuffer;
    std::map<int32_t, platform::hostnet::NetworkChannel> m_channelIdToName;
    std::map<platform::hostnet::NetworkChannel, int32_t> m_channelNameToId;
    int32_t m_serverHostId = -1;
    int32_t m_serverConnectionId = -1;
    lang::Ref<platform::hostnet::SocketTask> m_connectTask;
};

} // namespace host
