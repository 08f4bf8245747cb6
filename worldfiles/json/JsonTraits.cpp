/*
 * Turns JSON values into C++ values, and vectors and meshes back into JSON, one event at a time. A
 * reader holds no state: it gets an untyped pointer to the target, and the event for the value's
 * JSON kind writes through it. The base class refuses each kind of value, null included, so a
 * reader accepts just the kinds whose events it overrides. For an object, BeginObject and Member
 * answer with the next reader and target, and an empty answer skips the member. Meshes go through
 * the converter list in both directions.
 */
#include "worldfiles/json/JsonTraits.h"

#include "lang/Exception.h"
#include "lang/TextCodec.h"
#include "platform/render/Mesh.h"
#include "worldfiles/WorldNumberText.h"
#include "worldfiles/json/FieldTable.h"
#include "worldfiles/json/JsonReadException.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace worldfiles {

const lang::TypeInfo& JsonReadException::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Morvane3D.WorldFiles",
        .name = "JsonReadException", .baseType = &lang::Exception::StaticType() });
    return type;
}

// The first match in list order wins, so a narrow converter must stand before a broad one. When
// reading, a match that cannot read is passed over and a later one may still answer;
// JsonOut::ConverterFor passes false and skips that test.
const JsonConverter* FindConverter(const ConverterList& list, const lang::TypeInfo& type, bool reading)
{
    for (const JsonConverter* c : list)
        if (c && c->CanConvert(type) && (!reading || c->CanRead()))
            return c;
    return nullptr;
}

// The encoded bytes live only for this call, so a writer must copy what it keeps.
void JsonOut::Text(std::u16string_view text) { Text(std::string_view(lang::text::EncodeUtf8(text))); }

// Folds A to Z and compares other bytes as they are, so a non-ASCII letter matches only its own
// exact UTF-8 bytes.
bool detail::NamesEqualIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

// Must not return: the BeginObject and BeginArray defaults have no return statement after it. A
// null sent to BoolReader gives "expected a boolean, found null".
void ValueReader::Mismatch(std::string_view found) const
{
    std::string text = "expected ";
    text += Expected();
    text += ", found ";
    text += found;
    lang::Throw<JsonReadException>(lang::text::WidenAscii(text));
}

void ValueReader::Null(void*, ReadContext&) const { Mismatch("null"); }
void ValueReader::Bool(void*, bool, ReadContext&) const { Mismatch("a boolean"); }
void ValueReader::Integer(void*, int64_t, ReadContext&) const { Mismatch("a number"); }
// Reports a number out of range, not a wrong kind, unless the reader overrides it.
void ValueReader::Unsigned(void*, uint64_t, ReadContext&) const
{
    lang::Throw<lang::OverflowException>(u"Value was either too large or too small.");
}
void ValueReader::Float(void*, float, std::string_view, ReadContext&) const { Mismatch("a number"); }
void ValueReader::Text(void*, std::string_view, ReadContext&) const { Mismatch("a text"); }
ReadTarget ValueReader::BeginObject(void*, ReadFrame&, ReadContext&) const { Mismatch("an object"); }
ReadTarget ValueReader::Member(void*, std::string_view, ReadFrame&, ReadContext&) const { return {}; }
void ValueReader::EndObject(void*, ReadFrame&, ReadContext&) const {}
ReadTarget ValueReader::BeginArray(void*, ReadFrame&, ReadContext&) const { Mismatch("an array"); }
ReadTarget ValueReader::Element(void*, ReadFrame&, ReadContext&) const { return {}; }
void ValueReader::EndArray(void*, ReadFrame&, ReadContext&) const {}

