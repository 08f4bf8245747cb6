// The world-data serializer: records written and read by python's json, python-written
// variants, the converters' forms, meshes, the object model and the malformed inputs.
#include "worldfiles/PartitionFileChunk.h"
#include "worldfiles/VellEditorLayer.h"
#include "worldfiles/VellEditorMapName.h"
#include "worldfiles/VellEditorMapSettings.h"
#include "worldfiles/VellEditorObjectGroup.h"
#include "worldfiles/VellEditorSettings.h"
#include "worldfiles/files/VellFileUtilities.h"
#include "worldfiles/WorldConverters.h"

#include "lang/Primitives.h"
#include "lang/TextCodec.h"
#include "platform/Log.h"
#include "platform/render/Mesh.h"
#include "tests/baselib/PythonTool.h"
#include "tests/worldfiles/ThrownMessage.h"
#include "tests/worldfiles/TwoRouteReads.h"

#include <gtest/gtest.h>

using namespace worldfiles;
using platform::Vector3;

namespace {

using V = VellFileUtilities;

using worldfiles_tests::Message;
using worldfiles_tests::ReadByNode;
using worldfiles_tests::ReadByText;

TEST(Serializer, MapNameListsCarryNullsAndTheirKind)
{
    std::vector<VellEditorMapInteriorName> list(2);
    list[0].name = u"town";
    list[0].path = u"Export/";
    list[1].name = u"caf\u00e9 \"q\"";
    const std::string json = V::SerializeObject(list);
    // The form is exact: letters outside ASCII go out as raw UTF-8, quotes are escaped, and a null
    // path is written as null rather than left out. The kind follows as a third member although
    // nothing set it: it comes from the element type.
    EXPECT_EQ(json, "[{\"name\":\"town\",\"path\":\"Export/\",\"IsInteriorMap\":true},"
                    "{\"name\":\"caf\xC3\xA9 \\\"q\\\"\",\"path\":null,\"IsInteriorMap\":true}]");
    const auto out = baselib_tests::RunPython(R"(
import json, sys
d = json.load(sys.stdin)
print(len(d), d[1]['name'], d[1]['path'] is None, list(d[0].keys()))
)", json);
    // A skip ends the test, so the read-back below needs python too. The exact text has been
    // compared by then.
    if (!out)
        GTEST_SKIP() << "python3 not available";
    EXPECT_EQ(*out, "2 caf\xC3\xA9 \"q\" True ['name', 'path', 'IsInteriorMap']\n");

    // "IsInteriorMap" has no effect on reading: the kind is the list's.
    const auto back = V::DeserializeObject<std::vector<VellEditorMapExteriorName>>(json);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 2u);
    // The text says true for both elements, yet the exterior type answers false.
    EXPECT_FALSE((*back)[0].IsInteriorMap());
    EXPECT_TRUE((*back)[0].AsExterior());
    EXPECT_EQ((*back)[0].path, u"Export/");
    EXPECT_EQ((*back)[1].path, std::nullopt);
    // Writing the list again gives the flag of its new type, false, so the value that was read is
    // not carried along.
    EXPECT_EQ(V::SerializeObject(std::vector<VellEditorMapExteriorName>(*back)).find("\"IsInteriorMap\":false") != std::string::npos, true);
}

TEST(Serializer, PythonWrittenVariantsRead)
{
    // The text differs from the writer's own on purpose: indented, escaped to ASCII, members in
    // another order, numbers given as texts, a nested member no field matches, and one name in
    // capitals. Each has to be read or skipped without upsetting its neighbours.
    const auto text = baselib_tests::RunPython(R"(
import json
groups = [{'countInWholeScene': 3, 'staticInfo': '7', 'extra': {'deep': [1, {'x': None}]},
           'categoryName': 'Caf\u00e9\nline', 'tileType': 5, 'objects': [{'l': 'L1', 'n': '12', 't': 'pos:x!1.5|scale:1|rot:y!90'}],
           'PATH': 'Export/Tiles/a'}]
print(json.dumps(groups, indent=4, ensure_ascii=True), end='')
)");
    if (!text)
        GTEST_SKIP() << "python3 not available";
    const auto groups = V::DeserializeObject<std::vector<VellEditorObjectGroup>>(*text);
    ASSERT_TRUE(groups);
    ASSERT_EQ(groups->size(), 1u);
    const VellEditorObjectGroup& g = (*groups)[0];
    EXPECT_EQ(g.path, u"Export/Tiles/a"); // names match ignoring case when no exact one exists
    EXPECT_EQ(g.categoryName, u"Caf\u00e9\nline");
    EXPECT_EQ(g.tileType, TileType::TILEHOUSE);
    EXPECT_EQ(g.countInWholeScene, 3);
    // The 7 in the text has no effect: this field is not taken from the file.
    // MainFileLayoutAsPythonSeesIt shows that it is not written either.
    EXPECT_EQ(g.staticInfo, u"1");
    ASSERT_EQ(g.objects.size(), 1u);
    EXPECT_EQ(g.objects[0].layerName, u"L1");
    EXPECT_EQ(g.objects[0].tileNumber, 12);
    // A transform text names just the components it gives. "x!1.5" sets x and leaves y and z at 0.
    EXPECT_EQ(g.objects[0].position, (Vector3 { 1.5f, 0, 0 }));
    EXPECT_EQ(g.objects[0].rotationEuler, (Vector3 { 0, 90, 0 }));
    // A bare number stands for all three components, so "scale:1" is (1, 1, 1).
    EXPECT_EQ(g.objects[0].scale, Vector3::One());
}

TEST(Serializer, MainFileLayoutAsPythonSeesIt)
{
    VellEditorObjectGroup g;
    g.path = u"Export/Tiles/wall";
    g.categoryName = u"WALL";
    g.countInWholeScene = 2;
    // Set to a value of its own so that the key list below can show the member is not written.
    g.staticInfo = u"9";
    VellEditorObject o;
    o.position = { 1.5f, 0, -2 };
    o.scale = { 2, 2, 2 };
    o.rotationEuler = { 0, 90, 0 };
    o.tileNumber = 42;
    o.layerName = u"Ground";
    g.objects.push_back(o);
    const std::string json = V::SerializeObject(std::vector<VellEditorObjectGroup> { g });
    const auto out = baselib_tests::RunPython(R"(
import json, sys
d = json.load(sys.stdin)
print(list(d[0].keys()), list(d[0]['objects'][0].items()), d[0]['tileType'])
)", json);
    if (!out)
        GTEST_SKIP() << "python3 not available";
    // In the transform text "|" parts position, scale and rotation, "?" parts components and "!"
    // parts a component's name from its value. Zero components are dropped: (1.5, 0, -2) becomes
    // "x!1.5?z!-2". A scale of 2 on each axis is still spelled out per axis. The object's number
    // is a text, while the tile kind is a plain number.
    EXPECT_EQ(*out, "['path', 'objects', 'tileType', 'categoryName', 'countInWholeScene'] "
                    "[('l', 'Ground'), ('n', '42'), ('t', 'pos:x!1.5?z!-2|scale:x!2?y!2?z!2|rot:y!90')] 0\n");
}

