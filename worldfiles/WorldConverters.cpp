/*
 * Turns placed objects and meshes into JSON objects and back for the world-data serializer. On
 * writing, a converter sends its members to JsonOut one by one, with transforms, tile numbers and
 * mesh lists packed into short texts. On reading, the converter's reader has the values collected
 * in a ReadFrame by position and builds the result in EndObject, when the whole object has been
 * seen. Reader and writer are therefore tied by the order of the members, and a change to one side
 * needs the same change on the other. Converters and readers hold no state of their own, so one
 * shared instance of each is enough.
 */
#include "worldfiles/WorldConverters.h"

#include "lang/Cast.h"
#include "lang/Exception.h"
#include "lang/TextCodec.h"
#include "platform/Log.h"
#include "platform/render/Mesh.h"
#include "worldfiles/Tuple.h"
#include "worldfiles/VectorApproximation.h"
#include "worldfiles/VellEditorFullObjectForPartition.h"
#include "worldfiles/VellJSONTemplates.h"
#include "worldfiles/WorldNumberText.h"
#include "worldfiles/json/JsonOut.h"
#include "worldfiles/json/JsonReadException.h"
#include "worldfiles/json/ValueReader.h"

#include <algorithm>
#include <charconv>

namespace worldfiles {

using platform::Vector2;
using platform::Vector3;

namespace {

// The vector's text, one decimal per component: "(1.5, 0.0, -2.0)".
std::u16string PositionText(Vector3 v) { return tuple_detail::Text(v); }

// An unset layer goes out as JSON null and an empty one as an empty text, so SetLayer can tell the
// two apart when it reads them back.
void WriteLayer(JsonOut& out, const std::optional<std::u16string>& layer)
{
    if (layer)
        out.Text(std::u16string_view(*layer));
    else
        out.Null();
}

// The number is written as a quoted text, so 42 becomes "42"; the readers turn it back with
// ParseInt32Text.
void WriteNumberAsText(JsonOut& out, int32_t n)
{
    std::string text;
    AppendIntegerText(n, text);
    out.Text(std::string_view(text));
}

// Call RequireValues first: the index is not compared with positionalCount here. What is checked
// is that the value is not null, for the slots that have no meaning for null.
const PositionalValue& Required(const ReadFrame& f, size_t i)
{
    const PositionalValue& v = f.positional[i];
    if (v.isNull)
        lang::Throw<lang::ArgumentNullException>(u"Value cannot be null.");
    return v;
}

// Sets a lower bound alone. Values beyond those a reader uses are passed over without an error.
void RequireValues(const ReadFrame& f, int32_t count, std::u16string_view what)
{
    if (f.positionalCount < count)
        lang::Throw<JsonReadException>(std::u16string(what) + u" has fewer than " + lang::text::WidenAscii(std::to_string(count)) + u" values.");
}

// The layer of a placed object: none for null, else its text, decoded into the string the
// object holds.
void SetLayer(std::optional<std::u16string>& layer, const PositionalValue& v)
{
    if (v.isNull) {
        layer.reset();
        return;
    }
    // A string that is already there is kept and decoded into; a new one is made just when the
    // object had no layer.
    if (!layer)
        layer.emplace();
    lang::text::DecodeUtf8LossyInto(*layer, v.text);
}

// Gives TransformJSONCOnverter something to return from ObjectReader, which must yield a reference
// even though CanConvert accepts no type. The rest of its behaviour is what ValueReader provides.
class NoReader final : public ValueReader {
public:
    std::string_view Expected() const override { return "nothing"; }
};

// Positional readers of the two placed-object forms.
class PlacedObjectReader final : public ValueReader {
public:
    std::string_view Expected() const override { return "a placed map object"; }
    // Returns this same reader with the target unchanged, so that the object's members arrive at
    // Member below and the target reaches EndObject.
    ReadTarget BeginObject(void* t, ReadFrame&, ReadContext&) const override { return { this, t }; }
    // The value is filed in the frame by its position; the target object stays untouched until
    // EndObject.
    ReadTarget Member(void*, std::string_view key, ReadFrame& f, ReadContext& c) const override { return PositionalMember(key, f, c); }
    bool ReadsByPosition() const override { return true; }
    void EndObject(void* t, ReadFrame& f, ReadContext&) const override
    {
        // Everything that can fail comes before the first write to the target: a missing value, a
        // null, a bad number or a bad transform text throws and leaves the object's fields as they
        // were.
        RequireValues(f, 3, u"A placed map object");
        const int32_t number = ParseInt32Text(Required(f, 1).text);
        Vector3 position {}, rotation {}, scale {};
        // Mind the argument order: decoding gives position, rotation, scale, while
        // AppendCompactText takes position, scale, rotation. All three have the same type, so the
        // compiler would accept a swap.
        VellJSONTemplates::DecodeCompactText(Required(f, 2).text, position, rotation, scale);
        auto& o = *static_cast<VellEditorObject*>(t);
        SetLayer(o.layerName, f.positional[0]);
        o.tileNumber = number;
        o.position = position;
        o.rotationEuler = rotation;
        o.scale = scale;
    }
};

// Takes the same three leading values as PlacedObjectReader and an optional fourth for the tile
// kind, again parsing all of them before it changes the target.
class PartitionObjectReader final : public ValueReader {
public:
    std::string_view Expected() const override { return "a chunk-grid object"; }
    ReadTarget BeginObject(void* t, ReadFrame&, ReadContext&) const override { return { this, t }; }
    ReadTarget Member(void*, std::string_view key, ReadFrame& f, ReadContext& c) const override { return PositionalMember(key, f, c); }
    bool ReadsByPosition() const override { return true; }
    void EndObject(void* t, ReadFrame& f, ReadContext&) const override
    {
        RequireValues(f, 3, u"A chunk-grid object");
        const int32_t number = ParseInt32Text(Required(f, 1).text);
        Vector3 position {}, rotation {}, scale {};
        VellJSONTemplates::DecodeCompactText(Required(f, 2).text, position, rotation, scale);
        // The writer leaves the kind out when it is TILE, so three values mean TILE. The default
        // is assigned like a value that was read, so a target that held another kind does not keep
        // it.
        TileType kind = TileType::TILE;
        if (f.positionalCount >= 4)
            kind = static_cast<TileType>(ParseInt32Text(Required(f, 3).text));
        auto& o = *static_cast<VellEditorFullObjectForPartition*>(t);
        SetLayer(o.layerName, f.positional[0]);
        o.tileNumber = number;
        o.position = position;
        o.rotationEuler = rotation;
        o.scale = scale;
        o.tileType = kind;
    }
};

// Builds a new mesh and puts it into the caller's reference as the last step. Text that does not
// parse throws, while lists that parse but do not fit together are logged and left out.
class MeshObjectReader final : public ValueReader {
public:
    std::string_view Expected() const override { return "a mesh object"; }
    ReadTarget BeginObject(void* t, ReadFrame&, ReadContext&) const override { return { this, t }; }
    ReadTarget Member(void*, std::string_view key, ReadFrame& f, ReadContext& c) const override { return PositionalMember(key, f, c); }
    bool ReadsByPosition() const override { return true; }
    void EndObject(void* t, ReadFrame& f, ReadContext&) const override
    {
        // One value is enough for an empty mesh. The other three are asked for below, once the
        // first turns out to hold text.
        RequireValues(f, 1, u"A mesh");
        auto mesh = lang::MakeRef<platform::Mesh>();
        if (!f.positional[0].isNull && !f.positional[0].text.empty()) {
            RequireValues(f, 4, u"A mesh");
            // All four texts are parsed before the mesh is filled, so an exception in the last one
            // still leaves the caller's reference pointing at what it held before.
            const auto vertices = MeshConverter::StringToVector3(Required(f, 0).text);
            const auto triangles = MeshConverter::StringToInt(Required(f, 1).text);
            const auto normals = MeshConverter::StringToVector3(Required(f, 2).text);
            const auto uvs = MeshConverter::StringToVector2(Required(f, 3).text);
            // Vertices go in first because the other lists depend on them: triangles refer to them
            // by index, normals and texture coordinates must match their count.
            mesh->SetVertices(vertices);
            // Signed and 64 bits wide, so that a negative index compares as negative instead of
            // turning into a huge unsigned number.
            const auto count = static_cast<int64_t>(vertices.size());
            // With 3 vertices, the indices 0, 1, 2 pass; 0, 1, 3 fail because 3 is not below the
            // count; 0, 1 fail because 2 % 3 is not 0. An empty list passes.
            bool trianglesOk = triangles.size() % 3 == 0;
            if (!trianglesOk)
                platform::Debug::LogError(u"Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.");
            else
                for (int32_t index : triangles)
                    if (index < 0 || index >= count) {
                        trianglesOk = false;
                        platform::Debug::LogError(u"Failed setting triangles. Some indices are referencing out of bounds vertices. IndexCount: "
                                                  + lang::text::WidenAscii(std::to_string(triangles.size())) + u", VertexCount: "
                                                  + lang::text::WidenAscii(std::to_string(count)));
                        // Stops at the first bad index, which keeps the log to one line even for a
                        // list full of them.
                        break;
                    }
            if (trianglesOk)
                mesh->SetTriangles(triangles);
            // An empty list is accepted whatever the vertex count, as a mesh may come without
            // normals; the same holds for the texture coordinates below.
            if (normals.empty() || static_cast<int64_t>(normals.size()) == count)
                mesh->SetNormals(normals);
            else
                platform::Debug::LogError(u"Mesh.normals is out of bounds. The supplied array needs to be the same size as the Mesh.vertices array.");
            if (uvs.empty() || static_cast<int64_t>(uvs.size()) == count)
                mesh->SetUVs(uvs);
            else
                platform::Debug::LogError(u"Mesh.uv is out of bounds. The supplied array needs to be the same size as the Mesh.vertices array.");
        }
        *static_cast<lang::Ref<platform::Mesh>*>(t) = std::move(mesh);
    }
};

// Hands f each piece between separators as a view into the text, without copying. A separator at
// the end or two in a row give an empty piece: "1o2o" yields "1", "2" and "", and the number
// parsers refuse the last one.
template <class F>
void ForEachItem(std::string_view text, char separator, F&& f)
{
    // Without this test an empty text would count as one empty piece and fail to parse, and an
    // empty list would not read back.
    if (text.empty())
        return;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        f(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return;
        start = end + 1;
    }
}

// The number of items of a list text, so that the list is made at its size once.
size_t ItemCount(std::string_view text) { return text.empty() ? 0 : static_cast<size_t>(std::count(text.begin(), text.end(), 'o')) + 1; }

// The first n components of an item split at 'u'.
template <size_t N>
std::array<float, N> Components(std::string_view item)
{
    std::array<float, N> out {};
    // Counts pieces past N but does not parse them. For N = 3, "1u2u3u4" gives 1, 2 and 3, while
    // "1u2" ends with found = 2 and throws.
    size_t found = 0;
    ForEachItem(item, 'u', [&](std::string_view piece) {
        if (found < N)
            out[found] = ParseFloatText(piece);
        ++found;
    });
    if (found < N)
        lang::Throw<lang::FormatException>(u"A mesh list item has too few components.");
    return out;
}

} // namespace

// ---- TransformJSONCOnverter ---------------------------------------------------------------

const TransformJSONCOnverter& TransformJSONCOnverter::Instance()
{
    // Made on the first call and kept until the program ends, so the pointers in
    // WorldConverterList stay valid. The other Instance methods work the same way.
    static const TransformJSONCOnverter c;
    return c;
}

void TransformJSONCOnverter::WriteJson(JsonOut&, const void*) const
{
    lang::Throw<lang::NotSupportedException>(u"TransformJSONCOnverter converts no type.");
}

const ValueReader& TransformJSONCOnverter::ObjectReader() const
{
    static const NoReader r;
    return r;
}

// ---- VellEditorObjectJSONConverter --------------------------------------------------------

const VellEditorObjectJSONConverter& VellEditorObjectJSONConverter::Instance()
{
    static const VellEditorObjectJSONConverter c;
    return c;
}

// Type descriptors are compared by address, so a type derived from VellEditorObject has its own
// descriptor and is not taken here.
bool VellEditorObjectJSONConverter::CanConvert(const lang::TypeInfo& type) const { return &type == &VellEditorObject::StaticType(); }

void VellEditorObjectJSONConverter::WriteJson(JsonOut& out, const void* value) const
{
    const auto& o = *static_cast<const VellEditorObject*>(value);
    std::string text;
    VellJSONTemplates::AppendCompactText(o.position, o.scale, o.rotationEuler, text);
    // Decoding the text at once shows what a later read will get. A difference is logged but does
    // not stop the write; the text goes out as it is.
    Vector3 position {}, rotation {}, scale {};
    VellJSONTemplates::DecodeCompactText(text, position, rotation, scale);
    if (!ApproximatelyEqual(position, o.position))
        platform::Debug::LogWarning(u"pos diff olf=" + PositionText(o.position) + u" new=" + PositionText(position) + u" compressedTransform="
                                    + lang::text::WidenAscii(text));
    if (!ApproximatelyEqual(rotation, o.rotationEuler))
        platform::Debug::LogWarning(u"rotationEuler pos diff !");
    if (!ApproximatelyEqual(scale, o.scale))
        platform::Debug::LogWarning(u"scale diff !");
    out.BeginObject();
    // The layer member is written even when it is null. The reader goes by position, and leaving
    // the member out would move the tile number into slot 0.
    out.Key("l");
    WriteLayer(out, o.layerName);
    out.Key("n");
    WriteNumberAsText(out, o.tileNumber);
    out.Key("t");
    out.Text(std::string_view(text));
    out.EndObject();
}

const ValueReader& VellEditorObjectJSONConverter::ObjectReader() const
{
    static const PlacedObjectReader r;
    return r;
}

// ---- VellEditorFullObjectForPartitionJSONCOnverter ----------------------------------------

const VellEditorFullObjectForPartitionJSONCOnverter& VellEditorFullObjectForPartitionJSONCOnverter::Instance()
{
    static const VellEditorFullObjectForPartitionJSONCOnverter c;
    return c;
}

bool VellEditorFullObjectForPartitionJSONCOnverter::CanConvert(const lang::TypeInfo& type) const
{
    return &type == &VellEditorFullObjectForPartition::StaticType();
}

// Unlike the placed-object form, this one does not decode its transform text again, so precision
// lost in the text leaves no warning in the log.
void VellEditorFullObjectForPartitionJSONCOnverter::WriteJson(JsonOut& out, const void* value) const
{
    const auto& o = *static_cast<const VellEditorFullObjectForPartition*>(value);
    std::string text;
    VellJSONTemplates::AppendCompactText(o.position, o.scale, o.rotationEuler, text);
    out.BeginObject();
    out.Key("layer");
    WriteLayer(out, o.layerName);
    out.Key("num");
    WriteNumberAsText(out, o.tileNumber);
    out.Key("trans");
    out.Text(std::string_view(text));
    // The optional member has to stay last, because the reader takes slot 3 as the kind. It is a
    // plain JSON number, unlike the quoted tile number above.
    if (o.tileType != TileType::TILE) {
        out.Key("t");
        out.Integer(static_cast<int32_t>(o.tileType));
    }
    out.EndObject();
}

const ValueReader& VellEditorFullObjectForPartitionJSONCOnverter::ObjectReader() const
{
    static const PartitionObjectReader r;
    return r;
}

// ---- MeshConverter -------------------------------------------------------------------------

const MeshConverter& MeshConverter::Instance()
{
    static const MeshConverter c;
    return c;
}

bool MeshConverter::CanConvert(const lang::TypeInfo& type) const { return &type == &platform::Mesh::StaticType(); }

// A mesh without any data writes four empty texts; the reader sees the empty first one and ends
// with an empty mesh, so that case survives the round trip.
void MeshConverter::WriteJson(JsonOut& out, const void* value) const
{
    const platform::Mesh& mesh = lang::deref(*static_cast<const lang::Ref<platform::Mesh>*>(value));
    out.BeginObject();
    // The four lists must keep this order, since MeshObjectReader takes them from slots 0 to 3 and
    // does not look at the names.
    out.Key("vertices");
    out.Text(std::string_view(Vector3ToString(mesh.vertices())));
    out.Key("triangles");
    out.Text(std::string_view(IntToString(mesh.GetTriangles())));
    out.Key("normals");
    out.Text(std::string_view(Vector3ToString(mesh.normals())));
    out.Key("uvs");
    out.Text(std::string_view(Vector2ToString(mesh.uv())));
    out.EndObject();
}

const ValueReader& MeshConverter::ObjectReader() const
{
    static const MeshObjectReader r;
    return r;
}

namespace {

// The mesh list text: items joined by 'o'.
template <class T, class AppendItem>
std::string JoinMeshItems(const std::vector<T>& list, AppendItem appendItem)
{
    std::string out;
    // Estimates eight characters per component, so a Vector3 of three floats reserves 24. A guess
    // that is too low costs a reallocation and nothing else.
    out.reserve(list.size() * 8 * sizeof(T) / sizeof(float));
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0)
            out.push_back('o');
        appendItem(list[i], out);
    }
    return out;
}

} // namespace

