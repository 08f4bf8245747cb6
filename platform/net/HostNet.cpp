/*
 * Keeps a small multiplayer layer in process memory and forwards relay transport calls to the
 * low-level networking. The manager, the unnamed-message handlers, the record of sends and the log
 * level share one static record, reached through S() without a lock. Sending only appends to the
 * record; handlers run when ReceiveUnnamedMessage is called, on the caller's stack. The relay
 * settings are separate statics, consulted when a host is added or a connection is made.
 */
#include "platform/net/HostNet.h"

#include "lang/Primitives.h"
#include "platform/Log.h"

#include <array>

namespace platform::hostnet {

namespace {

// Serves the classes that derive directly from Object. Each caller keeps the result in a
// function-local static, so a type is defined once, at its first use.
const lang::TypeInfo& LayerType(const char* name)
{
    return lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "HostNet", .name = name, .baseType = &lang::Object::StaticType() });
}

struct State {
    lang::Ref<NetworkManager> manager;
    std::vector<CustomMessagingManager::UnnamedMessageHandler> unnamed;
    std::vector<CustomMessagingManager::SentMessage> sent;
    LogLevel logLevel = LogLevel::Normal;
};

// Built at the first call, so it does not depend on the order in which globals are initialised.
State& S()
{
    static State state;
    return state;
}

} // namespace

const lang::TypeInfo& InvalidChannelException::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "HostNet", .name = "InvalidChannelException",
                                                           .baseType = &lang::Exception::StaticType() });
    return type;
}

const lang::TypeInfo& TypeOfEnum(NetworkChannel*)
{
    // This table repeats the enum's names and values by hand, so a new channel has to be added in
    // both places.
    static const lang::TypeInfo& type = lang::DefineEnumType("HostNet", "NetworkChannel",
        { { "Internal", 0 }, { "TimeSync", 1 }, { "ReliableRPC", 2 }, { "UnreliableRPC", 3 }, { "SyncedVar", 4 }, { "DefaultMessage", 5 },
          { "PositionUpdate", 6 }, { "AnimationUpdate", 7 }, { "NavAgentState", 8 }, { "NavAgentCorrection", 9 }, { "ChannelUnused", 10 } });
    return type;
}

std::span<const LayerChannel> LayerChannels()
{
    // Each entry's index equals its channel's value, for example SyncedVar at 4. ChannelUnused has
    // no entry, which is why there are ten rows for eleven enum values. Static storage keeps the
    // returned span valid after the call.
    static constexpr std::array<LayerChannel, 10> channels { {
        { NetworkChannel::Internal, NetworkDelivery::ReliableSequenced },
        { NetworkChannel::TimeSync, NetworkDelivery::Unreliable },
        { NetworkChannel::ReliableRPC, NetworkDelivery::ReliableSequenced },
        { NetworkChannel::UnreliableRPC, NetworkDelivery::UnreliableSequenced },
        { NetworkChannel::SyncedVar, NetworkDelivery::UnreliableSequenced },
        { NetworkChannel::DefaultMessage, NetworkDelivery::Reliable },
        { NetworkChannel::PositionUpdate, NetworkDelivery::UnreliableSequenced },
        { NetworkChannel::AnimationUpdate, NetworkDelivery::ReliableSequenced },
        { NetworkChannel::NavAgentState, NetworkDelivery::ReliableSequenced },
        { NetworkChannel::NavAgentCorrection, NetworkDelivery::UnreliableSequenced },
    } };
    return channels;
}

LogLevel NetworkLog::CurrentLogLevel() { return S().logLevel; }
void NetworkLog::SetLogLevel(LogLevel level) { S().logLevel = level; }

void NetworkLog::LogError(std::u16string_view message)
{
    // The levels are not ranked here: Developer, Normal and Error all let the line through.
    if (S().logLevel != LogLevel::Nothing)
        Debug::LogError(message);
}

const lang::TypeInfo& SocketTask::StaticType() { static const lang::TypeInfo& t = LayerType("SocketTask"); return t; }
const lang::TypeInfo& SocketTasks::StaticType() { static const lang::TypeInfo& t = LayerType("SocketTasks"); return t; }
const lang::TypeInfo& NetworkManager::StaticType() { static const lang::TypeInfo& t = LayerType("NetworkManager"); return t; }

bool SocketTasks::IsDone() const
{
    // An empty set counts as done, and Success likewise returns true for it.
    for (const auto& task : Tasks)
        if (!task->IsDone)
            return false;
    return true;
}

bool SocketTasks::Success() const
{
    // A task still running has Success set to true, so this result is final only once IsDone is
    // true. One working task gives Success true and IsDone false.
    for (const auto& task : Tasks)
        if (!task->Success)
            return false;
    return true;
}

const lang::Ref<NetworkManager>& NetworkManager::Singleton() { return S().manager; }