TEST(Serializer, PartitionLayoutAndTheKindMember)
{
    PartitionFileChunk chunk;
    chunk.x = 3;
    chunk.z = 7;
    chunk.downLeft = { 12, 0, 28 };
    chunk.upRight = { 16, 0, 32.5f };
    VellEditorFullObjectForPartition house;
    house.tileNumber = 9;
    house.layerName = u"L";
    house.tileType = TileType::TILEHOUSE;
    house.scale = Vector3::One();
    // The path belongs to the group around the object. This value is set to prove that the
    // object's own copy stays out of the text.
    house.path = u"never written";
    VellEditorFullObjectForPartition plain;
    // The other fields keep their defaults, which gives the second expected line its empty layer
    // and its "scale:0".
    plain.tileNumber = 10;
    chunk.containsForOtherTilesByType.push_back({ u"Export/house", { house } });
    chunk.containsForSimpleTilesByType.push_back({ u"Export/plain", { plain } });
    const std::string json = V::SerializeObject(std::vector<PartitionFileChunk> { chunk });
    const auto out = baselib_tests::RunPython(R"(
import json, sys
d = json.load(sys.stdin)[0]
print(list(d.keys()))
print(list(d['containsForOtherTilesByType'][0]['objects'][0].items()))
print(list(d['containsForSimpleTilesByType'][0]['objects'][0].items()))
print(d['upRight'])
)", json);
    if (!out)
        GTEST_SKIP() << "python3 not available";
    // The kind member "t" is present for the house, as 5, and absent for the plain tile. The names
    // differ from those of the main file, with "layer", "num" and "trans" in place of "l", "n" and
    // "t".
    EXPECT_EQ(*out, "['containsForSimpleTilesByType', 'containsForOtherTilesByType', 'x', 'z', 'downLeft', 'upRight']\n"
                    "[('layer', 'L'), ('num', '9'), ('trans', 'pos:0|scale:1|rot:0'), ('t', 5)]\n"
                    "[('layer', ''), ('num', '10'), ('trans', 'pos:0|scale:0|rot:0')]\n"
                    "{'x': 16.0, 'y': 0.0, 'z': 32.5}\n");

    const auto back = V::DeserializeObject<std::vector<PartitionFileChunk>>(json);
    ASSERT_TRUE(back && back->size() == 1);
    const auto& b = (*back)[0];
    EXPECT_EQ(b.x, 3);
    EXPECT_EQ(b.upRight, (Vector3 { 16, 0, 32.5f }));
    const auto& h = b.containsForOtherTilesByType.at(0).objects.at(0);
    EXPECT_EQ(h.tileType, TileType::TILEHOUSE);
    EXPECT_EQ(h.tileNumber, 9);
    // Nothing in the text carries the object's path, so it comes back null. Code that needs it has
    // to take it from the group.
    EXPECT_EQ(h.path, std::nullopt);
    // A missing "t" reads as TILE, which is what lets the writer leave it out for plain tiles.
    EXPECT_EQ(b.containsForSimpleTilesByType.at(0).objects.at(0).tileType, TileType::TILE);
}

TEST(Serializer, ConverterObjectsReadByPosition)
{
    // "t" first: the first value is the layer name, whatever its member is called.
    const auto g = V::DeserializeObject<VellEditorObjectGroup>(R"({"objects":[{"t":"Ground","l":"7","n":"pos:x!1|scale:1|rot:0"}]})");
    ASSERT_TRUE(g);
    // Read by name, the layer would have been "7" and the transform "Ground". The order of the
    // members in the text is therefore part of the format.
    EXPECT_EQ(g->objects.at(0).layerName, u"Ground");
    EXPECT_EQ(g->objects.at(0).tileNumber, 7);
    EXPECT_EQ(g->objects.at(0).position.x, 1.0f);
    // A repeated member keeps its first place and takes the last value, as the object model does.
    const auto d = V::DeserializeObject<VellEditorObjectGroup>(R"({"objects":[{"l":"a","n":"1","l":"b","t":"rot:0","x":"ignored"}]})");
    ASSERT_TRUE(d);
    // The repeated "l" stays in first place with the value "b", so the values in order are "b",
    // "1", "rot:0" and "ignored". The first three are used and the fourth is passed over.
    EXPECT_EQ(d->objects.at(0).layerName, u"b");
    EXPECT_EQ(d->objects.at(0).tileNumber, 1);
    // Numbers and null are taken as texts; null for the layer gives none.
    const auto n = V::DeserializeObject<VellEditorObjectGroup>(R"({"objects":[{"l":null,"n":5,"t":"pos:0"}]})");
    ASSERT_TRUE(n);
    // Null is a legitimate layer and is kept apart from the empty text that a fresh object writes.
    EXPECT_EQ(n->objects.at(0).layerName, std::nullopt);
    EXPECT_EQ(n->objects.at(0).tileNumber, 5);
}

TEST(Serializer, PlacedObjectWriterWarnsWhenTheTextLosesPrecision)
{
    platform::LogCapture log;
    VellEditorObject far;
    // Written as 1234.568, this reads back about 0.0002 away from the stored float, enough for a
    // warning.
    far.position = { 1234.5678f, 0, 0 };
    far.scale = Vector3::One();
    VellEditorObject near;
    // Here the text loses 0.000009 in the position and 0.000001 in the scale. Both are small
    // enough to pass without a warning.
    near.position = { 0.000009f, 0, 0 };
    near.scale = { 1, 1, 1.000001f };
    const std::string json = V::SerializeObject(std::vector<VellEditorObject> { far, near });
    EXPECT_EQ(json, R"([{"l":"","n":"0","t":"pos:x!1234.568|scale:1|rot:0"},{"l":"","n":"0","t":"pos:0|scale:1|rot:0"}])");
    // Exactly one warning, for the first object. Both vectors print alike because the message
    // rounds to one decimal; the compressed text at its end shows what was really written.
    EXPECT_EQ(log.Texts(platform::LogType::Warning),
              (std::vector<std::string> { "pos diff olf=(1234.6, 0.0, 0.0) new=(1234.6, 0.0, 0.0) compressedTransform=pos:x!1234.568|scale:1|rot:0" }));
}

struct Malformed {
    const char* json;
    const char* message; // a part of the error text
};

