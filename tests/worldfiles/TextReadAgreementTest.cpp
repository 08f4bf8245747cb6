// Typed reads of texts agree with the object model's reads of the same texts: the writer's map
// files and the sample level's files read back as written, and mutated texts, odd escapes,
// numbers and nesting give the same record or the same failure by both routes; a text kept
// and built part by part gives the same nodes as its whole parse, whichever way its parts are
// taken out.
#include "worldfiles/PartitionFileChunk.h"
#include "worldfiles/VellEditorMapSettings.h"
#include "worldfiles/VellEditorObjectGroup.h"
#include "worldfiles/files/VellFileUtilities.h"

#include "lang/TextCodec.h"
#include "tests/worldfiles/ThrownMessage.h"
#include "tests/worldfiles/TwoRouteReads.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

using namespace worldfiles;

namespace {

namespace fs = std::filesystem;
using V = VellFileUtilities;
using worldfiles_tests::Message;
using worldfiles_tests::ReadByNode;
using worldfiles_tests::ReadByText;

// A seeded map: groups of placed objects and chunks of partition records, with floats of
// every kind the writer meets.
std::pair<std::vector<VellEditorObjectGroup>, std::vector<PartitionFileChunk>> SeededMap(int count)
{
    std::mt19937 random(7u);
    std::uniform_real_distribution<float> any(-5000.0f, 5000.0f);
    const float odd[] = { 0.0f, -0.0f, 0.1f, 1e-7f, 16777216.0f, 3.4e38f, 1.17549435e-38f, 0.3333333f, -2.5f, 90.0f };
    std::vector<VellEditorObjectGroup> groups(12);
    std::vector<PartitionFileChunk> chunks(5);
    for (size_t g = 0; g < groups.size(); ++g) {
        groups[g].path = lang::text::DecodeUtf8Lossy("Assets/Tiles/X_\"quoted\"\\back\t\xC3\xA9\xE2\x82\xAC_" + std::to_string(g) + ".prefab");
        groups[g].tileType = static_cast<TileType>(g % 5);
        groups[g].categoryName = g % 3 ? std::optional<std::u16string>(u"Walls") : std::nullopt;
    }
    for (int i = 0; i < count; ++i) {
        VellEditorObject o;
        const auto value = [&](int k) { return (i + k) % 4 == 0 ? odd[(i + k) % 10] : any(random); };
        o.position = { value(0), value(1), value(2) };
        o.rotationEuler = { value(3), 90.0f * static_cast<float>(i % 4), value(5) };
        o.scale = i % 7 ? platform::Vector3 { 1, 1, 1 } : platform::Vector3 { value(6), 1.5f, value(7) };
        o.tileNumber = i * 7919 - 3;
        o.layerName = i % 2 ? u"Default" : u"L\u00e9\u20ac\U0001F600";
        auto& group = groups[static_cast<size_t>(i) % groups.size()];
        group.objects.push_back(o);
        group.countInWholeScene++;
        VellEditorFullObjectForPartition p;
        static_cast<VellEditorObject&>(p) = o;
        p.tileType = group.tileType;
        PartitionFileGroup pg;
        pg.path = group.path;
        pg.objects.push_back(p);
        auto& chunk = chunks[static_cast<size_t>(i) % chunks.size()];
        chunk.x = i % 5 - 2;
        chunk.z = -(i % 5);
        (i % 2 ? chunk.containsForSimpleTilesByType : chunk.containsForOtherTilesByType).push_back(std::move(pg));
    }
    return { groups, chunks };
}

TEST(TextReadAgreement, TheWritersMapFilesReadBackAsWrittenByBothRoutes)
{
    const auto [groups, chunks] = SeededMap(600);
    const std::string main = V::SerializeObject(groups);
    const std::string partition = V::SerializeObject(chunks);
    const std::string settings = V::SerializeObject(VellEditorMapSettings {});
    EXPECT_EQ(ReadByText<std::vector<VellEditorObjectGroup>>(main), main);
    EXPECT_EQ(ReadByNode<std::vector<VellEditorObjectGroup>>(main), main);
    EXPECT_EQ(ReadByText<std::vector<PartitionFileChunk>>(partition), partition);
    EXPECT_EQ(ReadByNode<std::vector<PartitionFileChunk>>(partition), partition);
    EXPECT_EQ(ReadByText<VellEditorMapSettings>(settings), settings);
    // Indented, as the object model writes for reading.
    const std::string indented = JsonNode::Parse(main).Dump(true);
    EXPECT_EQ(ReadByText<std::vector<VellEditorObjectGroup>>(indented), main);
}

TEST(TextReadAgreement, TheSampleLevelsFilesReadAlikeByBothRoutes)
{
    const fs::path files = MORVANE_SAMPLE_LEVEL_FILES;
    if (!fs::is_directory(files))
        GTEST_SKIP() << "the sample level was not built";
    int read = 0;
    for (const auto& entry : fs::recursive_directory_iterator(files)) {
        const std::string name = entry.path().filename().string();
        const bool isMain = name.ends_with("_main.json.txt"), isPartition = name.ends_with("_Partition.json.txt");
        if (!isMain && !isPartition)
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(name);
        if (isMain)
            EXPECT_EQ(ReadByText<std::vector<VellEditorObjectGroup>>(text), ReadByNode<std::vector<VellEditorObjectGroup>>(text));
        else
            EXPECT_EQ(ReadByText<std::vector<PartitionFileChunk>>(text), ReadByNode<std::vector<PartitionFileChunk>>(text));
        ++read;
    }
    EXPECT_GT(read, 0);
}

// Every byte of a written text deleted, or replaced by one of the bytes that change its
// grammar: both routes give the same record or the same failure, messages and positions
// included.
TEST(TextReadAgreement, MutatedTextsGiveTheSameRecordOrTheSameFailure)
{
    const auto [groups, chunks] = SeededMap(3);
    const std::string text = V::SerializeObject(groups).substr(0, 420) + "]}]";
    const std::string replacements[] = { "", "\"", ",", "}", "]", "{", "[", "0", "-", ".", "e", "\\", "x", " ", "\x01", "\xC3", "\xEF\xBB\xBF", "/" };
    int compared = 0;
    for (size_t i = 0; i < text.size(); ++i)
        for (const std::string& r : replacements) {
            const std::string mutated = text.substr(0, i) + r + text.substr(i + 1);
            const std::string byText = ReadByText<std::vector<VellEditorObjectGroup>>(mutated);
            ASSERT_EQ(byText, ReadByNode<std::vector<VellEditorObjectGroup>>(mutated)) << mutated;
            // A comment first sends the text to the library's own parse: the same record, or a
            // failure too (its line moves by one).
            const std::string byLibrary = ReadByText<std::vector<VellEditorObjectGroup>>("//\n" + mutated);
            if (byText.rfind("failed: ", 0) == 0)
                ASSERT_EQ(byLibrary.rfind("failed: ", 0), 0u) << mutated;
            else
                ASSERT_EQ(byText, byLibrary) << mutated;
            ++compared;
        }
    EXPECT_GT(compared, 5000);
}

// The node's answers through every reading operation: kinds, members by taking them out and
// by name, elements, scalars as texts, the compact text.
std::string Described(JsonNode node, bool byName)
{
    std::string out = std::to_string(static_cast<int>(node.kind()));
    if (node.IsObject() && byName) {
        out += "{" + std::to_string(node.Count());
        for (const std::string& key : node.Keys())
            out += key + (node.HasMember(key) ? "=" : "?") + Described(*node.Member(key), byName) + ",";
        return out + (node.HasMember("absent") ? "!" : "") + "}";
    }
    if (node.IsObject()) {
        out += "{";
        for (auto& [key, value] : node.TakeMembers())
            out += key + "=" + Described(std::move(value), !byName) + ",";
        return out + node.Dump(false) + "}";
    }
    if (node.IsArray()) {
        out += "[";
        for (JsonNode& item : node.TakeElements())
            out += Described(std::move(item), !byName) + ",";
        return out + node.Dump(false) + "]";
    }
    return out + ":" + lang::text::EncodeUtf8(node.AsText().value_or(u"(none)")) + ":" + node.Dump(false);
}

std::string ReadWhole(const std::string& text, bool deferred, bool byName)
{
    std::string result;
    const std::string m = Message([&] {
        const JsonNode node = deferred ? JsonNode::ParseDeferred(text, u"f.json") : JsonNode::Parse(text, u"f.json");
        result = node.Dump(true) + "|" + Described(node, byName) + "|" + Described(node, !byName);
    });
    return m == "(no failure)" ? result : "failed: " + m;
}

TEST(TextReadAgreement, AKeptTextGivesTheNodesOfItsWholeParse)
{
    const std::string records = R"( {"Array": [{"1": {"type": "TILE", "properties": {"TileParameters": {}}, "positionX": 2.0, "positionY": 0,)"
                                R"( "positionZ": -2.50}}, {"2": {"type": "TILEDOOR", "properties": {"0-TileDoorParameters": {"DoorName":)"
                                R"( "d\u00e9\"1"}, "a": [1, 1e5, -0, true, null, [], {}]}, "positionX": 1E-3}, "3": null}]} )";
    const std::string cases[] = {
        records,
        R"({"a":1,"b":{"c":[1,2]},"a":{"x":2}})",
        R"({"k\u0065y":1,"key":2,"b":[{"x":1,"x":2}]})",
        R"([{"a":1,"b":2,"c":3,"d":4,"e":5,"f":6,"g":7,"h":8,"i":9,"e":10}, "\ud83d\ude00", "\/"])",
        R"("text")", "12", "-1.50", "18446744073709551616", "true", "null", "[]", "{}", "  {\"a\" : [ ] }  ",
        std::string(127, '[') + std::string(127, ']'),
        std::string(129, '[') + std::string(129, ']'),
        R"({"a":1}})", "", " ", "{\"a\":\"\xED\xA0\x80\"}", "\xEF\xBB\xBF{}", "{\"a\":3.5e39}",
        R"([1e-50, 1e-45, -9223372036854775808, 18446744073709551615])", R"([-9223372036854775809])", R"({"a":"\uD800"})",
        R"({"a":"\udbff\udfff","b":"\ud7ff"})", R"({"a":-0,"b":-0.0,"c":0e0,"d":1E+2})",
    };
    for (const std::string& c : cases)
        for (const bool byName : { false, true }) {
            SCOPED_TRACE(c);
            EXPECT_EQ(ReadWhole(c, true, byName), ReadWhole(c, false, byName));
        }
    // Every byte of the records deleted or replaced: the same nodes or the same failure.
    const std::string replacements[] = { "", "\"", ",", "}", "]", "{", "[", "0", ".", "\\", " ", "\xC3" };
    for (size_t i = 0; i < records.size(); ++i)
        for (const std::string& r : replacements) {
            const std::string mutated = records.substr(0, i) + r + records.substr(i + 1);
            ASSERT_EQ(ReadWhole(mutated, true, i % 2 == 0), ReadWhole(mutated, false, i % 2 == 0)) << mutated;
        }
    // A copy of a kept node, and a member taken from a kept record, are built alike.
    JsonNode root = JsonNode::ParseDeferred(records);
    const JsonNode copy = root;
    auto members = root.TakeMembers();
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(copy.Dump(false), JsonNode::Parse(records).Dump(false));
    EXPECT_EQ(root.Dump(false), "{}");
    auto entries = members[0].second.TakeElements();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Member("1")->Member("positionZ")->AsText(), u"-2.50");
    EXPECT_EQ(entries[0].Member("1")->Member("positionZ")->AsFloat(), -2.5f);
    EXPECT_EQ(entries[1].Member("3")->IsNull(), true);
}

