// The client/server multiplayer layer's stand-in ("HostNet"), in memory: the network manager
// singleton (absent until a test or the game makes it), with its server flag, connected clients
// and local client id, connect and disconnect callbacks; the unnamed messages (a notice with the
// sender's client id and a stream of the payload; sends recorded per channel); the layer's own
// channels with their delivery kinds; its log level; the invalid-channel error; the transport
// interface with its socket tasks; and the relay transport over the low-level networking.
// Main thread.
#pragma once

#include "lang/Exception.h"
#include "lang/Object.h"
#include "platform/net/LowLevelNetwork.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform::hostnet {

// The layer's channels, an 8-bit value.
enum class NetworkChannel : uint8_t {
    Internal = 0, TimeSync = 1, ReliableRPC = 2, UnreliableRPC = 3, SyncedVar = 4, DefaultMessage = 5,
    PositionUpdate = 6, AnimationUpdate = 7, NavAgentState = 8, NavAgentCorrection = 9, ChannelUnused = 10,
};
const lang::TypeInfo& TypeOfEnum(NetworkChannel*);

// The layer's delivery kinds.
enum class NetworkDelivery : int32_t { Unreliable = 0, UnreliableSequenced = 1, Reliable = 2, ReliableSequenced = 3, ReliableFragmentedSequenced = 4 };

struct LayerChannel {
    NetworkChannel name;
    NetworkDelivery delivery;
};
// The layer's own channels, in its order (the first is Internal, value 0).
std::span<const LayerChannel> LayerChannels();

enum class NetEventType : int32_t { Data = 0, Connect = 1, Disconnect = 2, Nothing = 3 };

// The layer's log: Nothing logs nothing.
enum class LogLevel : int32_t { Developer = 0, Normal = 1, Error = 2, Nothing = 3 };
class NetworkLog {
public:
    static LogLevel CurrentLogLevel();
    static void SetLogLevel(LogLevel level);
    static void LogError(std::u16string_view message); // as an error line, unless Nothing
};

MORVANE_DECLARE_EXCEPTION(InvalidChannelException, lang::Exception, u"Invalid channel.")

// One task of a transport start: done or running, and how it went.
class SocketTask final : public lang::Object {
    MORVANE_OBJECT_TYPE(SocketTask)
public:
    static lang::Ref<SocketTask> Done() { auto t = lang::MakeRef<SocketTask>(); t->IsDone = true; t->Success = true; return t; }
    static lang::Ref<SocketTask> Working() { return lang::MakeRef<SocketTask>(); }
    void Fail(int32_t socketError, int32_t transportCode) { IsDone = true; Success = false; SocketError = socketError; TransportCode = transportCode; }
    void Succeed() { IsDone = true; Success = true; SocketError = 0; }

    bool IsDone = false;
    bool Success = true; // running tasks count as successful so far
    int32_t SocketError = 0;
    int32_t TransportCode = 0;
};

// The set of tasks a start returns.
class SocketTasks final : public lang::Object {
    MORVANE_OBJECT_TYPE(SocketTasks)
public:
    explicit SocketTasks(std::vector<lang::Ref<SocketTask>> tasks) : Tasks(std::move(tasks)) {}
    bool IsDone() const;
    bool Success() const;
    const std::vector<lang::Ref<SocketTask>> Tasks;
};

// A payload handed out by a transport's poll: it keeps the buffer it points into alive.
struct Payload {
    std::shared_ptr<const std::vector<uint8_t>> buffer;
    size_t size = 0;
    std::span<const uint8_t> Bytes() const { return buffer ? std::span<const uint8_t>(buffer->data(), size) : std::span<const uint8_t>(); }
};

// The transport interface the layer drives.
class NetworkTransport {
public:
    virtual ~NetworkTransport() = default;
    virtual uint64_t ServerClientId() const = 0;
    virtual void Send(uint64_t clientId, std::span<const uint8_t> array, int32_t offset, int32_t count, NetworkChannel channel) = 0;
    virtual NetEventType PollEvent(uint64_t& clientId, NetworkChannel& channel, Payload& payload, float& receiveTime) = 0;
    virtual lang::Ref<SocketTasks> StartClient() = 0;
    virtual lang::Ref<SocketTasks> StartServer() = 0;
    virtual void DisconnectRemoteClient(uint64_t clientId) = 0;
    virtual void DisconnectLocalClient() = 0;
    virtual uint64_t GetCurrentRtt(uint64_t clientId) = 0;
    virtual void Shutdown() = 0;
    virtual void Init() = 0;
};

class NetworkManager final : public lang::Object {
    MORVANE_OBJECT_TYPE(NetworkManager)
public:
    using ClientCallback = std::function<void(uint64_t)>;

    // The one manager; null until Create.
    static const lang::Ref<NetworkManager>& Singleton();
    static lang::Ref<NetworkManager> Create();
    static void Destroy();

    bool IsServer = false;
    uint64_t LocalClientId = 0;
    std::vector<uint64_t> ConnectedClientsIds;
    std::vector<ClientCallback> OnClientConnectedCallback;
    std::vector<ClientCallback> OnClientDisconnectCallback;

    // The layer raising its notices (tests).
    void RaiseClientConnected(uint64_t clientId);
    void RaiseClientDisconnected(uint64_t clientId);
};

// The layer's unnamed messages.
class CustomMessagingManager {
public:
    // The payload as a stream: its bytes, read from the start.
    using UnnamedMessageHandler = std::function<void(uint64_t, std::span<const uint8_t>)>;
    struct SentMessage {
        std::vector<uint64_t> clientIds;
        std::vector<uint8_t> bytes;
        NetworkChannel channel;
    };

    static std::vector<UnnamedMessageHandler>& OnUnnamedMessage();
    static void SendUnnamedMessage(std::vector<uint64_t> clientIds, std::vector<uint8_t> buffer, NetworkChannel channel);
    static void SendUnnamedMessage(uint64_t clientId, std::vector<uint8_t> buffer, NetworkChannel channel);

    // The layer receiving one (tests), and what was sent.
    static void ReceiveUnnamedMessage(uint64_t clientId, std::span<const uint8_t> bytes);
    static const std::vector<SentMessage>& Sent();
};

// The relay transport: the low-level operations, routed through the relay when it is on (the
// stand-in's relay connects to the relay address in place of the target).
class RelayTransport {
public:
    static bool Enabled;
    static std::string RelayAddress;
    static uint16_t RelayPort;

    static int32_t AddHost(const lang::Ref<lowlevel::HostTopology>& topology, int32_t port, bool createServer);
    static int32_t Connect(int32_t hostId, const std::string& address, int32_t port, uint8_t& error);
    static bool Send(int32_t hostId, int32_t connectionId, int32_t channelId, std::span<const uint8_t> bytes, uint8_t& error);
    static bool QueueMessageForSending(int32_t hostId, int32_t connectionId, int32_t channelId, std::span<const uint8_t> bytes, uint8_t& error);
    static bool SendQueuedMessages(int32_t hostId, int32_t connectionId, uint8_t& error);
    static bool Disconnect(int32_t hostId, int32_t connectionId, uint8_t& error);
    static lowlevel::NetworkEventType Receive(int32_t& hostId, int32_t& connectionId, int32_t& channelId, std::span<uint8_t> buffer,
                                              int32_t& receivedSize, uint8_t& error);
};

// Tests: no manager, no subscriptions, no sends, the relay off, the log at Normal.
void ResetHostNetForTests();

} // namespace platform::hostnet