TEST(Serializer, MalformedInputsFailWithTheirReason)
{
    // The limits are tried one step over: 2147483648 is the first value past Int32, and 4294967296
    // would turn into 0 if it were cut to 32 bits. A fault inside a placed object is reported at
    // the object, $[0].objects[0], since its converter takes the values by position. The last
    // cases are a wrong outer container, a byte pair that is not UTF-8, and content after the end
    // of the document.
    const Malformed cases[] = {
        { R"([{"path":"a",)", "parse error" },
        { R"([{"countInWholeScene":"abc"}])", "$[0].countInWholeScene: Input string was not in a correct format." },
        { R"([{"countInWholeScene":2147483648}])", "$[0].countInWholeScene: Value was either too large or too small for an Int32." },
        { R"([{"countInWholeScene":1.5}])", "expected an integer, found a number with a fraction" },
        { R"([{"tileType":4294967296}])", "$[0].tileType: Value was either too large or too small for an Int32." },
        { R"([{"tileType":null}])", "$[0].tileType: expected a tile kind, found null" },
        { R"([{"objects":[{"l":"a","n":"99999999999","t":"pos:0"}]}])", "$[0].objects[0]: Value was either too large" },
        { R"([{"objects":[{"l":"a","n":"1"}]}])", "has fewer than 3 values" },
        { R"([{"objects":[{"l":"a","n":"1","t":"pos"}]}])", "has no ':'" },
        { R"([{"objects":[{"l":"a","n":"1","t":"pos:x!1e"}]}])", "Input string was not in a correct format." },
        { R"([{"objects":[{"l":"a","n":"1","t":{"x":1}}]}])", "expected a text or a number, found an object" },
        { R"([{"objects":{"l":"a"}}])", "expected an array, found an object" },
        { R"({"path":"a"})", "expected an array, found an object" },
        { "[{\"path\":\"\xC3\x28\"}]", "parse error" },
        { R"([{"path":"a"}] [])", "parse error" },
    };
    for (const auto& c : cases) {
        // Message hands back the text of the thrown error, or "(no failure)" when nothing was
        // thrown, so an input that is wrongly accepted fails the search below.
        const std::string m = Message([&] { V::DeserializeObject<std::vector<VellEditorObjectGroup>>(c.json, u"town_main.json.txt"); });
        EXPECT_NE(m.find(c.message), std::string::npos) << c.json << " gave " << m;
        // Searching backwards from position 0 can match nowhere but at the start, so the file name
        // must lead the message.
        EXPECT_EQ(m.rfind("town_main.json.txt: ", 0), 0u) << m;
    }
}

TEST(Serializer, ObjectModelNestingIgnoresBracketsInTextsAndMovesMembersOut)
{
    // Brackets inside texts, after an escaped quote too, are no nesting.
    const std::string brackets(300, '[');
    // Each text holds 300 brackets, well over the limit of 128 levels. The second begins with an
    // escaped quote: a scan that took it for the end of the text would count the brackets behind
    // it and refuse the document.
    const std::string text = "{\"a\": \"" + brackets + "\", \"b\": \"\\\"" + brackets + "\", \"c\": [1, {\"d\": 2}]}";
    JsonNode node = JsonNode::Parse(text);
    EXPECT_EQ(node.Member("a")->AsText()->size(), 300u);
    // Members and elements leave in order, the node empty behind them.
    auto members = node.TakeMembers();
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(members[0].first + members[1].first + members[2].first, "abc");
    // Taking the members empties the node but does not change its kind. It remains an object, just
    // as the array emptied below still writes "[]".
    EXPECT_EQ(node.Count(), 0u);
    EXPECT_TRUE(node.IsObject());
    auto elements = members[2].second.TakeElements();
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[1].Dump(false), "{\"d\":2}");
    EXPECT_EQ(members[2].second.Dump(false), "[]");
    // Asking a node of another kind for members or elements gives an empty list and does not
    // throw, so callers who care must check the kind themselves.
    EXPECT_TRUE(JsonNode::Integer(3).TakeMembers().empty());
    EXPECT_TRUE(JsonNode::Object().TakeElements().empty());
}

TEST(Serializer, NestingBeyondTheLimitIsRefusedByBothReaders)
{
    // The deep part sits under a member that the record does not know. Skipping a value has to
    // respect the limit as well.
    std::string deep = R"({"path":"a","extra":)";
    for (int i = 0; i < 200; ++i)
        deep += "[";
    for (int i = 0; i < 200; ++i)
        deep += "]";
    deep += "}";
    EXPECT_NE(Message([&] { V::DeserializeObject<VellEditorObjectGroup>(deep); }).find("nests deeper than 128"), std::string::npos);
    EXPECT_NE(Message([&] { JsonNode::Parse(deep); }).find("nests deeper than 128"), std::string::npos);
    // Both readers allow exactly 128 levels.
    for (int levels : { 128, 129 }) {
        // Builds exactly that many arrays inside one another, so 128 is the last depth accepted
        // and 129 the first refused.
        const std::string nested = std::string(static_cast<size_t>(levels), '[') + std::string(static_cast<size_t>(levels), ']');
        const bool allowed = levels <= 128;
        EXPECT_EQ(Message([&] { JsonNode::Parse(nested); }) == "(no failure)", allowed) << levels;
        // A skipped member inside a record: the record is the first level.
        const std::string inRecord = "{\"extra\":" + nested.substr(1, nested.size() - 2) + "}";
        // Dropping one bracket at each end makes room for the record's own level: for 128 that is
        // the record plus 127 arrays, for 129 the record plus 128.
        EXPECT_EQ(Message([&] { V::DeserializeObject<VellEditorLayer>(inRecord); }) == "(no failure)", allowed) << levels;
    }
}

TEST(Serializer, NullAndEmptyGiveNothingAndMissingMembersKeepDefaults)
{
    // A json null and a blank text both give an empty optional, not an error. Callers have to test
    // the result before using it.
    EXPECT_FALSE(V::DeserializeObject<VellEditorSettings>("null"));
    EXPECT_FALSE(V::DeserializeObject<VellEditorSettings>("  "));
    // Loading from a missing text differs from the two cases above: the result is present and
    // holds an empty list.
    EXPECT_TRUE(V::LoadJSONFromString<std::vector<VellEditorLayer>>(std::nullopt)->empty());
    const auto s = V::DeserializeObject<VellEditorSettings>(R"({"fpsMoves":true,"sortType":"az"})");
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->fpsMoves);
    // This and the other members absent from the text keep the values the type starts with. These
    // defaults thus decide what an older or shorter settings text means.
    EXPECT_EQ(s->editorCullingDistance, 4);
    EXPECT_EQ(s->cursorOffsetXForMobiles, -100);
    EXPECT_TRUE(s->fpsMovesOnPlane);
    EXPECT_EQ(s->fpsMovesSensitivityRotate, 50.0f);
    EXPECT_EQ(s->sortType, u"az");
    EXPECT_EQ(s->cameraType, std::nullopt);
    const auto m = V::DeserializeObject<VellEditorMapSettings>("{}");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->mapCenter, Vector3::Zero());
    // A status with nothing set writes no members at all, unlike the map names above, which write
    // a null path.
    EXPECT_EQ(V::SerializeObject(TileImportClientStatus {}), "{}");
}