namespace {

// The text of a scalar as the object model converts it: numbers as written, booleans as
// "True" and "False".
class PositionalTextReader final : public ValueReader {
public:
    std::string_view Expected() const override { return "a text or a number"; }
    void Null(void* t, ReadContext&) const override { Set(t, {}, true, false); }
    // The literals last as long as the program, so the view may point at them without a copy.
    void Bool(void* t, bool v, ReadContext&) const override { Set(t, v ? "True" : "False", false, true); }
    void Integer(void* t, int64_t v, ReadContext&) const override
    {
        char buf[24];
        // The buffer dies with this call, so the digits must be copied. The longest value,
        // -9223372036854775808, takes 20 of the 24 characters.
        Set(t, std::string_view(buf, std::to_chars(buf, buf + sizeof buf, v).ptr), false, false);
    }
    void Unsigned(void* t, uint64_t v, ReadContext&) const override
    {
        char buf[24];
        Set(t, std::string_view(buf, std::to_chars(buf, buf + sizeof buf, v).ptr), false, false);
    }
    // Keeps the written digits instead of the float, so 1.50 stays "1.50".
    void Float(void* t, float, std::string_view raw, ReadContext& c) const override { Set(t, raw, false, c.textsStayInPlace); }
    void Text(void* t, std::string_view v, ReadContext& c) const override { Set(t, v, false, c.textsStayInPlace); }

private:
    // Without a copy, the view relies on the source text outliving it. With one, it points into
    // the slot's own string and holds only while the slot stays in place and keptText is
    // unchanged. Null stores an empty text, so isNull alone tells it from "".
    static void Set(void* t, std::string_view text, bool isNull, bool staysInPlace)
    {
        auto& value = *static_cast<PositionalValue*>(t);
        if (staysInPlace) {
            value.text = text;
        } else {
            value.keptText.assign(text);
            value.text = value.keptText;
        }
        value.isNull = isNull;
    }
};

const PositionalTextReader& ThePositionalTextReader()
{
    static const PositionalTextReader r;
    return r;
}

} // namespace

// Gives an object's members slots in order of arrival. For the keys a, b, a the second a finds
// slot 0 again, so its value replaces the first and b stays in slot 1. The frame's count must be 0
// when the object begins.
ReadTarget PositionalMember(std::string_view key, ReadFrame& frame, const ReadContext& ctx)
{
    // The count also includes members that found no slot, so it can pass kPositions; the second
    // bound keeps the search inside the array.
    for (int32_t i = 0; i < frame.positionalCount && i < static_cast<int32_t>(ReadFrame::kPositions); ++i)
        if (frame.positional[static_cast<size_t>(i)].key == key)
            return { &ThePositionalTextReader(), &frame.positional[static_cast<size_t>(i)] };
    const int32_t index = frame.positionalCount++;
    if (index >= static_cast<int32_t>(ReadFrame::kPositions))
        return {};
    PositionalValue& slot = frame.positional[static_cast<size_t>(index)];
    // Later members are compared with this key, so it is copied when the source text may not stay
    // in place.
    if (ctx.textsStayInPlace) {
        slot.key = key;
    } else {
        slot.keptKey.assign(key);
        slot.key = slot.keptKey;
    }
    slot.text = {};
    slot.isNull = false;
    return { &ThePositionalTextReader(), &slot };
}

