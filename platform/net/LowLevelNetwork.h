// The platform engine's low-level UDP networking, in memory and deterministic: hosts by port
// (UDP and web-socket), connections, channels of quality-of-service types, per-connection send
// queues, and an event queue that tests fill as the remote end (RemoteEvent) and whose sends
// they read back (Sent). Receive hands out one event at a time; an event whose payload does not
// fit the caller's buffer stays queued and reports its size with MessageToLong. Main thread.
#pragma once

#include "lang/Object.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform::lowlevel {

// Quality-of-service types of a channel, 0 to 10.
enum class QosType : uint8_t {
    Unreliable = 0, UnreliableFragmented = 1, UnreliableSequenced = 2, Reliable = 3, ReliableFragmented = 4,
    ReliableSequenced = 5, StateUpdate = 6, ReliableStateUpdate = 7, AllCostDelivery = 8,
    UnreliableFragmentedSequenced = 9, ReliableFragmentedSequenced = 10,
};

enum class NetworkError : uint8_t {
    Ok = 0, WrongHost = 1, WrongConnection = 2, WrongChannel = 3, NoResources = 4, BadMessage = 5, Timeout = 6,
    MessageToLong = 7, WrongOperation = 8, VersionMismatch = 9, CRCMismatch = 10, DNSFailure = 11, UsageError = 12,
};

enum class NetworkEventType : uint8_t { DataEvent = 0, ConnectEvent = 1, DisconnectEvent = 2, Nothing = 3, BroadcastEvent = 4 };

class ConnectionConfig final : public lang::Object {
    MORVANE_OBJECT_TYPE(ConnectionConfig)
public:
    // Adds a channel and returns its number.
    uint8_t AddChannel(QosType type);
    const std::vector<QosType>& Channels() const { return m_channels; }

    uint16_t SendQueueSize = 128;
    std::string SSLCertFilePath;
    std::string SSLPrivateKeyFilePath;

private:
    std::vector<QosType> m_channels;
};

class HostTopology final : public lang::Object {
    MORVANE_OBJECT_TYPE(HostTopology)
public:
    HostTopology(lang::Ref<ConnectionConfig> config, int32_t maxConnections)
        : DefaultConfig(std::move(config)), MaxDefaultConnections(maxConnections) {}
    const lang::Ref<ConnectionConfig> DefaultConfig;
    const int32_t MaxDefaultConnections;
};

class LowLevelNetwork {
public:
    struct Host {
        int32_t id;
        int32_t port; // 0 for a client host on any port
        bool websocket;
        lang::Ref<HostTopology> topology;
    };
    struct Message {
        int32_t hostId;
        int32_t connectionId;
        int32_t channelId;
        std::vector<uint8_t> bytes;
    };
    struct Event {
        NetworkEventType type;
        int32_t hostId;
        int32_t connectionId;
        int32_t channelId;
        std::vector<uint8_t> bytes;
        NetworkError error = NetworkError::Ok;
    };

    static void Init();
    static void Shutdown();
    static bool IsStarted();

    // A host id, or -1 (a port already taken, not started).
    static int32_t AddHost(const lang::Ref<HostTopology>& topology, int32_t port);
    // A web-socket host; -1 also when the configuration's certificate or key file is not readable.
    static int32_t AddWebsocketHost(const lang::Ref<HostTopology>& topology, int32_t port);
    // A connection id; error set when the host is unknown or the address is refused.
    static int32_t Connect(int32_t hostId, const std::string& address, int32_t port, uint8_t& error);
    static bool Disconnect(int32_t hostId, int32_t connectionId, uint8_t& error);
    static bool Send(int32_t hostId, int32_t connectionId, int32_t channelId, std::span<const uint8_t> bytes, uint8_t& error);
    static bool QueueMessageForSending(int32_t hostId, int32_t connectionId, int32_t channelId, std::span<const uint8_t> bytes, uint8_t& error);
    static bool SendQueuedMessages(int32_t hostId, int32_t connectionId, uint8_t& error);
    static NetworkEventType Receive(int32_t& hostId, int32_t& connectionId, int32_t& channelId, std::span<uint8_t> buffer,
                                    int32_t& receivedSize, uint8_t& error);
    static int32_t GetCurrentRTT(int32_t hostId, int32_t connectionId, uint8_t& error);

    // The remote end, for tests.
    static void RemoteEvent(Event event);
    static const std::vector<Message>& Sent();
    static void ClearSent();
    static size_t QueuedCount(int32_t hostId, int32_t connectionId);
    static const std::vector<Host>& Hosts();
    static std::vector<std::string> ConnectCalls();
    // Addresses whose connects fail at once with DNSFailure.
    static void RefuseAddress(std::string address);
    static void SetRtt(int32_t rtt);
    // Loopback: every send comes back as a data event of the same connection and channel (the
    // sends are not recorded); event buffers are recycled, so a steady stream allocates nothing.
    static void SetLoopback(bool on);
    static void ResetForTests();
};

} // namespace platform::lowlevel