TEST(Serializer, FloatsAreTheShortestSinglePrecisionTextAndReadableIsIndented)
{
    VellEditorMapSettings s;
    s.mostLeft = 0.1f;
    s.mostUp = 1e-5f;
    s.mostBack = -2.0f;
    // One third has no exact binary form, so it shows whether the written digits are enough to
    // restore the same float.
    s.mapCenter = { 1.0f / 3.0f, 0, 0 };
    const std::string json = V::SerializeObject(s);
    // The comma in the searched text matters: it proves that the number ends there and is not 0.1
    // followed by the further digits of its double value. Whole numbers keep a ".0".
    EXPECT_NE(json.find("\"mostLeft\":0.1,"), std::string::npos) << json;
    EXPECT_NE(json.find("\"mostBack\":-2.0,"), std::string::npos) << json;
    const auto back = V::DeserializeObject<VellEditorMapSettings>(json);
    ASSERT_TRUE(back);
    // Compared exactly, with no tolerance: the short text has to lead back to the identical float.
    EXPECT_EQ(back->mostUp, 1e-5f);
    EXPECT_EQ(back->mapCenter.x, 1.0f / 3.0f);
    // Python reads the number as a double. Packing it to four bytes rounds it to single precision,
    // where it must have the same bytes as a third computed by python itself.
    const auto out = baselib_tests::RunPython(R"(
import json, struct, sys
d = json.load(sys.stdin)
print(struct.pack('<f', d['mapCenter']['x']) == struct.pack('<f', 1 / 3), d['boundsInfo'])
)", json);
    // No skip here, because the checks that follow do not depend on python.
    if (out) {
        EXPECT_EQ(*out, "True None\n");
    }
    // A static switch that every later write would see, so it is set back right after the one call
    // that needs it.
    V::readableJSON = true;
    const std::string indented = V::SerializeObject(VellEditorLayer { u"a" });
    V::readableJSON = false;
    EXPECT_EQ(indented, "{\n  \"layer\": \"a\"\n}");
}

TEST(Serializer, MeshesRoundTripAndBadListsAreLeftOff)
{
    auto empty = lang::MakeRef<platform::Mesh>();
    // Empty lists are written as empty texts, and the read-back below gives a mesh with no
    // vertices rather than a null reference.
    EXPECT_EQ(V::SerializeObject(empty), R"({"vertices":"","triangles":"","normals":"","uvs":""})");
    const auto emptyBack = V::DeserializeObject<lang::Ref<platform::Mesh>>(V::SerializeObject(empty));
    ASSERT_TRUE(emptyBack && *emptyBack);
    EXPECT_EQ((*emptyBack)->vertexCount(), 0);

    auto mesh = lang::MakeRef<platform::Mesh>();
    const Vector3 v[] = { { 0, 0, 0 }, { 1, 0, 0 }, { 0, 1.5f, -2 } };
    // The vertices go in first. The other lists are measured against them, as the failing cases
    // below show for indices, normals and uvs.
    mesh->SetVertices(v);
    const Vector3 n[] = { { 0, 0, 1 }, { 0, 0, 1 }, { 0, 0, 1 } };
    mesh->SetNormals(n);
    const platform::Vector2 uv[] = { { 0, 0 }, { 1, 0 }, { 0, 0.25f } };
    mesh->SetUVs(uv);
    const int32_t tri[] = { 0, 1, 2 };
    mesh->SetTriangles(tri);
    const std::string json = V::SerializeObject(mesh);
    // Within a list "o" parts the items and "u" the components of one item, so the vertex (0, 1.5,
    // -2) is "0u1.5u-2". The triangle list has one index per item.
    EXPECT_EQ(json, R"({"vertices":"0u0u0o1u0u0o0u1.5u-2","triangles":"0o1o2","normals":"0u0u1o0u0u1o0u0u1","uvs":"0u0o1u0o0u0.25"})");
    const auto back = V::DeserializeObject<lang::Ref<platform::Mesh>>(json);
    ASSERT_TRUE(back && *back);
    EXPECT_EQ((*back)->vertices(), mesh->vertices());
    EXPECT_EQ((*back)->GetTriangles(), mesh->GetTriangles());
    EXPECT_EQ((*back)->normals(), mesh->normals());
    EXPECT_EQ((*back)->uv(), mesh->uv());

    // The three flags tell which lists must survive the load; the vertices are expected in every
    // case.
    struct Case {
        const char* json;
        const char* error;
        bool triangles, normals, uvs;
    };
    // In order: two indices do not make a triangle; index 3 is out of range for three vertices,
    // whose indices run from 0 to 2; one normal for three vertices; one uv for three vertices. The
    // third case also shows that a rejected list does not take its neighbours with it, since
    // triangles and uvs stay.
    const Case cases[] = {
        { R"({"vertices":"0u0u0o1u0u0","triangles":"0o1","normals":"","uvs":""})", "multiple of 3", false, false, false },
        { R"({"vertices":"0u0u0o1u0u0o1u1u1","triangles":"0o1o3","normals":"","uvs":""})", "out of bounds vertices", false, false, false },
        { R"({"vertices":"0u0u0o1u0u0o1u1u1","triangles":"0o1o2","normals":"0u0u1","uvs":"0u0o1u1o2u2"})", "Mesh.normals", true, false, true },
        { R"({"vertices":"0u0u0o1u0u0o1u1u1","triangles":"0o1o2","normals":"","uvs":"0u0"})", "Mesh.uv", true, false, false },
    };
    for (const auto& c : cases) {
        platform::LogCapture log;
        const auto m = V::DeserializeObject<lang::Ref<platform::Mesh>>(c.json);
        ASSERT_TRUE(m && *m) << c.json;
        EXPECT_GT((*m)->vertexCount(), 0);
        EXPECT_EQ(!(*m)->GetTriangles().empty(), c.triangles) << c.json;
        EXPECT_EQ((*m)->hasNormals(), c.normals) << c.json;
        EXPECT_EQ(!(*m)->uv().empty(), c.uvs) << c.json;
        const auto errors = log.Texts(platform::LogType::Error);
        // One fault is reported once. The lists that are merely empty must not add messages of
        // their own.
        ASSERT_EQ(errors.size(), 1u) << c.json;
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    }
    // A text that cannot be taken apart is a different matter from a list that does not fit: it
    // throws. "0u0" has two of the three components a vertex needs, and "x" is no number.
    EXPECT_NE(Message([] { V::DeserializeObject<lang::Ref<platform::Mesh>>(R"({"vertices":"0u0","triangles":"","normals":"","uvs":""})"); })
                  .find("too few components"),
              std::string::npos);
    EXPECT_NE(Message([] { V::DeserializeObject<lang::Ref<platform::Mesh>>(R"({"vertices":"0u0u0","triangles":"x","normals":"","uvs":""})"); })
                  .find("correct format"),
              std::string::npos);
    // A null reference is written as null, which keeps it distinct from the empty mesh at the top
    // of the test.
    EXPECT_EQ(V::SerializeObject(lang::Ref<platform::Mesh>()), "null");
}