lang::Ref<NetworkManager> NetworkManager::Create()
{
    // Replaces any current manager. Connect and disconnect callbacks belong to the manager object
    // and do not carry over to the new one, while unnamed-message handlers and recorded sends stay
    // in the shared record.
    S().manager = lang::MakeRef<NetworkManager>();
    return S().manager;
}

void NetworkManager::Destroy() { S().manager = nullptr; }

void NetworkManager::RaiseClientConnected(uint64_t clientId)
{
    // Looping over the live vector would break if a push_back moved its storage. With the copy, a
    // callback added during this round is first called in the next one, and one removed during it
    // still runs.
    const auto callbacks = OnClientConnectedCallback; // a callback may subscribe more
    for (const auto& callback : callbacks)
        callback(clientId);
}

void NetworkManager::RaiseClientDisconnected(uint64_t clientId)
{
    const auto callbacks = OnClientDisconnectCallback;
    for (const auto& callback : callbacks)
        callback(clientId);
}

// Callers subscribe by changing this vector directly. The reference outlives a reset, which
// empties the vector in place.
std::vector<CustomMessagingManager::UnnamedMessageHandler>& CustomMessagingManager::OnUnnamedMessage() { return S().unnamed; }

void CustomMessagingManager::SendUnnamedMessage(std::vector<uint64_t> clientIds, std::vector<uint8_t> buffer, NetworkChannel channel)
{
    S().sent.push_back({ std::move(clientIds), std::move(buffer), channel });
}

void CustomMessagingManager::SendUnnamedMessage(uint64_t clientId, std::vector<uint8_t> buffer, NetworkChannel channel)
{
    // The braces matter: they make a list holding this one id, where parentheses would make a list
    // of clientId zeros.
    SendUnnamedMessage(std::vector<uint64_t> { clientId }, std::move(buffer), channel);
}

void CustomMessagingManager::ReceiveUnnamedMessage(uint64_t clientId, std::span<const uint8_t> bytes)
{
    // Copied for the same reason as the connection callbacks. The bytes are only a view of the
    // caller's data, so a handler that needs them later must copy them.
    const auto handlers = S().unnamed;
    for (const auto& handler : handlers)
        handler(clientId, bytes);
}

const std::vector<CustomMessagingManager::SentMessage>& CustomMessagingManager::Sent() { return S().sent; }

bool RelayTransport::Enabled = false;
std::string RelayTransport::RelayAddress;
uint16_t RelayTransport::RelayPort = 8888;

int32_t RelayTransport::AddHost(const lang::Ref<lowlevel::HostTopology>& topology, int32_t port, bool /*createServer*/)
{
    // Through the relay a host listens on no port of its own.
    return lowlevel::LowLevelNetwork::AddHost(topology, Enabled ? 0 : port);
}

int32_t RelayTransport::Connect(int32_t hostId, const std::string& address, int32_t port, uint8_t& error)
{
    // With the relay on, both the address and port arguments are ignored: a request for port 7777
    // goes to RelayPort, 8888 unless changed.
    if (Enabled)
        return lowlevel::LowLevelNetwork::Connect(hostId, RelayAddress, RelayPort, error);
    return lowlevel::LowLevelNetwork::Connect(hostId, address, port, error);
}

bool RelayTransport::Send(int32_t hostId, int32_t connectionId, int32_t channelId, std::span<const uint8_t> bytes, uint8_t& error)
{
    // Enabled is not consulted here or in the operations below, since the ids already identify an
    // existing connection. Switching the relay therefore affects later AddHost and Connect calls,
    // not open connections.
    return lowlevel::LowLevelNetwork::Send(hostId, connectionId, channelId, bytes, error);
}

bool RelayTransport::QueueMessageForSending(int32_t hostId, int32_t connectionId, int32_t channelId, std::span<const uint8_t> bytes, uint8_t& error)
{
    return lowlevel::LowLevelNetwork::QueueMessageForSending(hostId, connectionId, channelId, bytes, error);
}

bool RelayTransport::SendQueuedMessages(int32_t hostId, int32_t connectionId, uint8_t& error)
{
    return lowlevel::LowLevelNetwork::SendQueuedMessages(hostId, connectionId, error);
}

bool RelayTransport::Disconnect(int32_t hostId, int32_t connectionId, uint8_t& error)
{
    return lowlevel::LowLevelNetwork::Disconnect(hostId, connectionId, error);
}

lowlevel::NetworkEventType RelayTransport::Receive(int32_t& hostId, int32_t& connectionId, int32_t& channelId, std::span<uint8_t> buffer,
                                                   int32_t& receivedSize, uint8_t& error)
{
    return lowlevel::LowLevelNetwork::Receive(hostId, connectionId, channelId, buffer, receivedSize, error);
}

void ResetHostNetForTests()
{
    // Assigning a fresh record drops the manager reference, handlers and sends together; the relay
    // settings live outside it and are restored one by one.
    S() = State {};
    RelayTransport::Enabled = false;
    RelayTransport::RelayAddress.clear();
    RelayTransport::RelayPort = 8888;
}

} // namespace platform::hostnet
