/*
 * Converts a player's position, facing and velocity to and from two exchange forms: JSON text
 * whose numbers are strings, and 28 packed bytes. Outgoing text goes through RoundFloat and
 * FormatFloat; incoming text goes through the checked member readers to ParseFloat, whose failures
 * FromJson turns into a false result. The byte form passes through the float array member in both
 * directions, so ToFloatArray and FromFloatArray must agree on its order. Receiving either form
 * raises got3DData, which the avatar's move step reads and clears.
 */
#include "world/players/PlayerTransform.h"

#include "baselib/geometry/GeometryText.h"
#include "lang/Exception.h"
#include "lang/TextCodec.h"
#include "platform/Log.h"
#include "platform/loop/Time.h"
#include "worldfiles/Tuple.h"
#include "worldfiles/json/JsonNode.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace world {

namespace {

float PowerOfTen(int32_t precision)
{
    // The power is computed in double and narrowed once; precision 3 gives 1000.
    return static_cast<float>(std::pow(10.0, static_cast<double>(precision)));
}

worldfiles::JsonNode VectorNode(const PlayerTransform::Vector3String& v)
{
    // The coordinates go in as JSON strings, the form MemberText and ParseFloat read back.
    auto node = worldfiles::JsonNode::Object();
    node.Set("x", worldfiles::JsonNode::Text(v.x));
    node.Set("y", worldfiles::JsonNode::Text(v.y));
    node.Set("z", worldfiles::JsonNode::Text(v.z));
    return node;
}

// A member's text; an absent member, or one that is no scalar, is a failure.
std::u16string MemberText(const worldfiles::JsonNode& object, std::string_view key)
{
    if (!object.IsObject())
        lang::Throw<lang::FormatException>(u"The transform text is not an object.");
    auto member = object.Member(key);
    if (!member || member->IsNull() || member->IsObject() || member->IsArray())
        lang::Throw<lang::FormatException>(u"A member of the transform text is missing.");
    // A scalar without a text form becomes an empty string, which ParseFloat refuses, so the
    // failure still surfaces as a FormatException.
    return member->AsText().value_or(std::u16string());
}

worldfiles::JsonNode MemberObject(const worldfiles::JsonNode& object, std::string_view key)
{
    if (!object.IsObject())
        lang::Throw<lang::FormatException>(u"The transform text is not an object.");
    auto member = object.Member(key);
    if (!member || !member->IsObject())
        lang::Throw<lang::FormatException>(u"A member of the transform text is missing.");
    return *member;
}

platform::Vector3 VectorFrom(const worldfiles::JsonNode& object, std::string_view key)
{
    // A vector fails as a whole: one missing or unreadable coordinate throws before a value is
    // returned.
    const auto node = MemberObject(object, key);
    return PlayerTransform::Vector3FromString(MemberText(node, "x"), MemberText(node, "y"), MemberText(node, "z"));
}

void PutFloat(std::array<uint8_t, PlayerTransform::datasize>& bytes, size_t index, float value)
{
    // Shifting puts the lowest byte first whatever the byte order of the machine. For index 1 and
    // value 1.0 (bits 0x3F800000), bytes 4 to 7 become 00 00 80 3F.
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (size_t b = 0; b < 4; ++b)
        bytes[index * 4 + b] = static_cast<uint8_t>(bits >> (8 * b));
}

float GetFloat(const std::array<uint8_t, PlayerTransform::datasize>& bytes, size_t index)
{
    // The reverse of PutFloat. Each byte is widened to 32 unsigned bits before the shift, so the
    // top byte cannot run into the sign bit of an int.
    uint32_t bits = 0;
    for (size_t b = 0; b < 4; ++b)
        bits |= static_cast<uint32_t>(bytes[index * 4 + b]) << (8 * b);
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace

std::u16string PlayerTransform::FormatFloat(float value)
{
    // A rounded -0 reads as 0 for every receiver; the text form carries no sign of zero.
    return baselib::geometry::SingleText(value);
}

PlayerTransform::floatString PlayerTransform::RoundFloat(float number, int32_t precision)
{
    // With precision 3, 1.23456 becomes 1234.56, then 1235, then 1.235. The value 0.0625 becomes
    // exactly 62.5, which goes to the even 62 and gives 0.062.
    const float scale = PowerOfTen(precision);
    const float product = number * scale;
    // rintf rounds half to even in the default rounding mode, on the single-precision product.
    const float rounded = std::rint(product) / scale;
    return { FormatFloat(rounded) };
}

PlayerTransform::Vector3String PlayerTransform::RoundVector3(platform::Vector3 vector, int32_t precision)
{
    return { RoundFloat(vector.x, precision).f, RoundFloat(vector.y, precision).f, RoundFloat(vector.z, precision).f };
}

float PlayerTransform::ParseFloat(std::u16string_view text)
{
    // en-US float rules: surrounding blanks, a sign, digits with '.', an exponent.
    std::string ascii;
    ascii.reserve(text.size());
    for (char16_t c : text) {
        // Refused before the narrowing cast, which could otherwise turn a foreign character into a
        // digit: 0x0131 would be cut to 0x31, the character '1'.
        if (c > 0x7F)
            lang::Throw<lang::FormatException>();
        ascii.push_back(static_cast<char>(c));
    }
    const auto first = ascii.find_first_not_of(" \t\r\n");
    const auto last = ascii.find_last_not_of(" \t\r\n");
    // Empty or blank text ends here; past this point both indexes are valid.
    if (first == std::string::npos)
        lang::Throw<lang::FormatException>();
    ascii = ascii.substr(first, last - first + 1);
    // The special values are matched by exact, case-sensitive spelling, and before the character
    // check below, which would refuse their letters.
    if (ascii == "NaN")
        return std::nanf("");
    if (ascii == "Infinity" || ascii == "+Infinity")
        return INFINITY;
    if (ascii == "-Infinity")
        return -INFINITY;
    // strtof alone would also take forms such as "0x10", "inf" or "nan"; this check keeps them out
    // by their letters.
    bool digit = false;
    for (size_t i = 0; i < ascii.size(); ++i) {
        const char c = ascii[i];
        if (c >= '0' && c <= '9')
            digit = true;
        else if (!(c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E'))
            lang::Throw<lang::FormatException>();
    }
    if (!digit)
        lang::Throw<lang::FormatException>();
    char* end = nullptr;
    const float value = std::strtof(ascii.c_str(), &end);
    // strtof stops at the first character it cannot use, so "1.2.3" or "1-2" leaves a remainder
    // and is refused.
    if (end != ascii.c_str() + ascii.size())
        lang::Throw<lang::FormatException>();
    return value;
}

platform::Vector3 PlayerTransform::Vector3FromString(std::u16string_view x, std::u16string_view y, std::u16string_view z)
{
    return { ParseFloat(x), ParseFloat(y), ParseFloat(z) };
}

std::u16string PlayerTransform::ToJson()
{
    // The rounded texts stay in this member after the call, while position, yRotation and velocity
    // keep their full precision.
    playerTransformJsonString.position = RoundVector3(position, 3);
    playerTransformJsonString.yRotation = RoundFloat(yRotation, 3);
    playerTransformJsonString.velocity = RoundVector3(velocity, 3);
    auto root = worldfiles::JsonNode::Object();
    root.Set("position", VectorNode(playerTransformJsonString.position));
    // The facing sits in an object of its own with the one member "f", where FromJson looks for
    // it.
    auto rotation = worldfiles::JsonNode::Object();
    rotation.Set("f", worldfiles::JsonNode::Text(playerTransformJsonString.yRotation.f));
    root.Set("yRotation", std::move(rotation));
    root.Set("velocity", VectorNode(playerTransformJsonString.velocity));
    return lang::text::DecodeUtf8Lossy(root.Dump(true));
}

bool PlayerTransform::FromJson(std::u16string_view json, bool setRotation)
{
    // Raised before the text is looked at, so a text without the key still counts as received,
    // with the old position and velocity standing.
    got3DData = true;
    if (json.find(u"yRotation") == std::u16string_view::npos)
        return true;
    try {
        // Everything is read first, so that a text failing half way changes no field.
        const auto root = worldfiles::JsonNode::Parse(lang::text::EncodeUtf8(json));
        const platform::Vector3 newPosition = VectorFrom(root, "position");
        std::optional<float> newRotation;
        // With setRotation false the facing's content is not read, so an unreadable "f" does not
        // fail the text.
        if (setRotation)
            newRotation = ParseFloat(MemberText(MemberObject(root, "yRotation"), "f"));
        const platform::Vector3 newVelocity = VectorFrom(root, "velocity");
        position = newPosition;
        if (newRotation)
            yRotation = *newRotation;
        velocity = newVelocity;
    } catch (const std::exception&) {
        platform::Debug::Log(u"transform received from server is wrong, cannot deserialize=" + std::u16string(json));
        // This also withdraws a transform received earlier and not yet applied; its position and
        // velocity stay in the fields.
        got3DData = false;
        return false;
    }
    return true;
}

void PlayerTransform::ToFloatArray()
{
    // Position is stored as z, y, x but velocity as x, y, z, and FromFloatArray undoes this by
    // index. A position of (1, 2, 3) is held as 3, 2, 1.
    array = { position.z, position.y, position.x, yRotation, velocity.x, velocity.y, velocity.z };
}

void PlayerTransform::FromFloatArray(bool setRotation)
{
    position = { array[2], array[1], array[0] };
    velocity = { array[4], array[5], array[6] };
    if (setRotation)
        yRotation = array[3];
}

const std::array<uint8_t, PlayerTransform::datasize>& PlayerTransform::toByteArray()
{
    // The fields are copied into the array first, so the bytes reflect their present values. The
    // returned reference is to the member buffer, which the next call overwrites.
    ToFloatArray();
    for (size_t i = 0; i < array.size(); ++i)
        PutFloat(byteArray, i, array[i]);
    return byteArray;
}

void PlayerTransform::FromByteArray(std::span<const uint8_t> bytes, bool setRotation)
{
    if (bytes.size() > static_cast<size_t>(datasize))
        lang::Throw<lang::ArgumentException>(u"Destination array was not long enough. Check the destination index, length, and the array's lower bounds.");
    got3DData = true;
    const float now = platform::Time::time();
    // Seconds become milliseconds: a last update at 2.0 and a time of 2.5 give 500. The first call
    // measures from 0.
    differenceInMilliseconds = (now - lastUpdateTime) * 1000.0f;
    lastUpdateTime = now;
    std::array<uint8_t, datasize> packed {};
    // The current array is packed first so that a short input keeps the rest. Twelve bytes replace
    // the three position floats, while facing and velocity then come from what the array held, not
    // from the fields.
    for (size_t i = 0; i < array.size(); ++i)
        PutFloat(packed, i, array[i]);
    // The size check at the top keeps this copy within the 28 bytes.
    std::memcpy(packed.data(), bytes.data(), bytes.size());
    for (size_t i = 0; i < array.size(); ++i)
        array[i] = GetFloat(packed, i);
    // With setRotation false, array[3] holds the received facing while yRotation keeps its value.
    FromFloatArray(setRotation);
}

std::u16string PlayerTransform::ToString() const
{
    return u"pos=" + worldfiles::tuple_detail::Text(position) + u" yRot=" + FormatFloat(yRotation);
}

} // namespace world
