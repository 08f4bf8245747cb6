/*
 * Turns values into message bytes and back, sends them as unnamed messages and forwards network
 * events to HostEvents2. Outgoing data is collected by PayloadWriter, held by a
 * BinaryWriterWrapper and copied into the platform's messaging by CustomMessagingManager. Incoming
 * data arrives through the callbacks that EventListenerProxy registers, is wrapped in a reader and
 * goes on with the sender's id. The proxy's state is static, so there is one target scene object
 * at a time. Writer and reader must keep the same byte layout: a change to one needs the matching
 * change to the other.
 */
#include "host/net/NetSyncExtension.h"

#include "host/HostEvents2.h"
#include "lang/Box.h"
#include "platform/Log.h"

#include <bit>

namespace host {

namespace {

// Each caller keeps the result in a function-local static, so a type is defined once, on its first
// use.
const lang::TypeInfo& ExtensionType(const char* name)
{
    return lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Morvane3D.NetSyncExtension", .name = name,
                              .baseType = &lang::Object::StaticType() });
}

// Writes the low byte first whatever the machine's own byte order: 0x12345678 becomes 78 56 34 12.
// ReadInt32 relies on this order.
void Append32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// UTF-8 of one code unit (a surrogate is refused by the caller).
void AppendUnit(std::vector<uint8_t>& out, char16_t c)
{
    if (c < 0x80) {
        out.push_back(static_cast<uint8_t>(c));
    } else if (c < 0x800) {
        // Two bytes carry 5 + 6 bits: U+00E9 becomes C3 A9.
        out.push_back(static_cast<uint8_t>(0xC0 | (c >> 6)));
        out.push_back(static_cast<uint8_t>(0x80 | (c & 0x3F)));
    } else {
        // Three bytes carry 4 + 6 + 6 bits: U+20AC becomes E2 82 AC.
        out.push_back(static_cast<uint8_t>(0xE0 | (c >> 12)));
        out.push_back(static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<uint8_t>(0x80 | (c & 0x3F)));
    }
}

bool IsSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// Strict UTF-8 of a text; ArgumentException for a lone surrogate.
std::string EncodeStrict(std::u16string_view units)
{
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t c = units[i];
        // A high half followed directly by a low half is a valid pair, and the extra step skips
        // the low half so that it is not judged on its own. D83D DE00 passes, while DE00 D83D is
        // refused at its first unit.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF)
            ++i;
        else if (IsSurrogate(c))
            lang::Throw<lang::ArgumentException>(u"The text holds a lone surrogate, which UTF-8 cannot encode.");
    }
    return lang::text::EncodeUtf8(units);
}

std::u16string DecimalText(uint64_t value) { return lang::text::WidenAscii(std::to_string(value)); }

} // namespace

const lang::TypeInfo& EndOfStreamException::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "System.IO", .name = "EndOfStreamException",
                                                           .baseType = &lang::IOException::StaticType() });
    return type;
}

const lang::TypeInfo& BinaryWriterWrapper::StaticType() { static const lang::TypeInfo& t = ExtensionType("BinaryWriterWrapper"); return t; }
const lang::TypeInfo& BinaryReaderWrapper::StaticType() { static const lang::TypeInfo& t = ExtensionType("BinaryReaderWrapper"); return t; }
const lang::TypeInfo& CustomMessagingManager::StaticType() { static const lang::TypeInfo& t = ExtensionType("CustomMessagingManager"); return t; }
const lang::TypeInfo& EventListenerProxy::StaticType() { static const lang::TypeInfo& t = ExtensionType("EventListenerProxy"); return t; }

// The bit pattern is stored unchanged, with no rounding: 1.0 is 0x3F800000 and goes out as 00 00
// 80 3F.
void PayloadWriter::Write(float value) { Append32(m_stream, std::bit_cast<uint32_t>(value)); }
void PayloadWriter::Write(int32_t value) { Append32(m_stream, static_cast<uint32_t>(value)); }

// Writes the length in UTF-8 bytes, not characters, and then the bytes. The null check and the
// encoding come before the first append, so a refused text leaves the stream as it was.
void PayloadWriter::Write(const lang::Ref<lang::String>& value)
{
    if (!value)
        lang::Throw<lang::ArgumentNullException>(u"Value cannot be null.\nParameter name: value");
    const std::string bytes = EncodeStrict(value->Units());
    // The length goes out in groups of 7 bits, lowest first, with the high bit set on every byte
    // but the last. A length of 300 becomes AC 02, and an empty text is the single byte 00.
    for (uint32_t n = static_cast<uint32_t>(bytes.size());; n >>= 7) {
        if (n < 0x80) {
            m_stream.push_back(static_cast<uint8_t>(n));
            break;
        }
        m_stream.push_back(static_cast<uint8_t>(n | 0x80));
    }
    m_stream.insert(m_stream.end(), bytes.begin(), bytes.end());
}

