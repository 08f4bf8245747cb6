/*
 * Encodes values into a writer's byte buffer, records the packets sent to a peer, and supplies
 * runtime type data and socket error names. The multi-byte number writers build on one
 * little-endian helper, and the text writer uses it for its length prefix. Each object holds its
 * own bytes or packets, so the only shared state is the type descriptions, which are created on
 * first use.
 */
#include "platform/net/ReliableUdp.h"

#include "lang/Exception.h"
#include "lang/Primitives.h"
#include "lang/TextCodec.h"

#include <bit>
#include <cstring>

namespace platform::reliableudp {

namespace {

const lang::TypeInfo& LibraryType(const char* name, const lang::TypeInfo& base = lang::Object::StaticType())
{
    return lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "ReliableUdp", .name = name, .baseType = &base });
}

// Shifting makes the byte order independent of the machine: 0x12345678 is appended as 78 56 34 12.
void PutLittleEndian32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

} // namespace

// The pointer parameter is unnamed and unused; its type alone selects the overload. The names and
// numbers repeat the enum's declaration and must be changed together with it.
const lang::TypeInfo& TypeOfEnum(DeliveryMethod*)
{
    static const lang::TypeInfo& type = lang::DefineEnumType("ReliableUdp", "DeliveryMethod",
        { { "ReliableUnordered", 0 }, { "Sequenced", 1 }, { "ReliableOrdered", 2 }, { "ReliableSequenced", 3 }, { "Unreliable", 4 } });
    return type;
}

const lang::TypeInfo& TypeOfEnum(UnconnectedMessageType*)
{
    static const lang::TypeInfo& type = lang::DefineEnumType("ReliableUdp", "UnconnectedMessageType", { { "BasicMessage", 0 }, { "Broadcast", 1 } });
    return type;
}

// The switch has no default, so a code outside the enum falls through to the number: 10050 becomes
// "10050".
std::u16string SocketErrorName(SocketError error)
{
    switch (error) {
    case SocketError::Success: return u"Success";
    case SocketError::SocketError: return u"SocketError";
    case SocketError::ConnectionReset: return u"ConnectionReset";
    case SocketError::ConnectionRefused: return u"ConnectionRefused";
    case SocketError::HostUnreachable: return u"HostUnreachable";
    case SocketError::NetworkUnreachable: return u"NetworkUnreachable";
    case SocketError::TimedOut: return u"TimedOut";
    case SocketError::MessageSize: return u"MessageSize";
    case SocketError::AddressAlreadyInUse: return u"AddressAlreadyInUse";
    }
    return lang::text::WidenAscii(std::to_string(static_cast<int32_t>(error)));
}

const lang::TypeInfo& NetDataWriter::StaticType() { static const lang::TypeInfo& t = LibraryType("NetDataWriter"); return t; }
const lang::TypeInfo& NetPacketReader::StaticType() { static const lang::TypeInfo& t = LibraryType("NetPacketReader"); return t; }
const lang::TypeInfo& NetEndPoint::StaticType() { static const lang::TypeInfo& t = LibraryType("NetEndPoint"); return t; }
const lang::TypeInfo& ConnectionRequest::StaticType() { static const lang::TypeInfo& t = LibraryType("ConnectionRequest"); return t; }
const lang::TypeInfo& NetPeer::StaticType() { static const lang::TypeInfo& t = LibraryType("NetPeer"); return t; }
const lang::TypeInfo& PacketLayerBase::StaticType() { static const lang::TypeInfo& t = LibraryType("PacketLayerBase"); return t; }

// Writes the float's bit pattern without converting the value, so 1.0f, which is 0x3F800000,
// becomes 00 00 80 3F.
void NetDataWriter::Put(float value) { PutLittleEndian32(m_data, std::bit_cast<uint32_t>(value)); }
void NetDataWriter::Put(int32_t value) { PutLittleEndian32(m_data, static_cast<uint32_t>(value)); }

// Low byte first: the unit 0x20AC is written as AC 20. A character outside the basic plane needs
// two calls, one per surrogate.
void NetDataWriter::Put(char16_t value)
{
    m_data.push_back(static_cast<uint8_t>(value & 0xFF));
    m_data.push_back(static_cast<uint8_t>(value >> 8));
}

void NetDataWriter::Put(const lang::Ref<lang::String>& value)
{
    if (!value || value->Units().empty()) {
        PutLittleEndian32(m_data, 0);
        return;
    }
    // Encoded before the count is written, because the count is in UTF-8 bytes and not in UTF-16
    // units: "é" is one unit but gives 02 00 00 00 C3 A9.
    const std::string bytes = lang::text::EncodeUtf8(value->Units());
    PutLittleEndian32(m_data, static_cast<uint32_t>(bytes.size()));
    m_data.insert(m_data.end(), bytes.begin(), bytes.end());
}

void NetPeer::Send(std::span<const uint8_t> data, int32_t start, int32_t length, uint8_t channel, DeliveryMethod method)
{
    // Negatives are rejected before the casts, and the sum is made in size_t rather than in
    // int32_t. For 10 bytes, start 4 with length 6 passes and length 7 throws. Start 10 with
    // length 0 is valid and records an empty packet. Nothing is recorded when it throws.
    if (start < 0 || length < 0 || static_cast<size_t>(start) + static_cast<size_t>(length) > data.size())
        lang::Throw<lang::ArgumentOutOfRangeException>();
    // The slice is copied, so the caller may reuse its buffer as soon as the call returns.
    m_sent.push_back({ std::vector<uint8_t>(data.begin() + start, data.begin() + start + length), channel, method });
}

} // namespace platform::reliableudp
