// The host's classes around the multiplayer layer (namespace "Morvane3D.NetSyncExtension"):
// the payload writer and reader of unnamed messages, their sender, and the event proxy that
// turns the layer's connect, disconnect and message notices into event messages through
// HostEvents2.
//
// Payload format: the bare values in the order they were put. A boolean is one byte (reading:
// not 0 is true); a float and a 32-bit integer four little-endian bytes; a text its UTF-8 byte
// count as a 7-bit-encoded unsigned integer (1 to 5 bytes, lowest group first) and the bytes; a
// character the UTF-8 bytes of one UTF-16 unit. The reader trusts no length from the peer: a
// prefix longer than 5 bytes or above 2^31-1 is a FormatException, one past the end of the
// payload an EndOfStreamException, before anything is allocated; invalid UTF-8 reads as U+FFFD.
// Main thread (the layer's callbacks), statics without a lock.
#pragma once

#include "lang/Array.h"
#include "lang/Exception.h"
#include "lang/String.h"
#include "platform/net/HostNet.h"
#include "platform/scene/GameObject.h"

#include <cstdint>
#include <span>
#include <vector>

namespace host {

MORVANE_DECLARE_EXCEPTION(EndOfStreamException, lang::IOException, u"Unable to read beyond the end of the stream.")

// The binary writer over the writer wrapper's stream.
class PayloadWriter {
public:
    explicit PayloadWriter(std::vector<uint8_t>& stream) : m_stream(stream) {}
    void Write(bool value) { m_stream.push_back(value ? 1 : 0); }
    void Write(float value);
    void Write(int32_t value);
    // ArgumentNullException for null, ArgumentException for text UTF-8 cannot encode (a lone
    // surrogate); nothing is written then.
    void Write(const lang::Ref<lang::String>& value);
    void Write(char16_t value);

private:
    std::vector<uint8_t>& m_stream;
};

// The binary reader over a received payload (its own copy of the bytes).
class PayloadReader {
public:
    explicit PayloadReader(std::span<const uint8_t> bytes) : m_bytes(bytes.begin(), bytes.end()) {}
    bool ReadBoolean();
    float ReadSingle();
    int32_t ReadInt32();
    lang::Ref<lang::String> ReadString();
    char16_t ReadChar();
    size_t Remaining() const { return m_bytes.size() - m_position; }

private:
    const uint8_t* Take(size_t count);
    std::vector<uint8_t> m_bytes;
    size_t m_position = 0;
};

class BinaryWriterWrapper final : public lang::Object {
    MORVANE_OBJECT_TYPE(BinaryWriterWrapper)
public:
    BinaryWriterWrapper(); // logs "new BinaryWriterWrapper"

    void PutBool(bool b) { binaryWriter.Write(b); }
    void PutFloat(float b) { binaryWriter.Write(b); }
    void PutInt(int32_t b) { binaryWriter.Write(b); }
    void PutString(const lang::Ref<lang::String>& b) { binaryWriter.Write(b); }
    void PutChar(char16_t b) { binaryWriter.Write(b); }

    PayloadWriter& GetBinaryWriter() { return binaryWriter; }
    lang::Ref<lang::ValueArray<uint8_t>> ToBytes() const;
    std::span<const uint8_t> Bytes() const { return memoryStream; }

private:
    std::vector<uint8_t> memoryStream;
    PayloadWriter binaryWriter { memoryStream };
};

class BinaryReaderWrapper final : public lang::Object {
    MORVANE_OBJECT_TYPE(BinaryReaderWrapper)
public:
    explicit BinaryReaderWrapper(PayloadReader reader); // logs "new BinaryReaderWrapper"

    bool GetBool() { return binaryReader.ReadBoolean(); }
    float GetFloat() { return binaryReader.ReadSingle(); }
    int32_t GetInt() { return binaryReader.ReadInt32(); }
    lang::Ref<lang::String> GetString() { return binaryReader.ReadString(); }
    char16_t GetChar() { return binaryReader.ReadChar(); }

private:
    PayloadReader binaryReader;
};

class CustomMessagingManager final : public lang::Object {
    MORVANE_OBJECT_TYPE(CustomMessagingManager)
public:
    // Log "SendUnnamedMessage" and send a copy of the writer's bytes as one unnamed message.
    // A null list is an ArgumentNullException, a null writer a NullReferenceException.
    static void SendUnnamedMessage(const lang::Ref<lang::ValueArray<uint64_t>>& clientId, const lang::Ref<BinaryWriterWrapper>& binaryWriterWrapper,
                                   platform::hostnet::NetworkChannel channel);
    static void SendUnnamedMessage(uint64_t clientId, const lang::Ref<BinaryWriterWrapper>& binaryWriterWrapper,
                                   platform::hostnet::NetworkChannel channel);
};

class EventListenerProxy final : public lang::Object {
    MORVANE_OBJECT_TYPE(EventListenerProxy)
public:
    // Stores the receiver, then subscribes the three callbacks once more (every call adds them
    // again); without a network manager a NullReferenceException after storing.
    static void AddNetSyncEventHandlerTo(const lang::Ref<platform::GameObject>& var);
    static void OnClientConnected(uint64_t clientId);    // "onClientConnectedCallback"
    static void OnClientDisconnected(uint64_t clientId); // "onClientDisconnectCallback"
    // The layer's callback: a new reader over the payload, kept in `mess`, logged, then sent.
    static void onUnnamedMessage(uint64_t clientId, std::span<const uint8_t> stream);
    static void onUnnamedMessage(uint64_t clientId, const lang::Ref<BinaryReaderWrapper>& mess); // "onUnnamedMessage"

    static lang::Ref<platform::GameObject> handlerSceneObject;
    static lang::Ref<BinaryReaderWrapper> mess;

    static void ResetForTests();
};

} // namespace host