TEST(Serializer, ConvertersTakeExactlyTheirType)
{
    const auto list = WorldConverterList();
    // The position of each converter in this list is checked below, so adding or moving one means
    // changing these expectations.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0]->Name(), "TransformJSONCOnverter");
    EXPECT_EQ(list[3]->Name(), "MeshConverter");
    EXPECT_EQ(V::convertersRead().size(), 4u);
    // The write list holds the very same converter objects, not copies made for writing.
    EXPECT_EQ(V::convertersWrite()[1], list[1]);
    // The transform converter claims none of these types, although it comes first in the list and
    // the first two types carry a position, a rotation and a scale.
    for (const auto* type : { &VellEditorObject::StaticType(), &VellEditorFullObjectForPartition::StaticType(), &platform::Mesh::StaticType() })
        EXPECT_FALSE(TransformJSONCOnverter::Instance().CanConvert(*type));
    EXPECT_TRUE(VellEditorObjectJSONConverter::Instance().CanConvert(VellEditorObject::StaticType()));
    // The two kinds of placed object have different text forms, so neither converter may accept
    // the other's type.
    EXPECT_FALSE(VellEditorObjectJSONConverter::Instance().CanConvert(VellEditorFullObjectForPartition::StaticType()));
    EXPECT_TRUE(VellEditorFullObjectForPartitionJSONCOnverter::Instance().CanConvert(VellEditorFullObjectForPartition::StaticType()));
    EXPECT_FALSE(VellEditorFullObjectForPartitionJSONCOnverter::Instance().CanConvert(VellEditorObject::StaticType()));

    // Without its converter a placed object falls back to its field table.
    ConverterList saved = V::convertersWrite();
    // This changes the shared write list, hence the copy taken first.
    V::convertersWrite().clear();
    VellEditorObject o;
    o.tileNumber = 3;
    // Without the converter the vectors become objects with x, y and z, and the tile number is a
    // number instead of a text. A list that lost its converter would thus write a different file
    // format without failing.
    EXPECT_EQ(V::SerializeObject(o), R"({"position":{"x":0.0,"y":0.0,"z":0.0},"rotationEuler":{"x":0.0,"y":0.0,"z":0.0},)"
                                     R"("scale":{"x":0.0,"y":0.0,"z":0.0},"tileNumber":3,"layerName":""})");
    // Tests that run later write through the same list and would otherwise produce the field-table
    // form.
    V::convertersWrite() = saved;
}

