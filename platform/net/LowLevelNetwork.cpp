/*
 * Keeps the hosts, connections, queues and event list of an in-memory network in one static state
 * that every call reaches through S(). A host must be opened after Init before sends are accepted,
 * and its index in the host list is its id. Outgoing data goes to the sent log, either directly or
 * by way of a per-connection queue, or with loopback on a direct send turns into a data event.
 * Receive takes events from the front of the list that RemoteEvent and loopback sends append to.
 * Failures are reported through the return value and, in calls that have one, an error byte.
 */
#include "platform/net/LowLevelNetwork.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>

namespace platform::lowlevel {

namespace {

// Shutdown clears only part of this; the sent log, connect log, refused addresses, round-trip
// time, loopback flag and spare buffers last until ResetForTests.
struct State {
    bool started = false;
    std::vector<LowLevelNetwork::Host> hosts;
    std::map<int32_t, int32_t> nextConnection; // per host
    std::set<std::pair<int32_t, int32_t>> connections; // made here or by the remote end
    // Keyed by host id and connection id, so messages for different channels of one connection
    // share a queue and keep their order.
    std::map<std::pair<int32_t, int32_t>, std::vector<LowLevelNetwork::Message>> queues;
    std::vector<LowLevelNetwork::Message> sent;
    // A queue whose storage is kept: read from `head`, cleared once read to the end.
    std::vector<LowLevelNetwork::Event> events;
    // Index of the next event to hand out; Receive puts it back to 0 in the same step that clears
    // the events, and the two must stay paired.
    size_t head = 0;
    std::vector<std::string> connects;
    std::set<std::string> refused;
    int32_t rtt = 0;
    bool loopback = false;
    // Emptied event buffers: Receive gives them back under loopback and Send takes the last one,
    // reusing its storage.
    std::vector<std::vector<uint8_t>> spare;
};

State& S()
{
    static State state;
    return state;
}

// The peek forces a real read, so a file that opens but holds no bytes counts as unreadable.
bool Readable(const std::string& path)
{
    if (path.empty())
        return false;
    std::ifstream in(path, std::ios::binary);
    return in.good() && in.peek() != std::ifstream::traits_type::eof();
}

// The pointer goes into the host vector, so it must not be kept across a call that opens a host or
// shuts down.
const LowLevelNetwork::Host* FindHost(int32_t id)
{
    for (const auto& host : S().hosts)
        if (host.id == id)
            return &host;
    return nullptr;
}

// Port 0 is exempt from the duplicate test, so many hosts may use it. Any other port can be held
// once, and UDP and web-socket hosts compete for the same ports.
int32_t OpenHost(const lang::Ref<HostTopology>& topology, int32_t port, bool websocket)
{
    if (!S().started || !topology)
        return -1;
    if (port != 0)
        for (const auto& host : S().hosts)
            if (host.port == port)
                return -1;
    // Hosts are never removed singly, so the current count is a free id: with two hosts open, the
    // next gets 2. After Shutdown the ids start again from 0.
    const int32_t id = static_cast<int32_t>(S().hosts.size());
    S().hosts.push_back({ id, port, websocket, topology });
    // Starts at 1 because Connect returns 0 for failure; it also restarts the count when an id is
    // reused after Shutdown.
    S().nextConnection[id] = 1;
    return id;
}

// Shared gate of Send and QueueMessageForSending. The host is tested before the channel because
// the channel limit comes from that host's topology.
bool CheckTarget(int32_t hostId, int32_t channelId, uint8_t& error)
{
    const auto* host = FindHost(hostId);
    if (!S().started || !host) {
        error = static_cast<uint8_t>(NetworkError::WrongHost);
        return false;
    }
    // The negative test has to come first, since the cast would turn -1 into a huge number. With
    // two channels, 0 and 1 pass and 2 gives WrongChannel.
    if (channelId < 0 || static_cast<size_t>(channelId) >= host->topology->DefaultConfig->Channels().size()) {
        error = static_cast<uint8_t>(NetworkError::WrongChannel);
        return false;
    }
    error = 0;
    return true;
}

} // namespace

const lang::TypeInfo& ConnectionConfig::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Engine.Networking", .name = "ConnectionConfig",
                                                           .baseType = &lang::Object::StaticType() });
    return type;
}