// The points (1, 0.5, -2) and (0, 0, 3) become "1u0.5u-2o0u0u3". Neither letter occurs in a number
// text the parsers accept, not even in "NaN" or "Infinity", so no escaping is needed. Digits
// beyond the seventh significant one are lost.
std::string MeshConverter::Vector3ToString(const std::vector<Vector3>& list)
{
    return JoinMeshItems(list, [](const Vector3& v, std::string& out) {
        AppendNumberText(v.x, out);
        out.push_back('u');
        AppendNumberText(v.y, out);
        out.push_back('u');
        AppendNumberText(v.z, out);
    });
}

// Splits at 'o' first and each item at 'u' next. "1u0.5u-2o0u0u3" holds one 'o', so room for 2
// points is reserved before parsing.
std::vector<Vector3> MeshConverter::StringToVector3(std::string_view text)
{
    std::vector<Vector3> out;
    out.reserve(ItemCount(text));
    ForEachItem(text, 'o', [&](std::string_view item) {
        const auto c = Components<3>(item);
        out.push_back({ c[0], c[1], c[2] });
    });
    return out;
}

// Integers need no inner separator: 0, 1, 2 become "0o1o2".
std::string MeshConverter::IntToString(const std::vector<int32_t>& list)
{
    return JoinMeshItems(list, [](int32_t v, std::string& out) { AppendIntegerText(v, out); });
}