// The members of every element of the text's array, taken out all at once or element by
// element, up to the first element that is no object.
std::string MembersOfElements(const std::string& text, bool deferred, bool atOnce)
{
    std::string result;
    const std::string m = Message([&] {
        JsonNode array = deferred ? JsonNode::ParseDeferred(text) : JsonNode::Parse(text);
        std::vector<std::pair<std::string, JsonNode>> members;
        std::optional<size_t> stop;
        if (atOnce) {
            stop = array.TakeMembersOfElements(members);
        } else {
            std::vector<JsonNode> elements = array.TakeElements();
            for (size_t i = 0; i < elements.size() && !stop; ++i)
                if (!elements[i].IsObject())
                    stop = i;
                else
                    for (auto& member : elements[i].TakeMembers())
                        members.push_back(std::move(member));
        }
        for (auto& [key, value] : members)
            result += key + "=" + Described(std::move(value), false) + ",";
        result += stop ? "stop " + std::to_string(*stop) : "all";
        result += "|" + array.Dump(false);
    });
    return m == "(no failure)" ? result : "failed: " + m;
}

TEST(TextReadAgreement, MembersOfAllElementsAtOnceAreThoseOfEachElement)
{
    const std::string entries = R"([{"1": {"type": "TILE", "positionX": 2.0}}, {"2": {"a": [1, {}]}, "3": null},)"
                                R"( {"4": 1, "4": {"b": 2}}, {"k\u0065y": "\u00e9"}, {}, {"5": {"c": -2.50}}])";
    const std::string cases[] = {
        entries,
        R"([{"1": {}}, 7, {"2": {}}])",
        R"([[], {"1": {}}])",
        R"(["text", null])",
        R"([])",
        R"({"1": {}})",
        R"("text")",
        R"(7)",
        " [ { \"1\" : { } } , { } ] ",
    };
    for (const std::string& c : cases)
        for (const bool deferred : { false, true }) {
            SCOPED_TRACE(c);
            EXPECT_EQ(MembersOfElements(c, deferred, true), MembersOfElements(c, deferred, false));
            EXPECT_EQ(MembersOfElements(c, deferred, true), MembersOfElements(c, !deferred, false));
        }
    const std::string replacements[] = { "", "\"", ",", "}", "]", "{", "[", "0", " " };
    for (size_t i = 0; i < entries.size(); ++i)
        for (const std::string& r : replacements) {
            const std::string mutated = entries.substr(0, i) + r + entries.substr(i + 1);
            ASSERT_EQ(MembersOfElements(mutated, true, true), MembersOfElements(mutated, false, false)) << mutated;
        }
}