TEST(Serializer, ObjectModelNodesReadAndWriteTheSameForms)
{
    VellEditorLayer layer { u"Ground" };
    JsonNode node = V::SerializeToNode(layer);
    // The typed writer can also build a node tree, which the code below places inside a larger
    // record.
    ASSERT_TRUE(node.IsObject());
    EXPECT_EQ(node.Member("layer")->AsText(), u"Ground");
    JsonNode record = JsonNode::Object();
    record.Set("VellEditorLayer", node);
    record.Set("n", JsonNode::Integer(7));
    // Setting a name that exists replaces its value but not its place, so the layer stays ahead of
    // "n".
    record.Set("VellEditorLayer", JsonNode::Parse(R"({"layer":"Walls","unknown":[1,2]})"));
    EXPECT_EQ(record.Keys(), (std::vector<std::string> { "VellEditorLayer", "n" }));
    EXPECT_EQ(record.Dump(false), R"({"VellEditorLayer":{"layer":"Walls","unknown":[1,2]},"n":7})");
    // The member "unknown" remains in the node but has no field in the record, so the typed read
    // passes over it.
    const auto back = V::DeserializeNode<VellEditorLayer>(*record.Member("VellEditorLayer"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->layer, u"Walls");
    EXPECT_EQ(record.Member("n")->AsInt32(), 7);
    // A number inside a text is converted on request, so the kind of a node does not have to match
    // the accessor.
    EXPECT_EQ(JsonNode::Parse("\"2.5\"").AsFloat(), 2.5f);
    // A boolean read as text has a capital letter, unlike the json word it came from.
    EXPECT_EQ(JsonNode::Parse("true").AsText(), u"True");
    // Null counts as having no text and gives an empty optional, while an array cannot be read as
    // text and throws.
    EXPECT_EQ(JsonNode::Parse("null").AsText(), std::nullopt);
    EXPECT_THROW(JsonNode::Parse("[1]").AsText(), lang::ThrownException);
    EXPECT_THROW(JsonNode::Parse("{\"a\":"), lang::ThrownException);
    // The object model also keeps the first place and the last value of a repeated member.
    EXPECT_EQ(JsonNode::Parse(R"({"a":1,"b":2,"a":3})").Dump(false), R"({"a":3,"b":2})");
    // A node read through the typed reader meets the same checks.
    EXPECT_NE(Message([] { V::DeserializeNode<VellEditorLayer>(JsonNode::Parse(R"({"layer":{"x":1}})")); }).find("$.layer: expected a text"),
              std::string::npos);
    JsonNode arr = JsonNode::Array();
    arr.Append(JsonNode::Float(0.1f));
    arr.Append(JsonNode::Text(u"\u00e9"));
    EXPECT_EQ(arr.Dump(false), "[0.1,\"\xC3\xA9\"]");
    EXPECT_EQ(arr.At(1).AsText(), u"\u00e9");
    // An index past the end throws; with two elements, 1 is the last one allowed.
    EXPECT_THROW(arr.At(2), lang::ThrownException);
}

// The typed reader over a text and over its parsed node give the same records.
// The object model's parse: the kinds and values of the library, texts unescaped and checked
// as UTF-8, and everything it refuses refused (with the library's message, as before).
TEST(Serializer, TheObjectModelParseGivesTheLibrarysValues)
{
    using K = JsonNode::Kind;
    // The dump is the expected compact output, which may differ from the input. Integers run from
    // the lowest signed to the highest unsigned 64-bit value; one more, 18446744073709551616,
    // becomes a float with single precision digits. Negative zero written without a fraction is an
    // integer and loses its sign. Escaped surrogate pairs join into one character, "\/" comes out
    // as a plain slash, and comments and a leading byte order mark are skipped.
    const struct {
        std::string text;
        K kind;
        std::string dump;
    } good[] = {
        { "5", K::Integer, "5" },
        { "-0", K::Integer, "0" },
        { "-9223372036854775808", K::Integer, "-9223372036854775808" },
        { "18446744073709551615", K::Integer, "18446744073709551615" },
        { "18446744073709551616", K::Float, "1.8446744e+19" },
        { "1.5e3", K::Float, "1500.0" },
        { "0.1", K::Float, "0.1" },
        { " \t\r\n[ true ,false,null ] \n", K::Array, "[true,false,null]" },
        { "\"a\\u00e9\\ud83d\\ude00\\n\\\"\\/\\b\\f\\r\\t\\\\\"", K::Text, "\"a\xc3\xa9\xf0\x9f\x98\x80\\n\\\"/\\b\\f\\r\\t\\\\\"" },
        { "\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\xf4\x8f\xbf\xbf\"", K::Text, "\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\xf4\x8f\xbf\xbf\"" },
        { "{\"b\":{},\"a\":[],\"b\":[{\"c\":\"\"}]}", K::Object, "{\"b\":[{\"c\":\"\"}],\"a\":[]}" },
        { "/* note */ {\"a\": 1} // end", K::Object, "{\"a\":1}" },
        { "\xef\xbb\xbf{\"a\": 1}", K::Object, "{\"a\":1}" },
    };
    for (const auto& g : good) {
        SCOPED_TRACE(g.text);
        const JsonNode node = JsonNode::Parse(g.text);
        EXPECT_EQ(node.kind(), g.kind);
        EXPECT_EQ(node.Dump(false), g.dump);
    }
    EXPECT_EQ(JsonNode::Parse("0.1").AsFloat(), 0.1f);
    // The largest finite single precision value must come through without turning into infinity.
    EXPECT_EQ(JsonNode::Parse("3.4028235e38").AsFloat(), 3.4028235e38f);
    // Number forms that json forbids, missing or surplus punctuation, cut-off words and texts,
    // lone surrogates and a raw control character. The byte cases are invalid UTF-8: a stray byte,
    // an overlong form, an encoded surrogate, a value above U+10FFFF and a sequence that ends too
    // early.
    for (const char* bad : { "", " ", "01", "1.", ".5", "-", "1e", "+1", "[1,]", "{\"a\" 1}", "{\"a\":1,}", "{} x", "tru", "nul",
                             "\"a", "\"\\x\"", "\"\\ud800\"", "\"\\udc00\"", "\"\\ud800\\u0041\"", "\"\\u12g4\"", "\"\x01\"", "\"\xff\"",
                             "\"\xc0\x80\"", "\"\xed\xa0\x80\"", "\"\xf4\x90\x80\x80\"", "\"\xe2\x82\"", "{1:2}", "[" }) {
        SCOPED_TRACE(bad);
        EXPECT_NE(Message([&] { JsonNode::Parse(bad); }), "(no failure)");
    }
    // The name passed to the parser is put before the reason, as the typed reader does.
    EXPECT_NE(Message([] { JsonNode::Parse("{\"a\": tru}", u"tiles.json"); }).find("tiles.json: "), std::string::npos);
}

// The text of a node is the one python's json writes (no floats: python writes doubles).
TEST(Serializer, NodeTextsAreThoseOfPythonsJson)
{
    // Holds what a writer can easily get wrong: control characters in names and texts, the delete
    // character, which needs no escape, both ends of the integer range, empty containers and an
    // empty member name.
    const std::string text = "{\"k\\u0001\":[{},[],\"q\\\"b\\\\s\\/\\b\\f\\n\\r\\t\\u001f\\u007f\",\"\xc3\xa9\xe2\x82\xac\"],"
                             "\"n\":[-9223372036854775808,18446744073709551615,0,true,false,null,{\"a\":{\"b\":[1]}}],\"\":\"\"}";
    const JsonNode node = JsonNode::Parse(text);
    const auto out = baselib_tests::RunPython(R"(
import json, sys
d = json.loads(sys.stdin.read())
sys.stdout.write(json.dumps(d, ensure_ascii=False, separators=(',', ':')) + '\n' + json.dumps(d, ensure_ascii=False, indent=2))
)", text);
    if (!out)
        GTEST_SKIP() << "python3 not available";
    // Both layouts are checked in one run: the compact one first, then the one indented by two
    // spaces, which also shows how empty containers look when indented.
    EXPECT_EQ(*out, node.Dump(false) + "\n" + node.Dump(true));
    // Floats in the library's shortest form.
    EXPECT_EQ(JsonNode::Parse("[0.1,-0.0,1e20,3.4028235e38,1.5e-7,100.0,-2.5]").Dump(false), "[0.1,-0.0,1e+20,3.4028235e+38,1.5e-07,100.0,-2.5]");
    // A text that is not UTF-8 fails to write, as before.
    auto bad = JsonNode::Object();
    // The bytes are accepted when the node is made; they are checked when it is written. Code that
    // builds nodes from raw bytes should expect the failure at that later point.
    bad.Set("a", JsonNode::TextUtf8("\xff"));
    EXPECT_THROW(bad.Dump(false), std::exception);
}

TEST(Serializer, TextAndNodeReadersAgree)
{
    // Mixes the accepted spellings: the tile kind by name, the count as a text, one tile number as
    // a text and one as a number, and transforms with parts left out.
    const std::string text = R"([{"path":"p","objects":[{"l":"a","n":"3","t":"pos:x!2|scale:1|rot:0"},{"l":"b","n":4,"t":"rot:z!5"}],)"
                             R"("tileType":"TILEDOOR","categoryName":null,"countInWholeScene":"12","junk":{"a":[{"b":[]}]}}])";
    const auto fromText = V::DeserializeObject<std::vector<VellEditorObjectGroup>>(text);
    const auto fromNode = V::DeserializeNode<std::vector<VellEditorObjectGroup>>(JsonNode::Parse(text));
    ASSERT_TRUE(fromText && fromNode);
    EXPECT_EQ(V::SerializeObject(*fromText), V::SerializeObject(*fromNode));
    // Writing settles on one form: TILEDOOR becomes 2, "12" becomes 12 and the number 4 becomes
    // "4". For "rot:z!5" the missing position is 0 and the missing scale is 1, not the 0 of an
    // object made in code. The unknown "junk" is gone.
    EXPECT_EQ(V::SerializeObject(*fromText),
              R"([{"path":"p","objects":[{"l":"a","n":"3","t":"pos:x!2|scale:1|rot:0"},{"l":"b","n":"4","t":"pos:0|scale:1|rot:z!5"}],)"
              R"("tileType":2,"categoryName":null,"countInWholeScene":12}])");
    // Writing to a node and writing to a text must not drift apart, so one is compared with the
    // other.
    EXPECT_EQ(V::SerializeToNode(*fromText).Dump(false), V::SerializeObject(*fromText));
}

// Both routes of a typed read, the stream over the text and the object model's node, give the
// same record or the same failure: a repeated member counts by its last occurrence, whole (an
// earlier bad value included), and a number converts from its text as written.
TEST(Serializer, TheStreamAndTheObjectModelReadEveryTextAlike)
{
    using Group = VellEditorObjectGroup;
    using Settings = VellEditorMapSettings;
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold. As an integer member it
    // survives, so the conversion works from the text; as mostLeft it becomes 1.6777216e+07.
    // Likewise 1.0000000001 is refused as an integer, though its float is exactly 1, and accepted
    // for mostUp. A second mapCenter replaces the first whole, so x returns to 0. A broken
    // document outranks a bad value: with the stray x at column 29, the parse error is reported
    // and not the text "bad".
    const struct {
        std::string text;
        std::string part; // a part of the outcome of both
        bool settings;    // read as map settings, else as an object group
    } cases[] = {
        { R"({"countInWholeScene":16777217.0})", R"("countInWholeScene":16777217)", false },
        { R"({"countInWholeScene":1.0000000001})", "failed: $.countInWholeScene: expected an integer, found a number with a fraction", false },
        { R"({"countInWholeScene":1E2,"tileType":4.0})", R"("tileType":4,"categoryName":null,"countInWholeScene":100)", false },
        { R"({"countInWholeScene":-0.0})", R"("countInWholeScene":0)", false },
        { R"({"countInWholeScene":2147483648.0})", "Value was either too large or too small for an Int32.", false },
        { R"({"countInWholeScene":18446744073709551616})", "Value was either too large or too small for an Int32.", false },
        { R"({"countInWholeScene":1e400})", "failed: [json.exception.out_of_range.406] number overflow parsing '1e400'", false },
        { R"({"path":1.50,"categoryName":1e-3})", R"({"path":"1.50","objects":[],"tileType":0,"categoryName":"1e-3")", false },
        { R"({"path":16777217.0,"categoryName":0.1})", R"({"path":"16777217.0","objects":[],"tileType":0,"categoryName":"0.1")", false },
        { R"({"mapCenter":{"x":1},"mapCenter":{"y":2}})", R"("mapCenter":{"x":0.0,"y":2.0,"z":0.0})", true },
        { R"(/* a comment */ {"mapCenter":{"x":1.25},"mapCenter":{"z":3}})", R"("mapCenter":{"x":0.0,"y":0.0,"z":3.0})", true },
        { R"({"mostLeft":16777217.0,"mostUp":1.0000000001})", R"("mostLeft":1.6777216e+07,"mostRight":0.0,"mostForward":0.0,"mostBack":0.0,"mostUp":1.0,)", true },
        { R"({"countInWholeScene":"bad","countInWholeScene":3})", R"("countInWholeScene":3)", false },
        { R"({"countInWholeScene":3,"countInWholeScene":"bad"})", "failed: $.countInWholeScene: Input string was not in a correct format.", false },
        { R"({"countInWholeScene":"bad"} x)", "failed: [json.exception.parse_error.101] parse error at line 1, column 29", false },
        { R"({"isCastShadows":1.0})", "failed: $.isCastShadows: expected a boolean, found a number", true },
        { R"({"objects":[{"l":{"x":1},"n":"1","t":"pos:0","l":"b"}]})", R"("objects":[{"l":"b","n":"1","t":"pos:0|scale:1|rot:0"}])", false },
        { R"({"objects":[{"l":"a","n":"1","t":"pos:0","l":{"x":1}}]})", "failed: $.objects[0].l: expected a text or a number, found an object", false },
        { R"({"objects":[{"l":"a","n":"1","t":"pos:0"}],"objects":[]})", R"("objects":[])", false },
        { R"({"a0":0,"a1":1,"a2":2,"a3":3,"a4":4,"a5":5,"a6":6,"a7":7,"a8":8,"a9":9,"mostUp":"x","a3":{},"mostUp":2.5})",
          R"("mostUp":2.5)", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The outcome is a single text, the record written again or "failed: " with the reason, so
        // successes and failures are compared the same way.
        const std::string byText = c.settings ? ReadByText<Settings>(c.text) : ReadByText<Group>(c.text);
        const std::string byNode = c.settings ? ReadByNode<Settings>(c.text) : ReadByNode<Group>(c.text);
        EXPECT_EQ(byText, byNode);
        // Agreement alone would also hold if both routes were wrong in the same way, so the
        // expected part is looked for as well.
        EXPECT_NE(byText.find(c.part), std::string::npos) << byText;
    }
    // A repeated member in a list's element, and the file name before the reason.
    const std::string list = R"([{"path":"a","countInWholeScene":"x"},{"path":"b","path":"c","countInWholeScene":"y","countInWholeScene":2}])";
    // The bad count of the first element is not repeated, so it stands and is reported at $[0].
    // The second element's "y" is made good by the 2 after it.
    EXPECT_EQ(Message([&] { V::DeserializeObject<std::vector<Group>>(list, u"m_main.json.txt"); }),
              "m_main.json.txt: $[0].countInWholeScene: Input string was not in a correct format.");
    // The second element on its own, to show that it loads once the failing one before it is gone.
    const auto groups = V::DeserializeObject<std::vector<Group>>(R"([{"path":"b","path":"c","countInWholeScene":"y","countInWholeScene":2}])");
    ASSERT_TRUE(groups && groups->size() == 1);
    EXPECT_EQ(lang::text::EncodeUtf8((*groups)[0].path.value_or(u"")), "c");
    EXPECT_EQ((*groups)[0].countInWholeScene, 2);
}

// The object model keeps a number's text as written for the readers, and writes the number as
// its float, as before.
TEST(Serializer, ModelNumbersKeepTheirTextAndWriteTheirFloat)
{
    const JsonNode node = JsonNode::Parse(R"([1.50,16777217.0,1.0,0.1,1e-50,1.5e3])");
    // The written form goes through single precision: 1.50 loses its last zero, and 1e-50, too
    // small for a float, becomes 0.0.
    EXPECT_EQ(node.Dump(false), "[1.5,1.6777216e+07,1.0,0.1,0.0,1500.0]");
    // The value written as 0.0 above still has its original text, so the two views of one node can
    // differ.
    EXPECT_EQ(node.At(4).AsText(), u"1e-50");
    EXPECT_EQ(node.At(0).AsText(), u"1.50");
    // Read from the text, the integer is exact, although the same node writes 1.6777216e+07 and
    // has the kind Float.
    EXPECT_EQ(node.At(1).AsInt32(), 16777217);
    EXPECT_EQ(node.At(2).AsText(), u"1.0");
    EXPECT_EQ(node.At(5).AsText(), u"1.5e3");
    EXPECT_EQ(node.At(5).AsFloat(), 1500.0f);
    EXPECT_EQ(node.At(1).kind(), JsonNode::Kind::Float);
    EXPECT_NE(Message([&] { JsonNode::Parse("1.0000000001").AsInt32(); }).find("a number with a fraction"), std::string::npos);
    // Made in code, a float reads as the text it is written as.
    EXPECT_EQ(JsonNode::Float(2.0f).AsText(), u"2.0");
}

// Objects of many members, with repeated keys past the few searched directly: each key keeps
// its first place and its last value, as python's json gives them, in the fast parse, in the
// library's (a comment sends the text there) and in the stream.
TEST(Serializer, ManyMembersKeepFirstPlaceAndLastValue)
{
    // The 300 members share 97 names. k0 comes at 0, 97, 194 and 291, so its last value is 291,
    // and k1 ends with 292.
    std::string text = "{";
    for (int i = 0; i < 300; ++i)
        text += (i ? "," : "") + std::string("\"k") + std::to_string(i % 97) + "\":" + std::to_string(i);
    // The inner object repeats a name too, with a number replaced by an object, so the rule is
    // tried one level down. "layer" is repeated around it for the typed read at the end.
    text += ",\"layer\":\"first\",\"x\":{\"k1\":1,\"k1\":{\"k2\":[2]}},\"layer\":\"last\"}";
    const auto python = baselib_tests::RunPython("import json, sys\nsys.stdout.write(json.dumps(json.loads(sys.stdin.read()), separators=(',', ':')))", text);
    const std::string fast = JsonNode::Parse(text).Dump(false);
    const std::string library = JsonNode::Parse("// note\n" + text).Dump(false);
    // Compared directly, so the two parsers are held to the same result even when python is not
    // installed.
    EXPECT_EQ(fast, library);
    if (python) {
        EXPECT_EQ(fast, *python);
    }
    EXPECT_NE(fast.find(R"("k0":291,"k1":292,)"), std::string::npos) << fast;
    // 97 numbered names plus "layer" and "x".
    EXPECT_EQ(JsonNode::Parse(text).Count(), 99u);
    const auto layer = V::DeserializeObject<VellEditorLayer>(text);
    ASSERT_TRUE(layer);
    EXPECT_EQ(lang::text::EncodeUtf8(layer->layer.value_or(u"")), "last");
}

struct EqualityCase {
    std::optional<std::u16string> name1, path1, name2, path2;
    bool equal;
};

TEST(MapNames, EqualityNeedsNameAndPath)
{
    // Letter case counts, and so do both parts. A missing name or path makes two names unequal
    // even when both lack it, while an empty path is a value like any other and can match.
    const EqualityCase cases[] = {
        { u"a", u"p", u"a", u"p", true },
        { u"a", u"p", u"A", u"p", false },
        { u"a", u"p", u"a", u"q", false },
        { u"a", std::nullopt, u"a", std::nullopt, false },
        { std::nullopt, u"p", std::nullopt, u"p", false },
        { u"a", u"", u"a", u"", true },
    };
    for (const auto& c : cases) {
        const VellEditorMapName a(c.name1, c.path1), b(c.name2, c.path2);
        EXPECT_EQ(a == b, c.equal);
        EXPECT_EQ(a != b, !c.equal);
    }
    const VellEditorMapName noPath(u"a", std::nullopt);
    // A name without a path does not even equal itself. Searching a list for such an entry with ==
    // will not find it.
    EXPECT_FALSE(noPath == noPath);
    // The pointer form has its own rule for null: two nulls are equal, one null is not.
    EXPECT_TRUE(VellEditorMapName::Equals(nullptr, nullptr));
    EXPECT_FALSE(VellEditorMapName::Equals(&noPath, nullptr));
    const VellEditorMapInteriorName interior(u"i", u"p");
    const VellEditorMapName& asBase = interior;
    EXPECT_TRUE(asBase.IsInteriorMap());
    // The kind can be asked for through a reference to the base type, and the conversion returns
    // the same object, or null for the wrong kind.
    EXPECT_EQ(asBase.AsInterior(), &interior);
    EXPECT_EQ(asBase.AsExterior(), nullptr);
    EXPECT_FALSE(VellEditorPatternName(u"x", u"y").IsInteriorMap());
}

TEST(MapNames, MergeAppendsWhatTheFirstListLacks)
{
    using N = VellEditorMapExteriorName;
    const N a(u"a", u"p"), b(u"b", u"p"), noPath(u"a", std::nullopt);
    struct Case {
        std::vector<N> list1, list2;
        std::vector<std::u16string> names;
    };
    // The first list is kept as it is and comes first. Entries of the second are held against that
    // list, not against each other: merging {a, a} into an empty list keeps both. An entry without
    // a path matches nothing and is added again, which gives three names in the third case.
    const Case cases[] = {
        { {}, { a, a }, { u"a", u"a" } },
        { { a }, { a, b }, { u"a", u"b" } },
        { { noPath }, { noPath, a }, { u"a", u"a", u"a" } },
        { { a, b }, {}, { u"a", u"b" } },
    };
    for (const auto& c : cases) {
        const auto merged = MergeTwoVellEditorMapNameLists(c.list1, c.list2);
        std::vector<std::u16string> names;
        for (const auto& m : merged)
            names.push_back(m.name.value_or(u"?"));
        EXPECT_EQ(names, c.names);
    }
}

TEST(PartitionObject, LogNamesNumberKindPathAndTile)
{
    platform::LogCapture log;
    VellEditorFullObjectForPartition o;
    o.tileNumber = 12;
    o.tileType = TileType::TILEDOOR;
    o.path = u"Export/door";
    o.Log();
    // Number and kind are joined by a dash, and the path follows the kind directly. Nothing comes
    // after "tile=" because the object has no tile set.
    EXPECT_EQ(log.Texts(), (std::vector<std::string> { "12-TILEDOORExport/door tile=" }));
    // A value without a name is given as its digits, so logging an unknown kind still works.
    EXPECT_EQ(TileTypeName(static_cast<TileType>(42)), "42");
    EXPECT_EQ(TryParseTileTypeName("TILEPARTICLE"), TileType::TILEPARTICLE);
    // Kind names are matched with their letter case, unlike the member names of a record.
    EXPECT_FALSE(TryParseTileTypeName("tile"));
    // Adding or removing a tile kind changes this count. The kinds are stored in files as numbers,
    // so existing values have to keep theirs.
    EXPECT_EQ(lang::TypeOf<TileType>().EnumMembers().size(), 19u);
}

} // namespace
