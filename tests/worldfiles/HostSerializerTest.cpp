// The byte forms of HostSerializer against python's struct, and its checks of counts.
#include "worldfiles/HostSerializer.h"

#include "lang/Exception.h"
#include "tests/baselib/PythonTool.h"

#include <gtest/gtest.h>

using namespace worldfiles;

namespace {

// Writes two lower-case digits for each byte, the high half first, so 0xFE becomes "fe". Python's
// bytes.hex() prints the same form, which lets the two texts be compared directly.
std::string Hex(const std::vector<uint8_t>& bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (uint8_t b : bytes) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

TEST(HostSerializer, EveryValueKindMatchesPythonStruct)
{
    HostSerializer w;
    w.Serialize(true);
    w.Serialize(int32_t { -2 });
    w.Serialize(1.5f);
    w.Serialize(-0.1);
    // Four UTF-16 units, the last of them above 255. The expected bytes hold a count of 4 and then
    // one byte a unit, so this string cannot survive the round trip whole.
    w.Serialize(std::u16string_view(u"\u00e9t\u00e9\u0141"));
    const uint8_t raw[] = { 1, 2, 255 };
    w.Serialize(std::span<const uint8_t>(raw));
    w.Serialize(platform::Vector2 { 1, 2 });
    w.Serialize(platform::Vector3 { 3, 4, 5 });
    w.Serialize(platform::Quaternion { 0, 0, 0, 1 });
    const auto expected = baselib_tests::RunPython(R"(
import struct
s = '\u00e9t\u00e9\u0141'
b = struct.pack('<?', True) + struct.pack('<i', -2) + struct.pack('<f', 1.5) + struct.pack('<d', -0.1)
b += struct.pack('<i', len(s)) + bytes(ord(c) & 0xFF for c in s)
b += struct.pack('<i', 3) + bytes([1, 2, 255])
b += struct.pack('<2f', 1, 2) + struct.pack('<3f', 3, 4, 5) + struct.pack('<4f', 0, 0, 0, 1)
print(b.hex(), end='')
)");
    // A skip leaves the test at once, so without python the read-back below does not run either.
    if (!expected)
        GTEST_SKIP() << "python3 not available";
    EXPECT_EQ(Hex(w.ByteArray()), *expected);

    // The bytes carry no type marks, so the reads must come in exactly the order of the writes.
    HostSerializer r(w.ByteArray());
    EXPECT_TRUE(r.DeserializeBool());
    EXPECT_EQ(r.DeserializeInt(), -2);
    EXPECT_EQ(r.DeserializeFloat(), 1.5f);
    EXPECT_EQ(r.DeserializeDouble(), -0.1);
    // Units below 256 come back; U+0141 keeps its low byte, 0x41.
    EXPECT_EQ(r.DeserializeString(), u"\u00e9t\u00e9A");
    EXPECT_EQ(r.DeserializeByteArray(), (std::vector<uint8_t> { 1, 2, 255 }));
    EXPECT_EQ(r.DeserializeVector2(), (platform::Vector2 { 1, 2 }));
    EXPECT_EQ(r.DeserializeVector3(), (platform::Vector3 { 3, 4, 5 }));
    const auto q = r.DeserializeQuaternion();
    EXPECT_EQ(q.w, 1.0f);
    // All 68 bytes are used up by now, so even a one-byte read has to throw.
    EXPECT_THROW(r.DeserializeBool(), lang::ThrownException);
}

TEST(HostSerializer, AnyNonZeroByteIsTrue)
{
    const uint8_t bytes[] = { 0, 1, 7, 255 };
    HostSerializer r(bytes);
    EXPECT_FALSE(r.DeserializeBool());
    EXPECT_TRUE(r.DeserializeBool());
    EXPECT_TRUE(r.DeserializeBool());
    EXPECT_TRUE(r.DeserializeBool());
}

TEST(HostSerializer, BadCountsFailBeforeAllocatingAndKeepTheIndex)
{
    struct Case {
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        { { 0xFF, 0xFF, 0xFF, 0xFF } },       // -1
        { { 0x00, 0x00, 0x00, 0x80 } },       // INT_MIN
        { { 0xFF, 0xFF, 0xFF, 0x7F, 1, 2 } }, // INT_MAX with two bytes left
        { { 3, 0, 0, 0, 'a', 'b' } },         // one byte short
        { { 3, 0, 0 } },                      // the count itself cut
    };
    // Strings and byte arrays share the four-byte count. The second read starts from the index the
    // first one left, so it meets the same bad count only because a failed read puts the index
    // back to 0.
    for (const auto& c : cases) {
        HostSerializer s(c.bytes);
        EXPECT_THROW(s.DeserializeString(), lang::ThrownException);
        EXPECT_EQ(s.ReadIndex(), 0u);
        EXPECT_THROW(s.DeserializeByteArray(), lang::ThrownException);
        EXPECT_EQ(s.ReadIndex(), 0u);
    }
    const uint8_t empty[] = { 0, 0, 0, 0 };
    // A count of zero is valid and gives an empty string, even with no bytes after it.
    HostSerializer s(empty);
    EXPECT_EQ(s.DeserializeString(), u"");
}

TEST(HostSerializer, StaticReadsAdvanceTheCallersIndex)
{
    std::vector<uint8_t> bytes = HostSerializer::GetBytes(platform::Vector3 { 1, 2, 3 });
    const auto q = HostSerializer::GetBytes(platform::Quaternion { 4, 5, 6, 7 });
    bytes.insert(bytes.end(), q.begin(), q.end());
    // The caller owns the index: three floats move it to 12 and four more to 28, the end of the
    // buffer. A read there throws, and so does one from a negative index, which stays as it was.
    int32_t index = 0;
    EXPECT_EQ(HostSerializer::DeserializeVector3(bytes, index), (platform::Vector3 { 1, 2, 3 }));
    EXPECT_EQ(index, 12);
    EXPECT_EQ(HostSerializer::DeserializeQuaternion(bytes, index).w, 7.0f);
    EXPECT_EQ(index, 28);
    EXPECT_THROW(HostSerializer::DeserializeVector3(bytes, index), lang::ThrownException);
    index = -1;
    EXPECT_THROW(HostSerializer::DeserializeVector3(bytes, index), lang::ThrownException);
    EXPECT_EQ(index, -1);
}

TEST(HostSerializer, TypeIsItsFullName)
{
    HostSerializer w;
    w.Serialize(platform::Vector3::StaticType());
    HostSerializer r(w.ByteArray());
    const std::string& full = platform::Vector3::StaticType().FullName();
    EXPECT_EQ(r.DeserializeString(), std::u16string(full.begin(), full.end()));
}

} // namespace