TEST(TextReadAgreement, TextsReadAsTheirUnitsWhetherAsciiOrNot)
{
    const struct {
        std::string json;
        std::u16string want;
    } cases[] = {
        { R"("")", u"" },
        { R"("Assets/Tiles/A_1.prefab")", u"Assets/Tiles/A_1.prefab" },
        { R"("\u0000\u0001 \u007f\t")", std::u16string(u"\0\x01 \x7f\t", 5) },
        { "\"\x7F\"", u"\x7f" },
        { "\"caf\xC3\xA9\"", u"caf\u00e9" },
        { "\"abcdefgh\xE2\x82\xAC\"", u"abcdefgh\u20ac" },
        { "\"\xF0\x9F\x98\x80x\"", u"\U0001F600x" },
        { R"("\u00e9\ud83d\ude00")", u"\u00e9\U0001F600" },
        { R"("\\ \"q\" \/")", u"\\ \"q\" /" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const std::string text = R"({"path":)" + c.json + "}";
        const auto read = VellFileUtilities::DeserializeObject<VellEditorObjectGroup>(text);
        ASSERT_TRUE(read && read->path);
        EXPECT_EQ(*read->path, c.want);
        EXPECT_EQ(ReadByText<VellEditorObjectGroup>(text), ReadByNode<VellEditorObjectGroup>(text));
    }
}

