// The reliable-UDP library's stand-in, in memory: peers record what they are sent, data
// writers and packet readers hold their bytes, and a listener receives the library's
// callbacks (tests raise them). Its enumerations keep the library's values. Main thread.
#pragma once

#include "lang/Object.h"
#include "lang/String.h"
#include "platform/values/DisconnectInfo.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform::reliableudp {

using platform::DisconnectInfo;

// How a packet is delivered; an 8-bit value.
enum class DeliveryMethod : uint8_t { ReliableUnordered = 0, Sequenced = 1, ReliableOrdered = 2, ReliableSequenced = 3, Unreliable = 4 };
const lang::TypeInfo& TypeOfEnum(DeliveryMethod*);

// The kind of a message from outside any connection.
enum class UnconnectedMessageType : int32_t { BasicMessage = 0, Broadcast = 1 };
const lang::TypeInfo& TypeOfEnum(UnconnectedMessageType*);

// Socket errors, by the platform's codes; the listener hears them by member name.
enum class SocketError : int32_t {
    Success = 0,
    SocketError = -1,
    ConnectionReset = 10054,
    ConnectionRefused = 10061,
    HostUnreachable = 10065,
    NetworkUnreachable = 10051,
    TimedOut = 10060,
    MessageSize = 10040,
    AddressAlreadyInUse = 10048,
};
// The member name of the error ("ConnectionRefused"); the number for a code without one.
std::u16string SocketErrorName(SocketError error);

// The data writer: bytes put so far, in the library's encoding (little-endian numbers, a
// character as its UTF-16 unit, a text as a 4-byte count of UTF-8 bytes and the bytes).
class NetDataWriter final : public lang::Object {
    MORVANE_OBJECT_TYPE(NetDataWriter)
public:
    void Put(bool value) { m_data.push_back(value ? 1 : 0); }
    void Put(float value);
    void Put(int32_t value);
    void Put(char16_t value);
    // Null or empty text writes the count 0 alone.
    void Put(const lang::Ref<lang::String>& value);
    void PutBytes(std::span<const uint8_t> bytes) { m_data.insert(m_data.end(), bytes.begin(), bytes.end()); }

    const std::vector<uint8_t>& Data() const { return m_data; }
    int32_t Length() const { return static_cast<int32_t>(m_data.size()); }
    void Reset() { m_data.clear(); }

private:
    std::vector<uint8_t> m_data;
};

// A packet received: its bytes.
class NetPacketReader final : public lang::Object {
    MORVANE_OBJECT_TYPE(NetPacketReader)
public:
    explicit NetPacketReader(std::vector<uint8_t> data = {}) : m_data(std::move(data)) {}
    const std::vector<uint8_t>& Data() const { return m_data; }

private:
    std::vector<uint8_t> m_data;
};

// A remote address and port.
class NetEndPoint final : public lang::Object {
    MORVANE_OBJECT_TYPE(NetEndPoint)
public:
    NetEndPoint(std::u16string address, int32_t port) : address(std::move(address)), port(port) {}
    std::u16string address;
    int32_t port;
};

// A remote end's wish to connect.
class ConnectionRequest final : public lang::Object {
    MORVANE_OBJECT_TYPE(ConnectionRequest)
public:
    explicit ConnectionRequest(lang::Ref<NetEndPoint> remote) : remoteEndPoint(std::move(remote)) {}
    lang::Ref<NetEndPoint> remoteEndPoint;
};

// A connected remote end; Send records each packet.
class NetPeer final : public lang::Object {
    MORVANE_OBJECT_TYPE(NetPeer)
public:
    struct Sent {
        std::vector<uint8_t> bytes;
        uint8_t channel;
        DeliveryMethod method;
    };
    explicit NetPeer(int32_t id = 0) : m_id(id) {}

    void Send(std::span<const uint8_t> data, int32_t start, int32_t length, uint8_t channel, DeliveryMethod method);
    int32_t Id() const { return m_id; }
    const std::vector<Sent>& SentPackets() const { return m_sent; }

private:
    int32_t m_id;
    std::vector<Sent> m_sent;
};

// The listener interface the library calls.
class INetEventListener {
public:
    virtual ~INetEventListener() = default;
    virtual void OnPeerConnected(const lang::Ref<NetPeer>& peer) = 0;
    virtual void OnPeerDisconnected(const lang::Ref<NetPeer>& peer, const DisconnectInfo& info) = 0;
    virtual void OnNetworkError(const lang::Ref<NetEndPoint>& endPoint, SocketError socketError) = 0;
    virtual void OnNetworkReceive(const lang::Ref<NetPeer>& peer, const lang::Ref<NetPacketReader>& reader, DeliveryMethod method) = 0;
    virtual void OnNetworkReceiveUnconnected(const lang::Ref<NetEndPoint>& remoteEndPoint, const lang::Ref<NetPacketReader>& reader,
                                             UnconnectedMessageType messageType) = 0;
    virtual void OnNetworkLatencyUpdate(const lang::Ref<NetPeer>& peer, int32_t latency) = 0;
    virtual void OnConnectionRequest(const lang::Ref<ConnectionRequest>& request) = 0;
};

// The base of packet layers: the extra bytes a layer reserves per packet, and the two
// processing steps it may change packets in.
class PacketLayerBase : public lang::Object {
    MORVANE_OBJECT_TYPE(PacketLayerBase)
public:
    explicit PacketLayerBase(int32_t extraPacketSizeForLayer) : ExtraPacketSizeForLayer(extraPacketSizeForLayer) {}
    virtual void ProcessInboundPacket(const lang::Ref<NetEndPoint>& endPoint, std::vector<uint8_t>& data, int32_t& offset, int32_t& length) = 0;
    virtual void ProcessOutBoundPacket(const lang::Ref<NetEndPoint>& endPoint, std::vector<uint8_t>& data, int32_t& offset, int32_t& length) = 0;

    const int32_t ExtraPacketSizeForLayer;
};

} // namespace platform::reliableudp