namespace {

// Whole numbers count as true unless 0. A number with a decimal point, even 1.0, is refused
// because Float is not overridden, and so is the text "1".
class BoolValueReader final : public ValueReader {
public:
    std::string_view Expected() const override { return "a boolean"; }
    void Bool(void* t, bool v, ReadContext&) const override { *static_cast<bool*>(t) = v; }
    void Integer(void* t, int64_t v, ReadContext&) const override { *static_cast<bool*>(t) = v != 0; }
    void Unsigned(void* t, uint64_t v, ReadContext&) const override { *static_cast<bool*>(t) = v != 0; }
    void Text(void* t, std::string_view v, ReadContext&) const override
    {
        if (detail::NamesEqualIgnoringAsciiCase(v, "true"))
            *static_cast<bool*>(t) = true;
        else if (detail::NamesEqualIgnoringAsciiCase(v, "false"))
            *static_cast<bool*>(t) = false;
        else
            lang::Throw<lang::FormatException>(u"String was not recognized as a valid Boolean.");
    }
};

[[noreturn]] void Int32Overflow() { lang::Throw<lang::OverflowException>(u"Value was either too large or too small for an Int32."); }

class Int32ValueReader final : public ValueReader {
public:
    std::string_view Expected() const override { return "an integer"; }
    void Integer(void* t, int64_t v, ReadContext&) const override
    {
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
            Int32Overflow();
        *static_cast<int32_t*>(t) = static_cast<int32_t>(v);
    }
    // Throws without looking at the value, which relies on numbers that fit int64 arriving through
    // Integer.
    void Unsigned(void*, uint64_t, ReadContext&) const override { Int32Overflow(); }
    // Takes 3.0 as 3 and 1e3 as 1000, and refuses 2.5. The float argument is too coarse to judge
    // by: 16777217.0 would arrive as 16777216, while a double holds every int32 exactly.
    void Float(void* t, float, std::string_view raw, ReadContext&) const override
    {
        // Only numbers without a fraction, judged on the text as written.
        double d = 0.0;
        const auto r = std::from_chars(raw.data(), raw.data() + raw.size(), d);
        if (r.ec != std::errc() || d != std::floor(d))
            Mismatch("a number with a fraction");
        // Must come before the cast, which is undefined for a double outside the int32 range.
        // 2147483647.0 passes and 2147483648.0 overflows.
        if (d < -2147483648.0 || d > 2147483647.0)
            Int32Overflow();
        *static_cast<int32_t*>(t) = static_cast<int32_t>(d);
    }
    void Text(void* t, std::string_view v, ReadContext&) const override { *static_cast<int32_t*>(t) = ParseInt32Text(v); }
};

class FloatValueReader final : public ValueReader {
public:
    std::string_view Expected() const override { return "a number"; }
    // Beyond 16777216 not every integer has a float of its own: 16777217 is stored as 16777216.
    void Integer(void* t, int64_t v, ReadContext&) const override { *static_cast<float*>(t) = static_cast<float>(v); }
    void Unsigned(void* t, uint64_t v, ReadContext&) const override { *static_cast<float*>(t) = static_cast<float>(v); }
    void Float(void* t, float v, std::string_view, ReadContext&) const override { *static_cast<float*>(t) = v; }
    void Text(void* t, std::string_view v, ReadContext&) const override { *static_cast<float*>(t) = ParseFloatText(v); }
};

// Numbers and booleans become text too, a number with a fraction exactly as written; null is
// refused.
class TextValueReader final : public ValueReader {
public:
    std::string_view Expected() const override { return "a text"; }
    void Bool(void* t, bool v, ReadContext&) const override { Self(t) = v ? u"True" : u"False"; }
    void Integer(void* t, int64_t v, ReadContext&) const override { Self(t) = lang::text::WidenAscii(std::to_string(v)); }
    void Unsigned(void* t, uint64_t v, ReadContext&) const override { Self(t) = lang::text::WidenAscii(std::to_string(v)); }
    void Float(void* t, float, std::string_view raw, ReadContext&) const override { Self(t) = lang::text::WidenAscii(raw); }
    void Text(void* t, std::string_view v, ReadContext&) const override { lang::text::DecodeUtf8LossyInto(Self(t), v); }

private:
    static std::u16string& Self(void* t) { return *static_cast<std::u16string*>(t); }
};

class TileTypeValueReader final : public ValueReader {
public:
    std::string_view Expected() const override { return "a tile kind"; }
    void Integer(void* t, int64_t v, ReadContext& c) const override
    {
        // The separate int32 applies Int32Reader's range and fraction rules and leaves the target
        // untouched when they refuse. A number that passes is stored whether or not a tile kind
        // has it.
        int32_t n = 0;
        Int32Reader().Integer(&n, v, c);
        *static_cast<TileType*>(t) = static_cast<TileType>(n);
    }
    void Unsigned(void*, uint64_t, ReadContext&) const override { Int32Overflow(); }
    void Float(void* t, float v, std::string_view raw, ReadContext& c) const override
    {
        int32_t n = 0;
        Int32Reader().Float(&n, v, raw, c);
        *static_cast<TileType*>(t) = static_cast<TileType>(n);
    }
    void Text(void* t, std::string_view v, ReadContext&) const override
    {
        // Names are tried first, then the text is read as a number. TILEPARTICLE must stay the
        // highest kind: one added after it would not be found by name.
        for (int32_t i = 0; i <= static_cast<int32_t>(TileType::TILEPARTICLE); ++i)
            if (detail::NamesEqualIgnoringAsciiCase(TileTypeName(static_cast<TileType>(i)), v)) {
                *static_cast<TileType*>(t) = static_cast<TileType>(i);
                return;
            }
        *static_cast<TileType*>(t) = static_cast<TileType>(ParseInt32Text(v));
    }
};

// {"x", "y"[, "z"]}; other members are skipped.
template <class V, int N>
class VectorValueReader final : public ValueReader {
public:
    std::string_view Expected() const override { return N == 3 ? "a Vector3 object" : "a Vector2 object"; }
    // The reader serves as its own member reader on the same target. Nothing is cleared first:
    // after {"x": 1} y still has the value it had before.
    ReadTarget BeginObject(void* t, ReadFrame&, ReadContext&) const override { return { this, t }; }
    ReadTarget Member(void* t, std::string_view key, ReadFrame&, ReadContext&) const override
    {
        V& v = *static_cast<V*>(t);
        if (detail::NamesEqualIgnoringAsciiCase(key, "x"))
            return { &FloatReader(), &v.x };
        if (detail::NamesEqualIgnoringAsciiCase(key, "y"))
            return { &FloatReader(), &v.y };
        // Compiled for three components only, so V needs a z member just then; a Vector2 skips "z"
        // like other unknown members.
        if constexpr (N == 3)
            if (detail::NamesEqualIgnoringAsciiCase(key, "z"))
                return { &FloatReader(), &v.z };
        return {};
    }
};

class MeshValueReader final : public ValueReader {
public:
    std::string_view Expected() const override { return "a mesh object"; }
    void Null(void* t, ReadContext&) const override { static_cast<lang::Ref<platform::Mesh>*>(t)->reset(); }
    ReadTarget BeginObject(void* t, ReadFrame& f, ReadContext& c) const override
    {
        // Looked up only when an object begins, so a null mesh reads without a converter.
        const JsonConverter* converter = c.ConverterFor(platform::Mesh::StaticType());
        if (!converter)
            lang::Throw<lang::NotSupportedException>(u"No converter reads a mesh.");
        // The converter's reader takes over with the same target and frame, and the target it
        // returns decides who receives the members. It must treat t as a Ref to a mesh, as Null
        // does.
        return converter->ObjectReader().BeginObject(t, f, c);
    }
};

} // namespace