const lang::TypeInfo& HostTopology::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Engine.Networking", .name = "HostTopology",
                                                           .baseType = &lang::Object::StaticType() });
    return type;
}

// Numbers follow the order of adding: the first channel is 0, the third is 2.
uint8_t ConnectionConfig::AddChannel(QosType type)
{
    m_channels.push_back(type);
    return static_cast<uint8_t>(m_channels.size() - 1);
}

void LowLevelNetwork::Init() { S().started = true; }

void LowLevelNetwork::Shutdown()
{
    S().started = false;
    S().hosts.clear();
    S().connections.clear();
    S().queues.clear();
    S().events.clear();
    S().head = 0;
}

bool LowLevelNetwork::IsStarted() { return S().started; }

int32_t LowLevelNetwork::AddHost(const lang::Ref<HostTopology>& topology, int32_t port) { return OpenHost(topology, port, false); }

int32_t LowLevelNetwork::AddWebsocketHost(const lang::Ref<HostTopology>& topology, int32_t port)
{
    if (!topology || !Readable(topology->DefaultConfig->SSLCertFilePath) || !Readable(topology->DefaultConfig->SSLPrivateKeyFilePath))
        return -1;
    return OpenHost(topology, port, true);
}

int32_t LowLevelNetwork::Connect(int32_t hostId, const std::string& address, int32_t port, uint8_t& error)
{
    // Logged before any check, so ConnectCalls also lists the attempts that fail, in the form
    // "address:port".
    S().connects.push_back(address + ":" + std::to_string(port));
    if (!S().started || !FindHost(hostId)) {
        error = static_cast<uint8_t>(NetworkError::WrongHost);
        return 0;
    }
    // The refused set is matched on the address text alone, whatever the port.
    if (address.empty() || S().refused.contains(address)) {
        error = static_cast<uint8_t>(NetworkError::DNSFailure);
        return 0;
    }
    error = 0;
    const int32_t connection = S().nextConnection[hostId]++;
    S().connections.insert({ hostId, connection });
    return connection;
}

// An unknown host is reported ahead of an unknown connection. Messages still queued for the
// connection are dropped without reaching the sent log, while events already waiting can still be
// received.
bool LowLevelNetwork::Disconnect(int32_t hostId, int32_t connectionId, uint8_t& error)
{
    if (!S().started || !FindHost(hostId) || !S().connections.contains({ hostId, connectionId })) {
        error = static_cast<uint8_t>(!S().started || !FindHost(hostId) ? NetworkError::WrongHost : NetworkError::WrongConnection);
        return false;
    }
    error = 0;
    S().connections.erase({ hostId, connectionId });
    S().queues.erase({ hostId, connectionId });
    return true;
}

bool LowLevelNetwork::Send(int32_t hostId, int32_t connectionId, int32_t channelId, std::span<const uint8_t> bytes, uint8_t& error)
{
    if (!CheckTarget(hostId, channelId, error))
        return false;
    if (S().loopback) {
        std::vector<uint8_t> copy;
        if (!S().spare.empty()) {
            copy = std::move(S().spare.back());
            S().spare.pop_back();
        }
        // assign overwrites the old contents but keeps the capacity, so a spare that held 100
        // bytes takes a 60-byte message without allocating.
        copy.assign(bytes.begin(), bytes.end());
        S().events.push_back({ NetworkEventType::DataEvent, hostId, connectionId, channelId, std::move(copy) });
        return true;
    }
    S().sent.push_back({ hostId, connectionId, channelId, std::vector<uint8_t>(bytes.begin(), bytes.end()) });
    return true;
}

bool LowLevelNetwork::QueueMessageForSending(int32_t hostId, int32_t connectionId, int32_t channelId, std::span<const uint8_t> bytes,
                                             uint8_t& error)
{
    if (!CheckTarget(hostId, channelId, error))
        return false;
    S().queues[{ hostId, connectionId }].push_back({ hostId, connectionId, channelId, std::vector<uint8_t>(bytes.begin(), bytes.end()) });
    return true;
}

