/*
 * Writes values one after another into a growing byte buffer and reads them back through a cursor,
 * m_index. No type tags are stored, so a reader must ask for the same types in the same order as
 * they were written. Numbers go through Append and Take as raw bytes, while texts and byte arrays
 * carry a 32-bit count in front. The GetBytes functions and the readers taking a span use the same
 * vector layouts without touching the buffer or cursor.
 */
#include "worldfiles/HostSerializer.h"

#include "lang/Exception.h"

#include <bit>
#include <cstring>

namespace worldfiles {

namespace {

// Numbers are copied in memory order, so on a big-endian machine the same code would produce a
// different format.
static_assert(std::endian::native == std::endian::little, "the byte forms are little-endian");

[[noreturn]] void PastTheEnd() { lang::Throw<lang::IndexOutOfRangeException>(u"The serialized data ends before the value."); }

template <class T>
T Load(const uint8_t* p)
{
    // Copied with memcpy because a value can start at any byte offset, where a direct typed read
    // could be misaligned.
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

const uint8_t* At(std::span<const uint8_t> bytes, int32_t index, size_t size)
{
    // The order matters: the first two tests keep the subtraction from wrapping. With 20 bytes,
    // index 12 and size 12, only 8 are left and it throws.
    if (index < 0 || static_cast<size_t>(index) > bytes.size() || bytes.size() - static_cast<size_t>(index) < size)
        PastTheEnd();
    return bytes.data() + index;
}

} // namespace

void HostSerializer::Append(const void* data, size_t size)
{
    const auto* p = static_cast<const uint8_t*>(data);
    m_bytes.insert(m_bytes.end(), p, p + size);
}

// Checks before moving the cursor, so a failed read consumes nothing. The pointer leads into
// m_bytes and must be used before anything is appended, since growth may move the buffer.
const uint8_t* HostSerializer::Take(size_t count)
{
    if (m_bytes.size() - m_index < count)
        PastTheEnd();
    const uint8_t* p = m_bytes.data() + m_index;
    m_index += count;
    return p;
}

// The count is checked against the bytes after its own 4 before anything is consumed or allocated.
// With 8 bytes left, a count of 4 passes and 5 throws with the cursor still on the count.
size_t HostSerializer::TakeCount()
{
    if (m_bytes.size() - m_index < 4)
        PastTheEnd();
    const int32_t count = Load<int32_t>(m_bytes.data() + m_index);
    if (count < 0 || static_cast<size_t>(count) > m_bytes.size() - m_index - 4)
        lang::Throw<lang::IndexOutOfRangeException>(u"The serialized count is below 0 or beyond the bytes left.");
    m_index += 4;
    return static_cast<size_t>(count);
}

void HostSerializer::Serialize(bool value)
{
    const uint8_t b = value ? 1 : 0;
    Append(&b, 1);
}
void HostSerializer::Serialize(int32_t value) { Append(&value, 4); }
void HostSerializer::Serialize(float value) { Append(&value, 4); }
void HostSerializer::Serialize(double value) { Append(&value, 8); }

void HostSerializer::Serialize(std::u16string_view text)
{
    Serialize(static_cast<int32_t>(text.size()));
    // One byte per unit, keeping the low half: "Hi" becomes 2, 0, 0, 0, 72, 105. Units above 255
    // do not survive, so U+0141 reads back as U+0041.
    for (char16_t unit : text)
        m_bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
}

void HostSerializer::Serialize(std::span<const uint8_t> bytes)
{
    Serialize(static_cast<int32_t>(bytes.size()));
    Append(bytes.data(), bytes.size());
}

void HostSerializer::Serialize(platform::Vector2 v)
{
    Serialize(v.x);
    Serialize(v.y);
}

void HostSerializer::Serialize(platform::Vector3 v)
{
    Serialize(v.x);
    Serialize(v.y);
    Serialize(v.z);
}

void HostSerializer::Serialize(platform::Quaternion q)
{
    Serialize(q.x);
    Serialize(q.y);
    Serialize(q.z);
    Serialize(q.w);
}

void HostSerializer::Serialize(const lang::TypeInfo& type)
{
    const std::string& name = type.FullName();
    // The name is widened char by char and goes through the text form, so it reads back with
    // DeserializeString.
    Serialize(std::u16string(name.begin(), name.end()));
}

bool HostSerializer::DeserializeBool() { return *Take(1) != 0; }
int32_t HostSerializer::DeserializeInt() { return Load<int32_t>(Take(4)); }
float HostSerializer::DeserializeFloat() { return Load<float>(Take(4)); }
double HostSerializer::DeserializeDouble() { return Load<double>(Take(8)); }

std::u16string HostSerializer::DeserializeString()
{
    const size_t count = TakeCount();
    const uint8_t* p = Take(count);
    // Each byte widens to one unit, undoing the text form for units up to 255.
    return std::u16string(p, p + count);
}

std::vector<uint8_t> HostSerializer::DeserializeByteArray()
{
    const size_t count = TakeCount();
    const uint8_t* p = Take(count);
    return std::vector<uint8_t>(p, p + count);
}

platform::Vector2 HostSerializer::DeserializeVector2()
{
    // Takes all components in one step, so short data throws without leaving the cursor between x
    // and y.
    const uint8_t* p = Take(8);
    return { Load<float>(p), Load<float>(p + 4) };
}

platform::Vector3 HostSerializer::DeserializeVector3()
{
    const uint8_t* p = Take(12);
    return { Load<float>(p), Load<float>(p + 4), Load<float>(p + 8) };
}

platform::Quaternion HostSerializer::DeserializeQuaternion()
{
    const uint8_t* p = Take(16);
    return { Load<float>(p), Load<float>(p + 4), Load<float>(p + 8), Load<float>(p + 12) };
}

std::vector<uint8_t> HostSerializer::GetBytes(platform::Vector3 v)
{
    std::vector<uint8_t> out(12);
    std::memcpy(out.data(), &v.x, 4);
    std::memcpy(out.data() + 4, &v.y, 4);
    std::memcpy(out.data() + 8, &v.z, 4);
    return out;
}

std::vector<uint8_t> HostSerializer::GetBytes(platform::Quaternion q)
{
    std::vector<uint8_t> out(16);
    std::memcpy(out.data(), &q.x, 4);
    std::memcpy(out.data() + 4, &q.y, 4);
    std::memcpy(out.data() + 8, &q.z, 4);
    std::memcpy(out.data() + 12, &q.w, 4);
    return out;
}

// The caller's index advances by 12 only once the range check has passed, so consecutive calls
// walk through packed values and a failed one leaves it in place.
platform::Vector3 HostSerializer::DeserializeVector3(std::span<const uint8_t> bytes, int32_t& index)
{
    const uint8_t* p = At(bytes, index, 12);
    index += 12;
    return { Load<float>(p), Load<float>(p + 4), Load<float>(p + 8) };
}

platform::Quaternion HostSerializer::DeserializeQuaternion(std::span<const uint8_t> bytes, int32_t& index)
{
    const uint8_t* p = At(bytes, index, 16);
    index += 16;
    return { Load<float>(p), Load<float>(p + 4), Load<float>(p + 8), Load<float>(p + 12) };
}

} // namespace worldfiles
