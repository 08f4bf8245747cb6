/*
 * Turns transforms into the compact text or the Base64 binary form and back. Compact decoding
 * tries three readers in turn: a single pass for short numbers in the writer's exact order, a
 * stricter scan that takes labels in any order, and the tolerant split that raises the errors. The
 * first two must give the tolerant reader's values or refuse with the outputs untouched, since the
 * next reader starts from them. A change to the written form therefore has to be followed through
 * all three. The binary form goes through HostSerializer, where writer and reader must keep the
 * same field order.
 */
#include "worldfiles/VellJSONTemplates.h"

#include "baselib/bundles/Cipher.h"
#include "lang/Exception.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "worldfiles/HostSerializer.h"
#include "worldfiles/VectorApproximation.h"
#include "worldfiles/WorldNumberText.h"

namespace worldfiles {

using platform::Vector3;

namespace {

// The texts are a few dozen characters: a plain scan beats a search call.
size_t Find(std::string_view text, char c, size_t from = 0)
{
    for (size_t i = from; i < text.size(); ++i)
        if (text[i] == c)
            return i;
    return std::string_view::npos;
}

// The x, y or z of v; false for any other axis letter.
bool SetAxis(Vector3& v, char axis, float value)
{
    switch (axis) {
    case 'x':
        v.x = value;
        return true;
    case 'y':
        v.y = value;
        return true;
    case 'z':
        v.z = value;
        return true;
    default:
        return false;
    }
}

// A vector's text as the writer makes it ("0", "1", or x/y/z pieces joined by '?', each
// "<axis>!<number>"), decoded as DecodeVectorText decodes it; false for any other text,
// which DecodeVectorText then reads (and refuses as it does).
bool DecodeWrittenVector(std::string_view text, Vector3& out)
{
    if (text == "0") {
        out = Vector3::Zero();
        return true;
    }
    if (text == "1") {
        out = Vector3::One();
        return true;
    }
    Vector3 v {};
    size_t i = 0;
    while (true) {
        // A piece needs an axis, '!' and at least one character. In "x!1.5?z!-2" the first number
        // ends at index 5, i becomes 6, and the second piece ends the text: (1.5, 0, -2). i never
        // passes the size, so the unsigned subtraction can't wrap; after a trailing '?' it gives 0
        // and the text is refused.
        if (text.size() - i < 3 || text[i + 1] != '!')
            return false;
        const char axis = text[i];
        size_t end = i + 2;
        while (end < text.size() && text[end] != '?' && text[end] != '!')
            ++end;
        // A second '!' within a piece is left to DecodeVectorText, which drops what follows it.
        if (end < text.size() && text[end] == '!')
            return false;
        const std::optional<float> number = TryParseFloatText(text.substr(i + 2, end - i - 2));
        if (!number)
            return false;
        // An unknown axis is refused here, though DecodeVectorText skips it without even parsing
        // its number; falling back keeps that result.
        if (!SetAxis(v, axis, *number))
            return false;
        if (end == text.size())
            break;
        i = end + 1;
    }
    out = v;
    return true;
}

// A vector's text in the writer's form with short numbers, at p and ending at '|' or the end:
// its value as DecodeWrittenVector gives it, p past it; false for anything else.
bool DecodeShortVector(const char*& p, const char* end, Vector3& out)
{
    // The digit stands for a whole vector only when '|' or the end follows: "1|" is the vector
    // one, while "1!2" goes on to the loop and fails there as an unknown axis.
    if (p < end && (*p == '0' || *p == '1') && (p + 1 == end || p[1] == '|')) {
        out = *p == '0' ? Vector3::Zero() : Vector3::One();
        ++p;
        return true;
    }
    Vector3 v {};
    while (true) {
        if (end - p < 3 || p[1] != '!')
            return false;
        const char axis = *p;
        p += 2;
        const char* number = p;
        // Only digits, '.' and '-' are taken, so an exponent such as "1E-05" stops at the 'E' and
        // the text is refused here, to be read by the next decoder.
        while (p < end && ((*p >= '0' && *p <= '9') || *p == '.' || *p == '-'))
            ++p;
        if (p < end && *p != '?' && *p != '|')
            return false;
        const std::optional<float> value = TryParseShortFloatText(std::string_view(number, static_cast<size_t>(p - number)));
        if (!value)
            return false;
        if (!SetAxis(v, axis, *value))
            return false;
        if (p == end || *p == '|')
            break;
        ++p;
    }
    // p may already have moved when a refusal returns, but out is set only here; the caller drops
    // its p on failure.
    out = v;
    return true;
}

// The label at p, p past it.
template <size_t N>
bool SkipLabel(const char*& p, const char* end, const char (&label)[N])
{
    // N counts the literal's closing zero: "pos:" has N = 5 and four characters to match. The
    // length test comes first so that the loop can't read past the end.
    if (static_cast<size_t>(end - p) < N - 1)
        return false;
    for (size_t i = 0; i + 1 < N; ++i)
        if (p[i] != label[i])
            return false;
    p += N - 1;
    return true;
}

// The text exactly as the writer makes it ("pos:..|scale:..|rot:..") with short numbers, read
// in one pass: the values DecodeWrittenCompactText gives it; false, with nothing changed, for
// any other text.
bool DecodeShortWrittenCompactText(std::string_view text, Vector3& position, Vector3& rotationEuler, Vector3& scale)
{
    const char* p = text.data();
    const char* const end = p + text.size();
    Vector3 parts[3];
    // The || chain runs left to right, each step starting where the last one left p. The order
    // pos, scale, rot is the one AppendCompactText writes; p != end refuses anything after the
    // third vector.
    if (!SkipLabel(p, end, "pos:") || !DecodeShortVector(p, end, parts[0]) || !SkipLabel(p, end, "|scale:")
        || !DecodeShortVector(p, end, parts[1]) || !SkipLabel(p, end, "|rot:") || !DecodeShortVector(p, end, parts[2]) || p != end)
        return false;
    position = parts[0];
    scale = parts[1];
    rotationEuler = parts[2];
    return true;
}

// The compact text as the writer makes it, decoded in one pass as DecodeCompactText decodes
// it; false, with nothing changed, for any other text.
bool DecodeWrittenCompactText(std::string_view text, Vector3& position, Vector3& rotationEuler, Vector3& scale)
{
    // Work is done on copies so that a refusal changes nothing. p starts from the caller's
    // position, which therefore survives a text without "pos", while a missing rotation or scale
    // gives zero or one.
    Vector3 p = position, r = Vector3::Zero(), s = Vector3::One();
    size_t i = 0;
    while (true) {
        size_t colon = i;
        while (colon < text.size() && text[colon] != ':' && text[colon] != '|')
            ++colon;
        if (colon == text.size() || text[colon] != ':')
            return false;
        size_t end = colon + 1;
        while (end < text.size() && text[end] != '|' && text[end] != ':')
            ++end;
        if (end < text.size() && text[end] == ':')
            return false;
        const std::string_view label = text.substr(i, colon - i);
        const std::string_view value = text.substr(colon + 1, end - colon - 1);
        // An unknown label gives a null target and its value is skipped unread. For
        // "pos:1|rot:y!90" the position becomes (1, 1, 1), the rotation (0, 90, 0), and the scale
        // stays one. A repeated label replaces the earlier vector whole.
        Vector3* target = label == "pos" ? &p : label == "rot" ? &r : label == "scale" ? &s : nullptr;
        if (target && !DecodeWrittenVector(value, *target))
            return false;
        if (end == text.size())
            break;
        i = end + 1;
    }
    position = p;
    rotationEuler = r;
    scale = s;
    return true;
}

} // namespace

void VellJSONTemplates::AppendVectorText(Vector3 v, std::string& out)
{
    // The comparison is approximate, so a vector close to zero or one comes back as exactly that
    // after decoding.
    if (ApproximatelyEqual(v, Vector3::Zero())) {
        out.push_back('0');
        return;
    }
    if (ApproximatelyEqual(v, Vector3::One())) {
        out.push_back('1');
        return;
    }
    bool first = true;
    const float components[3] = { v.x, v.y, v.z };
    for (int i = 0; i < 3; ++i) {
        // Only an exact zero is left out, which loses nothing because the decoders start each
        // vector from zero: (0, 90, 0) becomes "y!90". Negative zero also compares equal to 0 and
        // is left out, so its sign is not kept.
        if (components[i] == 0.0f)
            continue;
        if (!first)
            out.push_back('?');
        first = false;
        out.push_back(static_cast<char>('x' + i));
        out.push_back('!');
        AppendNumberText(components[i], out);
    }
}

// The scale comes before the rotation in both the parameters and the text, while the decoders take
// the rotation first. All are Vector3, so swapped arguments still compile. Writing the parts in
// another order would make the short-number decoder refuse the text.
void VellJSONTemplates::AppendCompactText(Vector3 position, Vector3 scale, Vector3 rotationEuler, std::string& out)
{
    out += "pos:";
    AppendVectorText(position, out);
    out += "|scale:";
    AppendVectorText(scale, out);
    out += "|rot:";
    AppendVectorText(rotationEuler, out);
}

Vector3 VellJSONTemplates::DecodeVectorText(std::string_view text)
{
    if (text == "0")
        return Vector3::Zero();
    if (text == "1")
        return Vector3::One();
    Vector3 v {};
    size_t start = 0;
    while (true) {
        const size_t end = Find(text, '?', start);
        const std::string_view piece = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        const size_t bang = Find(piece, '!');
        // An empty text ends up here too: it is neither "0" nor "1" and its single piece has no
        // '!'.
        if (bang == std::string_view::npos)
            lang::Throw<lang::FormatException>(u"A vector piece of the transform text has no '!'.");
        const std::string_view label = piece.substr(0, bang);
        // The number ends at the next '!', as a split of the piece would give it.
        std::string_view number = piece.substr(bang + 1);
        // Without a second '!' Find gives npos, and substr then keeps the whole number.
        number = number.substr(0, Find(number, '!'));
        if (label == "x")
            v.x = ParseFloatText(number);
        else if (label == "y")
            v.y = ParseFloatText(number);
        else if (label == "z")
            v.z = ParseFloatText(number);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return v;
}

void VellJSONTemplates::DecodeCompactText(std::string_view text, Vector3& position, Vector3& rotationEuler, Vector3& scale)
{
    // A refusal by either quick decoder is no error; only the loop below decides whether the text
    // is bad.
    if (DecodeShortWrittenCompactText(text, position, rotationEuler, scale) || DecodeWrittenCompactText(text, position, rotationEuler, scale))
        return;
    // From here on the caller's vectors are written directly, so an exception partway leaves the
    // parts read until then in place.
    rotationEuler = Vector3::Zero();
    scale = Vector3::One();
    size_t start = 0;
    while (true) {
        const size_t end = Find(text, '|', start);
        const std::string_view part = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        const size_t colon = Find(part, ':');
        if (colon == std::string_view::npos)
            lang::Throw<lang::FormatException>(u"A part of the transform text has no ':'.");
        const std::string_view label = part.substr(0, colon);
        std::string_view value = part.substr(colon + 1);
        value = value.substr(0, Find(value, ':'));
        if (label == "pos")
            position = DecodeVectorText(value);
        else if (label == "rot")
            rotationEuler = DecodeVectorText(value);
        else if (label == "scale")
            scale = DecodeVectorText(value);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
}

std::string JSONTransform::SerializeVector3(Vector3 v)
{
    std::string out;
    VellJSONTemplates::AppendVectorText(v, out);
    return out;
}

Vector3 JSONTransform::DeSerializeVector3(std::string_view s) { return VellJSONTemplates::DecodeVectorText(s); }

std::string JSONTransform::Serialize(bool addName) const
{
    if (!addName) {
        std::string out;
        VellJSONTemplates::AppendCompactText(position, scale, rotationEuler, out);
        return out;
    }
    HostSerializer w;
    // A transform without a name is written with an empty one, and so reads back as an empty name,
    // not as none.
    w.Serialize(std::u16string_view(name ? *name : std::u16string()));
    const bool scaleDiffers = !ApproximatelyEqual(scale, Vector3::One());
    const bool rotationDiffers = !ApproximatelyEqual(rotationEuler, Vector3::Zero());
    // Both flags go before the vectors because the reader needs them to know which vectors follow.
    // The flags run scale, rotation, but the vectors run position, rotation, scale; Deserialize
    // repeats this exact order.
    w.Serialize(scaleDiffers);
    w.Serialize(rotationDiffers);
    w.Serialize(position);
    if (rotationDiffers)
        w.Serialize(rotationEuler);
    if (scaleDiffers)
        w.Serialize(scale);
    return VellJSONTemplates::GetString(w.ByteArray());
}

void JSONTransform::Deserialize(std::string_view s, bool withName)
{
    if (!withName) {
        VellJSONTemplates::DecodeCompactText(s, position, rotationEuler, scale);
        return;
    }
    const std::vector<uint8_t> bytes = VellJSONTemplates::GetBytes(s);
    HostSerializer r(bytes);
    std::u16string readName = r.DeserializeString();
    const bool scaleDiffers = r.DeserializeBool();
    const bool rotationDiffers = r.DeserializeBool();
    const Vector3 readPosition = r.DeserializeVector3();
    // A vector that was not written gets the value its flag was tested against, zero for the
    // rotation and one for the scale. The rotation has to be read before the scale.
    const Vector3 readRotation = rotationDiffers ? r.DeserializeVector3() : Vector3::Zero();
    const Vector3 readScale = scaleDiffers ? r.DeserializeVector3() : Vector3::One();
    // Assigned only once the whole form has been read.
    name = std::move(readName);
    position = readPosition;
    rotationEuler = readRotation;
    scale = readScale;
}

std::string VellJSONTemplates::CompressTransformData(Vector3 position, Vector3 scale, Vector3 rotationEuler)
{
    std::string out;
    AppendCompactText(position, scale, rotationEuler, out);
    return out;
}

std::string VellJSONTemplates::CompressTransformData(std::u16string_view name, Vector3 position, Vector3 scale, Vector3 rotationEuler)
{
    JSONTransform t;
    t.name = std::u16string(name);
    t.position = position;
    t.scale = scale;
    t.rotationEuler = rotationEuler;
    return t.Serialize(true);
}

JSONTransform VellJSONTemplates::DecompressTransformData(std::string_view compressedString, bool withName)
{
    // Starts from a zero position, which is what a compact text without "pos" returns; rotation
    // and scale are set by either form.
    JSONTransform t;
    t.Deserialize(compressedString, withName);
    return t;
}

std::string VellJSONTemplates::AddTransformData(const lang::Ref<platform::Transform>& t)
{
    const platform::Transform& transform = lang::deref(t);
    return CompressTransformData(transform.GetName(), transform.position(), transform.localScale(), transform.eulerAngles());
}

std::string VellJSONTemplates::GetString(std::span<const uint8_t> bytes) { return baselib::Cipher::ToBase64(bytes); }

std::vector<uint8_t> VellJSONTemplates::GetBytes(std::string_view str)
{
    auto bytes = baselib::Cipher::FromBase64(str);
    if (!bytes)
        lang::Throw<lang::FormatException>(u"The input is not a valid Base-64 string.");
    // *bytes is not a plain local name, so without std::move the return would copy the vector.
    return std::move(*bytes);
}

} // namespace worldfiles