// Moves the connection's messages to the sent log in the order they were queued. Having nothing
// queued is a success, not an error.
bool LowLevelNetwork::SendQueuedMessages(int32_t hostId, int32_t connectionId, uint8_t& error)
{
    if (!S().started || !FindHost(hostId)) {
        error = static_cast<uint8_t>(NetworkError::WrongHost);
        return false;
    }
    error = 0;
    auto it = S().queues.find({ hostId, connectionId });
    if (it == S().queues.end())
        return true;
    for (auto& message : it->second)
        S().sent.push_back(std::move(message));
    S().queues.erase(it);
    return true;
}

NetworkEventType LowLevelNetwork::Receive(int32_t& hostId, int32_t& connectionId, int32_t& channelId, std::span<uint8_t> buffer,
                                          int32_t& receivedSize, uint8_t& error)
{
    hostId = connectionId = channelId = receivedSize = 0;
    error = 0;
    // Outputs are already zeroed here, so a caller that gets Nothing never sees values from an
    // earlier event.
    if (!S().started || S().head == S().events.size())
        return NetworkEventType::Nothing;
    Event& event = S().events[S().head];
    hostId = event.hostId;
    connectionId = event.connectionId;
    channelId = event.channelId;
    receivedSize = static_cast<int32_t>(event.bytes.size());
    // Returns before head moves, so the same event comes again on the next call. A 200-byte
    // payload with a 128-byte buffer reports 200, and the caller can retry with that size.
    if (event.bytes.size() > buffer.size()) {
        error = static_cast<uint8_t>(NetworkError::MessageToLong);
        return event.type;
    }
    std::copy(event.bytes.begin(), event.bytes.end(), buffer.begin());
    error = static_cast<uint8_t>(event.error);
    // Copied out because event refers into the vector, which may be cleared below.
    const NetworkEventType type = event.type;
    if (S().loopback)
        S().spare.push_back(std::move(event.bytes));
    // With three events head goes 1, 2, then reaches 3, and both are reset. Clearing only at the
    // end avoids shifting the remaining events on every read.
    if (++S().head == S().events.size()) {
        S().events.clear();
        S().head = 0;
    }
    return type;
}

// One round-trip time serves all connections; only the host is checked.
int32_t LowLevelNetwork::GetCurrentRTT(int32_t hostId, int32_t /*connectionId*/, uint8_t& error)
{
    error = static_cast<uint8_t>(FindHost(hostId) ? NetworkError::Ok : NetworkError::WrongHost);
    return error == 0 ? S().rtt : 0;
}

// A connect event also registers the connection, so that Disconnect accepts an id that Connect
// never issued.
void LowLevelNetwork::RemoteEvent(Event event)
{
    if (event.type == NetworkEventType::ConnectEvent)
        S().connections.insert({ event.hostId, event.connectionId });
    S().events.push_back(std::move(event));
}
// A reference to the live log: later sends and ClearSent change what the caller sees. ConnectCalls
// returns a copy instead.
const std::vector<LowLevelNetwork::Message>& LowLevelNetwork::Sent() { return S().sent; }
void LowLevelNetwork::ClearSent() { S().sent.clear(); }

size_t LowLevelNetwork::QueuedCount(int32_t hostId, int32_t connectionId)
{
    auto it = S().queues.find({ hostId, connectionId });
    return it == S().queues.end() ? 0 : it->second.size();
}

const std::vector<LowLevelNetwork::Host>& LowLevelNetwork::Hosts() { return S().hosts; }
std::vector<std::string> LowLevelNetwork::ConnectCalls() { return S().connects; }
void LowLevelNetwork::RefuseAddress(std::string address) { S().refused.insert(std::move(address)); }
void LowLevelNetwork::SetRtt(int32_t rtt) { S().rtt = rtt; }
void LowLevelNetwork::SetLoopback(bool on) { S().loopback = on; }
void LowLevelNetwork::ResetForTests() { S() = State {}; }

} // namespace platform::lowlevel
