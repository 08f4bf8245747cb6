// A small binary writer and reader of plain values, all little-endian: bool 1 byte (any
// non-zero byte reads as true), int 4 bytes, float 4, double 8, a text as the int count of
// its UTF-16 units then one byte per unit (its low 8 bits; read back as U+0000-U+00FF, not
// UTF-8), a byte array as its int count then the bytes, vectors and rotations as their floats,
// a type as its full name. A serializer is a writer (made empty) or a reader (made over bytes,
// which it copies). Reads past the end, and counts below 0 or beyond the bytes left, raise
// IndexOutOfRangeException before anything is allocated and leave the read index where it
// was. One thread at a time.
#pragma once

#include "lang/TypeInfo.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace worldfiles {

class HostSerializer {
public:
    HostSerializer() = default;
    explicit HostSerializer(std::span<const uint8_t> bytes) : m_bytes(bytes.begin(), bytes.end()) {}

    // The bytes written (or read over).
    const std::vector<uint8_t>& ByteArray() const { return m_bytes; }
    size_t ReadIndex() const { return m_index; }

    void Serialize(bool value);
    void Serialize(int32_t value);
    void Serialize(float value);
    void Serialize(double value);
    void Serialize(std::u16string_view text);
    void Serialize(std::span<const uint8_t> bytes);
    void Serialize(platform::Vector2 v);
    void Serialize(platform::Vector3 v);
    void Serialize(platform::Quaternion q);
    void Serialize(const lang::TypeInfo& type);

    bool DeserializeBool();
    int32_t DeserializeInt();
    float DeserializeFloat();
    double DeserializeDouble();
    std::u16string DeserializeString();
    std::vector<uint8_t> DeserializeByteArray();
    platform::Vector2 DeserializeVector2();
    platform::Vector3 DeserializeVector3();
    platform::Quaternion DeserializeQuaternion();

    // The 12 or 16 bytes of a value, and reads at a caller's index, which they advance.
    static std::vector<uint8_t> GetBytes(platform::Vector3 v);
    static std::vector<uint8_t> GetBytes(platform::Quaternion q);
    static platform::Vector3 DeserializeVector3(std::span<const uint8_t> bytes, int32_t& index);
    static platform::Quaternion DeserializeQuaternion(std::span<const uint8_t> bytes, int32_t& index);

private:
    const uint8_t* Take(size_t count);
    size_t TakeCount();
    void Append(const void* data, size_t size);

    std::vector<uint8_t> m_bytes;
    size_t m_index = 0;
};

} // namespace worldfiles