// This and the accessors below each return one object, built on first use and kept until the
// program ends, because a ReadTarget holds its address.
const ValueReader& BoolReader()
{
    static const BoolValueReader r;
    return r;
}
const ValueReader& Int32Reader()
{
    static const Int32ValueReader r;
    return r;
}
const ValueReader& FloatReader()
{
    static const FloatValueReader r;
    return r;
}
const ValueReader& TextReader()
{
    static const TextValueReader r;
    return r;
}
const ValueReader& TileTypeReader()
{
    static const TileTypeValueReader r;
    return r;
}
const ValueReader& Vector2Reader()
{
    static const VectorValueReader<platform::Vector2, 2> r;
    return r;
}
const ValueReader& Vector3Reader()
{
    static const VectorValueReader<platform::Vector3, 3> r;
    return r;
}
const ValueReader& MeshReader()
{
    static const MeshValueReader r;
    return r;
}

// Each Key must come directly before its value. The order here fixes the output only, since
// reading finds the members by name.
void WriteVector2(JsonOut& out, platform::Vector2 v)
{
    out.BeginObject();
    out.Key("x");
    out.Float(v.x);
    out.Key("y");
    out.Float(v.y);
    out.EndObject();
}

void WriteVector3(JsonOut& out, platform::Vector3 v)
{
    out.BeginObject();
    out.Key("x");
    out.Float(v.x);
    out.Key("y");
    out.Float(v.y);
    out.Key("z");
    out.Float(v.z);
    out.EndObject();
}

void WriteMesh(JsonOut& out, const lang::Ref<platform::Mesh>& mesh)
{
    if (!mesh) {
        out.Null();
        return;
    }
    const JsonConverter* converter = out.ConverterFor(platform::Mesh::StaticType());
    if (!converter)
        lang::Throw<lang::NotSupportedException>(u"No converter writes a mesh.");
    // Passes the address of the Ref, not of the mesh; WriteJson must cast its untyped pointer to
    // match, and the compiler cannot check that.
    converter->WriteJson(out, &mesh);
}

} // namespace worldfiles