// Writes one to three bytes with no length before them, since the lead byte tells ReadChar how
// many follow.
void PayloadWriter::Write(char16_t value)
{
    if (IsSurrogate(value))
        lang::Throw<lang::ArgumentException>(u"A lone surrogate character cannot be written as UTF-8.");
    AppendUnit(m_stream, value);
}

// The reader's bounds check for fixed-size reads. It tests before moving, so a failed read
// consumes nothing, and comparing with what remains avoids an overflow in position plus count. The
// result points into the reader's bytes and is not a copy.
const uint8_t* PayloadReader::Take(size_t count)
{
    if (Remaining() < count)
        lang::Throw<EndOfStreamException>();
    const uint8_t* at = m_bytes.data() + m_position;
    m_position += count;
    return at;
}

// Any byte other than 0 counts as true.
bool PayloadReader::ReadBoolean() { return *Take(1) != 0; }

// The bytes are joined as unsigned values, so shifting the top one does not run into a sign bit:
// FE FF FF FF gives -2. With only 3 bytes left it throws and the position stays.
int32_t PayloadReader::ReadInt32()
{
    const uint8_t* p = Take(4);
    return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

float PayloadReader::ReadSingle() { return std::bit_cast<float>(ReadInt32()); }

lang::Ref<lang::String> PayloadReader::ReadString()
{
    // The prefix: at most 5 bytes, the fifth holding the top 4 bits of a 31-bit count. It is
    // checked against what is left before anything is allocated, and nothing is consumed when
    // it fails.
    const size_t start = m_position;
    uint32_t length = 0;
    // Each byte adds its low 7 bits above those already read: AC 02 gives 0x2C + (2 << 7) = 44 +
    // 256 = 300.
    for (int shift = 0;; shift += 7) {
        if (shift == 35) {
            m_position = start;
            lang::Throw<lang::FormatException>(u"Too many bytes in what should have been a 7-bit encoded integer.");
        }
        if (Remaining() < 1) {
            m_position = start;
            lang::Throw<EndOfStreamException>();
        }
        const uint8_t b = m_bytes[m_position++];
        // At shift 28 only three bits are left below 2^31, so 0x07 is the largest value allowed. A
        // fifth byte that announces another one has its high bit set and is refused here as well.
        if (shift == 28 && b > 0x07) {
            m_position = start;
            lang::Throw<lang::FormatException>(u"The text length is above 2147483647.");
        }
        length |= uint32_t(b & 0x7F) << shift;
        if ((b & 0x80) == 0)
            break;
    }
    // The prefix has already been read at this point, so the position returns to its first byte
    // and the whole text can be read again later.
    if (Remaining() < length) {
        m_position = start;
        lang::Throw<EndOfStreamException>();
    }
    const char* at = reinterpret_cast<const char*>(m_bytes.data() + m_position);
    m_position += length;
    // Reading is lenient where writing is strict: malformed bytes go through the lossy decoder
    // instead of raising an error.
    return lang::String::FromUtf8Lossy(std::string_view(at, length));
}

// Reads one UTF-8 sequence and returns a single UTF-16 unit. The position is put back when the
// sequence is cut off by the end of the data or needs two units; other malformed input is consumed
// and decoded lossily.
char16_t PayloadReader::ReadChar()
{
    const size_t start = m_position;
    const uint8_t lead = *Take(1);
    if (lead < 0x80)
        return lead;
    // The number of continuation bytes that the lead byte calls for. Bytes that cannot start a
    // sequence, such as 80 to C1 and F5 to FF, get 0 and are decoded alone.
    const size_t need = lead >= 0xC2 && lead <= 0xDF ? 1 : lead >= 0xE0 && lead <= 0xEF ? 2 : lead >= 0xF0 && lead <= 0xF4 ? 3 : 0;
    if (need == 3) {
        // Four bytes make two code units, which one character cannot hold.
        m_position = start;
        lang::Throw<lang::ArgumentException>(u"The character needs two UTF-16 code units.");
    }
    std::string bytes(1, static_cast<char>(lead));
    for (size_t i = 0; i < need && Remaining() > 0; ++i) {
        const uint8_t next = m_bytes[m_position];
        // A byte that does not continue the sequence is left for the next read: for E2 41 only E2
        // is consumed, and the next call returns the letter A.
        if ((next & 0xC0) != 0x80)
            break;
        bytes.push_back(static_cast<char>(next));
        ++m_position;
    }
    // Nothing remaining means the data ended inside the sequence, as with E2 82 at the very end.
    // If the loop stopped at a foreign byte, that byte still remains and this test does not hold.
    if (need > 0 && bytes.size() < need + 1 && Remaining() == 0) {
        m_position = start;
        lang::Throw<EndOfStreamException>();
    }
    const std::u16string decoded = lang::text::DecodeUtf8Lossy(bytes);
    // Malformed bytes may decode to more than one unit, and only the first is returned.
    return decoded.empty() ? u'\uFFFD' : decoded[0];
}

BinaryWriterWrapper::BinaryWriterWrapper() { platform::Debug::Log(u"new BinaryWriterWrapper"); }

lang::Ref<lang::ValueArray<uint8_t>> BinaryWriterWrapper::ToBytes() const { return lang::ValueArray<uint8_t>::From(memoryStream); }

BinaryReaderWrapper::BinaryReaderWrapper(PayloadReader reader) : binaryReader(std::move(reader))
{
    platform::Debug::Log(u"new BinaryReaderWrapper");
}

// The list is checked before the writer is looked at, so a null list is reported even if the
// writer is null too. Ids and bytes are both copied, so the caller can go on using its array and
// writer after the call.
void CustomMessagingManager::SendUnnamedMessage(const lang::Ref<lang::ValueArray<uint64_t>>& clientId,
                                                const lang::Ref<BinaryWriterWrapper>& binaryWriterWrapper,
                                                platform::hostnet::NetworkChannel channel)
{
    platform::Debug::Log(u"SendUnnamedMessage");
    if (!clientId)
        lang::Throw<lang::ArgumentNullException>(u"Value cannot be null.\nParameter name: collection");
    std::vector<uint64_t> ids(clientId->Items().begin(), clientId->Items().end());
    const auto bytes = lang::deref(binaryWriterWrapper).Bytes();
    platform::hostnet::CustomMessagingManager::SendUnnamedMessage(std::move(ids), std::vector<uint8_t>(bytes.begin(), bytes.end()), channel);
}

// The same for a single receiver, with no list to check; the writer's bytes are copied here too.
void CustomMessagingManager::SendUnnamedMessage(uint64_t clientId, const lang::Ref<BinaryWriterWrapper>& binaryWriterWrapper,
                                                platform::hostnet::NetworkChannel channel)
{
    platform::Debug::Log(u"SendUnnamedMessage");
    const auto bytes = lang::deref(binaryWriterWrapper).Bytes();
    platform::hostnet::CustomMessagingManager::SendUnnamedMessage(clientId, std::vector<uint8_t>(bytes.begin(), bytes.end()), channel);
}

// Sender of all forwarded events; a later AddNetSyncEventHandlerTo replaces it for callbacks that
// are already registered as well.
lang::Ref<platform::GameObject> EventListenerProxy::handlerSceneObject;
// Keeps the reader of the latest message alive until the next message or a reset.
lang::Ref<BinaryReaderWrapper> EventListenerProxy::mess;

// Needs an existing network manager. The scene object is stored before that check, so it is
// replaced even when the call throws. Registration appends to the callback lists, so one call per
// manager gives one forwarded event per network event.
void EventListenerProxy::AddNetSyncEventHandlerTo(const lang::Ref<platform::GameObject>& var)
{
    handlerSceneObject = var;
    const auto& manager = platform::hostnet::NetworkManager::Singleton();
    if (!manager)
        lang::Throw<lang::NullReferenceException>();
    manager->OnClientConnectedCallback.push_back(&OnClientConnected);
    manager->OnClientDisconnectCallback.push_back(&OnClientDisconnected);
    // onUnnamedMessage has two overloads; the lambda's parameter types select the one that takes
    // raw bytes.
    platform::hostnet::CustomMessagingManager::OnUnnamedMessage().push_back(
        [](uint64_t clientId, std::span<const uint8_t> stream) { onUnnamedMessage(clientId, stream); });
}

void EventListenerProxy::OnClientConnected(uint64_t clientId)
{
    HostEvents2::SendToCpp(lang::String::FromUtf16(u"onClientConnectedCallback"), handlerSceneObject,
                           HostEvents2::Values({ lang::BoxValue<uint64_t>(clientId) }));
}

// The event text says Disconnect where the method name says Disconnected, so a listener has to use
// the text as written here.
void EventListenerProxy::OnClientDisconnected(uint64_t clientId)
{
    HostEvents2::SendToCpp(lang::String::FromUtf16(u"onClientDisconnectCallback"), handlerSceneObject,
                           HostEvents2::Values({ lang::BoxValue<uint64_t>(clientId) }));
}

// First stage for an incoming message: wraps the bytes in a new reader, logs the sender, then
// passes both to the overload below.
void EventListenerProxy::onUnnamedMessage(uint64_t clientId, std::span<const uint8_t> stream)
{
    mess = lang::MakeRef<BinaryReaderWrapper>(PayloadReader(stream));
    platform::Debug::Log(u"clientId=" + DecimalText(clientId) + u" mess = " + mess->ToString());
    onUnnamedMessage(clientId, mess);
}

// Sends two values in this order, the boxed 64-bit id and the reader. The reader is the same
// object that mess refers to, so reading from it moves the position for every holder.
void EventListenerProxy::onUnnamedMessage(uint64_t clientId, const lang::Ref<BinaryReaderWrapper>& reader)
{
    HostEvents2::SendToCpp(lang::String::FromUtf16(u"onUnnamedMessage"), handlerSceneObject,
                           HostEvents2::Values({ lang::BoxValue<uint64_t>(clientId), reader }));
}

// Drops the two static references only; callbacks already registered with the manager stay in its
// lists.
void EventListenerProxy::ResetForTests()
{
    handlerSceneObject = nullptr;
    mess = nullptr;
}

} // namespace host