TEST(TextReadAgreement, EscapesNumbersAndNestingGiveTheSameRecordOrTheSameFailure)
{
    const std::string cases[] = {
        R"({"path":"\uD83D\uDE00 \u00e9 \u0000 \/ \b\f\n\r\t"})",
        R"({"path":"\uDC00"})",
        R"({"path":"\uD800"})",
        R"({"path":"\uD800x"})",
        R"({"path":"\uD800\u0041"})",
        R"({"path":"\uDBFF\uDFFF"})",
        R"({"path":"\x"})",
        "{\"path\":\"a\x01\"}",
        "{\"path\":\"\xC0\xAF\"}",
        "{\"path\":\"\xED\xA0\x80\"}",
        "\xEF\xBB\xBF{\"path\":\"bom\"}",
        "{\"pa\\u0074h\":\"escaped key\",\"path\":\"repeated through an escape\"}",
        R"({"path":-0,"categoryName":-9223372036854775808})",
        R"({"path":-9223372036854775809,"categoryName":18446744073709551615})",
        R"({"path":18446744073709551616,"categoryName":1e-50})",
        R"({"path":01})",
        R"({"path":1.})",
        R"({"path":.5})",
        R"({"path":1e})",
        R"({"path":+1})",
        R"({"path":1E+2,"categoryName":2.5e-3})",
        R"({"path":3.4028236e38})",
        R"({"countInWholeScene":7,"path":tru})",
        R"({"countInWholeScene":7,"path":nul})",
        R"({"countInWholeScene":true})",
        R"({"countInWholeScene":1,})",
        R"({"countInWholeScene":1 "path":"a"})",
        R"({"countInWholeScene" 1})",
        R"({"countInWholeScene":1}})",
        R"({"countInWholeScene":1} )",
        "\t\r\n {\"countInWholeScene\" : 1 } \n",
        R"({"objects":[{"l":"a","n":"1","t":"pos:0"},]})",
        R"({"junk":[1,2,{"a":[true,false,null,"\u0041"]}],"path":"after the skipped value"})",
        R"({"junk":[1,2,{"a":[tru]}],"path":"a"})",
        R"({"junk":{"a":1,"a":2},"path":"a repeat in a skipped value"})",
    };
    for (const std::string& c : cases) {
        SCOPED_TRACE(c);
        EXPECT_EQ(ReadByText<VellEditorObjectGroup>(c), ReadByNode<VellEditorObjectGroup>(c));
    }
    // Too deep a text fails in the stream with the member path; a comment after the value
    // (which the library's parse takes) gives the stream's result over the library's events.
    for (int depth : { 120, 126, 127, 128, 129, 600, 2000 }) {
        SCOPED_TRACE(depth);
        const std::string nested = R"({"junk":)" + std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']') + "}";
        const std::string byText = ReadByText<VellEditorObjectGroup>(nested);
        EXPECT_EQ(byText, ReadByText<VellEditorObjectGroup>(nested + "/* library */"));
        if (depth < 128)
            EXPECT_EQ(byText, ReadByNode<VellEditorObjectGroup>(nested));
        else
            EXPECT_EQ(byText, "failed: $.junk: The JSON text nests deeper than 128 levels.");
    }
}

} // namespace