// An integer beyond 32 bits raises OverflowException here, not the FormatException of a malformed
// one.
std::vector<int32_t> MeshConverter::StringToInt(std::string_view text)
{
    std::vector<int32_t> out;
    out.reserve(ItemCount(text));
    ForEachItem(text, 'o', [&](std::string_view item) { out.push_back(ParseInt32Text(item)); });
    return out;
}

std::string MeshConverter::Vector2ToString(const std::vector<Vector2>& list)
{
    return JoinMeshItems(list, [](const Vector2& v, std::string& out) {
        AppendNumberText(v.x, out);
        out.push_back('u');
        AppendNumberText(v.y, out);
    });
}

// Takes the first two components of each item; a third one would be passed over, not refused.
std::vector<Vector2> MeshConverter::StringToVector2(std::string_view text)
{
    std::vector<Vector2> out;
    out.reserve(ItemCount(text));
    ForEachItem(text, 'o', [&](std::string_view item) {
        const auto c = Components<2>(item);
        out.push_back({ c[0], c[1] });
    });
    return out;
}

// The list points at the shared instances and does not own them, so its user must not delete them.
ConverterList WorldConverterList()
{
    return { &TransformJSONCOnverter::Instance(), &VellEditorObjectJSONConverter::Instance(),
             &VellEditorFullObjectForPartitionJSONCOnverter::Instance(), &MeshConverter::Instance() };
}

} // namespace worldfiles
