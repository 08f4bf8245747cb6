// Typed reads of texts agree with the object model's reads of the same texts: the writer's map
// files and the sample level's files read back as written, and mutated texts, odd escapes,
// numbers and nesting give the same record or the same failure by both routes; a text kept
// and built part by part gives the same nodes as its whole parse, whichever way its parts are
// taken out; placed objects handed over whole by the walk read as they read member by member.
#include "worldfiles/PartitionFileChunk.h"
#include "worldfiles/WorldConverters.h"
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
#include <cstring>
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
    // The generator is local and its seed fixed, so two calls with the same count give equal maps
    // and a failing text comes back on the next run. A smaller count gives the first objects of a
    // larger one.
    std::mt19937 random(7u);
    std::uniform_real_distribution<float> any(-5000.0f, 5000.0f);
    const float odd[] = { 0.0f, -0.0f, 0.1f, 1e-7f, 16777216.0f, 3.4e38f, 1.17549435e-38f, 0.3333333f, -2.5f, 90.0f };
    // Objects are dealt out in turn below, so a small count leaves groups and chunks empty: with a
    // count of 3, groups 0 to 2 hold one object each and the other nine hold none, and those empty
    // lists are written and read too.
    std::vector<VellEditorObjectGroup> groups(12);
    std::vector<PartitionFileChunk> chunks(5);
    for (size_t g = 0; g < groups.size(); ++g) {
        // The path carries what a JSON writer has to escape (quotes, a backslash, a tab) next to
        // characters of two and three UTF-8 bytes. The group's number at its end keeps the paths
        // distinct.
        groups[g].path = lang::text::DecodeUtf8Lossy("Assets/Tiles/X_\"quoted\"\\back\t\xC3\xA9\xE2\x82\xAC_" + std::to_string(g) + ".prefab");
        groups[g].tileType = static_cast<TileType>(g % 5);
        // Groups 0, 3, 6 and 9 have no category name, so both a present and an absent optional
        // text pass through the reads.
        groups[g].categoryName = g % 3 ? std::optional<std::u16string>(u"Walls") : std::nullopt;
    }
    for (int i = 0; i < count; ++i) {
        VellEditorObject o;
        const auto value = [&](int k) { return (i + k) % 4 == 0 ? odd[(i + k) % 10] : any(random); };
        // The values inside braces are evaluated from left to right, so the draws from the shared
        // generator fall to x, y and z in a fixed order.
        o.position = { value(0), value(1), value(2) };
        o.rotationEuler = { value(3), 90.0f * static_cast<float>(i % 4), value(5) };
        // The scale differs from one only where i is a multiple of 7, the first object included.
        o.scale = i % 7 ? platform::Vector3 { 1, 1, 1 } : platform::Vector3 { value(6), 1.5f, value(7) };
        // Object 0 gets -3, the one negative number; object 599 gets 599 * 7919 - 3 = 4743478,
        // still well inside an int.
        o.tileNumber = i * 7919 - 3;
        // Objects with an even i get a layer name that is not ASCII. Its last character lies
        // beyond the basic plane and takes two UTF-16 units, so surrogate pairs are written and
        // read as well.
        o.layerName = i % 2 ? u"Default" : u"L\u00e9\u20ac\U0001F600";
        auto& group = groups[static_cast<size_t>(i) % groups.size()];
        group.objects.push_back(o);
        // Raised together with the push above, so the count grows in step with the group's list.
        group.countInWholeScene++;
        VellEditorFullObjectForPartition p;
        // Assigning through the base reference fills just the inherited part of the partition
        // object. The tile type belongs to the derived part and has to be set separately, from the
        // group the object was dealt to.
        static_cast<VellEditorObject&>(p) = o;
        p.tileType = group.tileType;
        // Each object gets a partition group of its own, so one path can stand several times in a
        // chunk: objects 0 and 60 both go to chunk 0 with the path of group 0. A reader must keep
        // such groups apart and in order.
        PartitionFileGroup pg;
        pg.path = group.path;
        pg.objects.push_back(p);
        auto& chunk = chunks[static_cast<size_t>(i) % chunks.size()];
        // There are five chunks and the index is i % 5 as well, so a chunk is given the same
        // coordinates each time it comes round: chunk 0 gets x -2 and z 0, chunk 4 gets x 2 and z
        // -4. If the number of chunks changes, these two lines must change with it.
        chunk.x = i % 5 - 2;
        chunk.z = -(i % 5);
        (i % 2 ? chunk.containsForSimpleTilesByType : chunk.containsForOtherTilesByType).push_back(std::move(pg));
    }
    return { groups, chunks };
}

TEST(TextReadAgreement, TheWritersMapFilesReadBackAsWrittenByBothRoutes)
{
    // 600 objects fill the map evenly, 50 to each of the 12 groups and 120 to each of the 5
    // chunks.
    const auto [groups, chunks] = SeededMap(600);
    const std::string main = V::SerializeObject(groups);
    const std::string partition = V::SerializeObject(chunks);
    const std::string settings = V::SerializeObject(VellEditorMapSettings {});
    // The expected value is the input text itself, so this asks for more than agreement between
    // the routes: nothing may be lost, reordered or spelled otherwise on the way through the
    // records.
    EXPECT_EQ(ReadByText<std::vector<VellEditorObjectGroup>>(main), main);
    EXPECT_EQ(ReadByNode<std::vector<VellEditorObjectGroup>>(main), main);
    EXPECT_EQ(ReadByText<std::vector<PartitionFileChunk>>(partition), partition);
    EXPECT_EQ(ReadByNode<std::vector<PartitionFileChunk>>(partition), partition);
    EXPECT_EQ(ReadByText<VellEditorMapSettings>(settings), settings);
    // Indented, as the object model writes for reading.
    const std::string indented = JsonNode::Parse(main).Dump(true);
    // Compared with the compact text, not the indented one: the white space between tokens must
    // leave no trace in the records.
    EXPECT_EQ(ReadByText<std::vector<VellEditorObjectGroup>>(indented), main);
}

TEST(TextReadAgreement, TheSampleLevelsFilesReadAlikeByBothRoutes)
{
    const fs::path files = MORVANE_SAMPLE_LEVEL_FILES;
    // The skip comes before the directory is walked, since the recursive iterator throws on a path
    // that does not exist.
    if (!fs::is_directory(files))
        GTEST_SKIP() << "the sample level was not built";
    int read = 0;
    for (const auto& entry : fs::recursive_directory_iterator(files)) {
        const std::string name = entry.path().filename().string();
        // The two suffixes decide which record type a file is read as; files with other names are
        // passed over and not counted.
        const bool isMain = name.ends_with("_main.json.txt"), isPartition = name.ends_with("_Partition.json.txt");
        if (!isMain && !isPartition)
            continue;
        // Binary mode keeps line ends as they are stored, so that the readers and any positions
        // they report refer to the file's real bytes.
        std::ifstream in(entry.path(), std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as the
        // declaration of a function.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(name);
        if (isMain)
            EXPECT_EQ(ReadByText<std::vector<VellEditorObjectGroup>>(text), ReadByNode<std::vector<VellEditorObjectGroup>>(text));
        else
            EXPECT_EQ(ReadByText<std::vector<PartitionFileChunk>>(text), ReadByNode<std::vector<PartitionFileChunk>>(text));
        ++read;
    }
    // A directory that exists but holds no matching file fails here, where the loop alone would
    // pass without having compared anything.
    EXPECT_GT(read, 0);
}

// Every byte of a written text deleted, or replaced by one of the bytes that change its
// grammar: both routes give the same record or the same failure, messages and positions
// included.
TEST(TextReadAgreement, MutatedTextsGiveTheSameRecordOrTheSameFailure)
{
    // Three objects are enough here, as the number of reads grows with the length of the text
    // times the number of replacements.
    const auto [groups, chunks] = SeededMap(3);
    // The cut goes by bytes and not by records, and the added brackets close an object list, a
    // group and the list of groups. At full length that is 423 bytes, each tried with 18
    // replacements: 7614 texts, each read three times.
    const std::string text = V::SerializeObject(groups).substr(0, 420) + "]}]";
    const std::string replacements[] = { "", "\"", ",", "}", "]", "{", "[", "0", "-", ".", "e", "\\", "x", " ", "\x01", "\xC3", "\xEF\xBB\xBF", "/" };
    int compared = 0;
    for (size_t i = 0; i < text.size(); ++i)
        for (const std::string& r : replacements) {
            // The empty replacement deletes the byte, and the three-byte one lengthens the text by
            // two. At the last byte substr(i + 1) starts exactly at the end, which is allowed and
            // gives an empty rest.
            const std::string mutated = text.substr(0, i) + r + text.substr(i + 1);
            const std::string byText = ReadByText<std::vector<VellEditorObjectGroup>>(mutated);
            // Stops at the first text that differs and prints it; with thousands of variants a
            // single cause could otherwise report itself thousands of times.
            ASSERT_EQ(byText, ReadByNode<std::vector<VellEditorObjectGroup>>(mutated)) << mutated;
            // A comment first sends the text to the library's own parse: the same record, or a
            // failure too (its line moves by one).
            const std::string byLibrary = ReadByText<std::vector<VellEditorObjectGroup>>("//\n" + mutated);
            // With the start position 0, rfind can match at the very beginning alone, so this is a
            // test for the prefix: a record whose texts contain the words further on is not taken
            // for a failure.
            if (byText.rfind("failed: ", 0) == 0)
                ASSERT_EQ(byLibrary.rfind("failed: ", 0), 0u) << mutated;
            else
                ASSERT_EQ(byText, byLibrary) << mutated;
            ++compared;
        }
    // Guards against a base text that has become too short: with 18 replacements it takes at least
    // 278 bytes to pass.
    EXPECT_GT(compared, 5000);
}

// The node's answers through every reading operation: kinds, members by taking them out and
// by name, elements, scalars as texts, the compact text.
std::string Described(JsonNode node, bool byName)
{
    // The node is taken by value because the branches below empty it; the caller's node stays
    // whole. The kind goes first, so two nodes that print alike but differ in kind still give
    // different descriptions.
    std::string out = std::to_string(static_cast<int>(node.kind()));
    if (node.IsObject() && byName) {
        out += "{" + std::to_string(node.Count());
        // This way leaves the node as it was, and passes byName on unchanged. A key that Keys
        // lists but HasMember denies shows as a question mark in place of the equals sign.
        for (const std::string& key : node.Keys())
            out += key + (node.HasMember(key) ? "=" : "?") + Described(*node.Member(key), byName) + ",";
        // No text in these tests has a member of this name as written, so the exclamation mark
        // would show a lookup that finds what is not there.
        return out + (node.HasMember("absent") ? "!" : "") + "}";
    }
    if (node.IsObject()) {
        out += "{";
        // The flag flips on the way down, so one description mixes both ways: for {"a":{"b":1}}
        // with byName false, the outer members are taken out and the inner object is read by its
        // keys.
        for (auto& [key, value] : node.TakeMembers())
            out += key + "=" + Described(std::move(value), !byName) + ",";
        // Dumped after the members were taken, so this records what taking them leaves behind in
        // the node.
        return out + node.Dump(false) + "}";
    }
    if (node.IsArray()) {
        out += "[";
        // The elements are moved out, and the flag flips here too, so objects in an array are read
        // the other way from the array's surroundings.
        for (JsonNode& item : node.TakeElements())
            out += Described(std::move(item), !byName) + ",";
        return out + node.Dump(false) + "]";
    }
    // For scalars the text form and the compact dump are both kept; a node that gives no text
    // shows as (none).
    return out + ":" + lang::text::EncodeUtf8(node.AsText().value_or(u"(none)")) + ":" + node.Dump(false);
}

// Gives one string for all that can be observed of a text's nodes, or the failure's message with a
// prefix. The callers compare the string for a deferred and a whole parse of the same text.
std::string ReadWhole(const std::string& text, bool deferred, bool byName)
{
    std::string result;
    // Parsing and all the reading happen inside the guarded call, so a failure counts the same
    // whether the parse raises it or a later operation on a node does.
    const std::string m = Message([&] {
        const JsonNode node = deferred ? JsonNode::ParseDeferred(text, u"f.json") : JsonNode::Parse(text, u"f.json");
        // The node is const and each description works on a copy, so the second starts from a
        // whole node although the first took its members out.
        result = node.Dump(true) + "|" + Described(node, byName) + "|" + Described(node, !byName);
    });
    return m == "(no failure)" ? result : "failed: " + m;
}

TEST(TextReadAgreement, AKeptTextGivesTheNodesOfItsWholeParse)
{
    // The numbers are spelled in ways a conversion would lose (2.0, -2.50, 1E-3, -0), so a route
    // that rebuilt a number's text instead of keeping it would show in the dumps.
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
        // Numbers about the lengths up to which they convert without a look.
        R"([999999999999999999, -99999999999999999, 9999999999999999999, -9999999999999999999, -999999999999999999])",
        R"([0.00000000000000000000000000001, 0.000000000000000000000000000001, -0.0000000000000000000000000001])",
        R"([0.0000000000000000000000000000000000000000000001, 99999999999999999999999999999.5])",
        R"([999999999999999999999999999999999999999.0, 340282356779733661637539395458142568448.0, 1234567890123456789012345678.9])",
        "{\"a\":\"" + std::string(40, 'x') + "\\\"" + std::string(9, 'y') + "\\\\\",\"b\":\"" + std::string(23, 'z') + "\"}",
    };
    for (const std::string& c : cases)
        for (const bool byName : { false, true }) {
            SCOPED_TRACE(c);
            EXPECT_EQ(ReadWhole(c, true, byName), ReadWhole(c, false, byName));
        }
    // Every byte of the records deleted or replaced: the same nodes or the same failure.
    const std::string replacements[] = { "", "\"", ",", "}", "]", "{", "[", "0", ".", "\\", " ", "\xC3" };
    // The step through each byte also hits escapes and key quotes, where a text kept unbuilt has
    // to find the same end of a string as a full parse does.
    for (size_t i = 0; i < records.size(); ++i)
        for (const std::string& r : replacements) {
            const std::string mutated = records.substr(0, i) + r + records.substr(i + 1);
            // ReadWhole describes the node both ways in any case; the flag only decides which
            // comes first. Alternating it with the position gives both orders a share of the
            // mutated texts without doubling the reads.
            ASSERT_EQ(ReadWhole(mutated, true, i % 2 == 0), ReadWhole(mutated, false, i % 2 == 0)) << mutated;
        }
    // A copy of a kept node, and a member taken from a kept record, are built alike.
    JsonNode root = JsonNode::ParseDeferred(records);
    // The copy is made before anything is taken from root. The checks below then show that the two
    // are independent: root is left as an empty object while the copy still dumps the entire text.
    const JsonNode copy = root;
    auto members = root.TakeMembers();
    // A fatal check, because the next step indexes the list; the one member is Array.
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(copy.Dump(false), JsonNode::Parse(records).Dump(false));
    EXPECT_EQ(root.Dump(false), "{}");
    auto entries = members[0].second.TakeElements();
    ASSERT_EQ(entries.size(), 2u);
    // AsText gives the number as it was written, with its trailing zero, while AsFloat gives the
    // value -2.5. Both must survive two levels of taking out.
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
        // Holds the index of the first element that is no object; empty means that all were
        // objects.
        std::optional<size_t> stop;
        if (atOnce) {
            // Fills the caller's list and returns where it stopped. Members of the elements before
            // that point stay in the list: for [{"1":{}},7,{"2":{}}] it holds the member 1 and the
            // stop is 1.
            stop = array.TakeMembersOfElements(members);
        } else {
            // The reference for the call above, built from the two simpler operations. The loop
            // ends as soon as stop is set, so no member of a later element is added.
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
        // What is left in the array is part of the result, so both ways must also leave it in the
        // same state, even when they stopped early.
        result += "|" + array.Dump(false);
    });
    return m == "(no failure)" ? result : "failed: " + m;
}

TEST(TextReadAgreement, MembersOfAllElementsAtOnceAreThoseOfEachElement)
{
    // Holds a key repeated within one element, an escaped key and an empty object, which adds no
    // member but must not end the walk.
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
            // The check above compares the two ways on one kind of parse; this one crosses the
            // kinds. Over both values of deferred, all four combinations are tied together.
            EXPECT_EQ(MembersOfElements(c, deferred, true), MembersOfElements(c, !deferred, false));
        }
    const std::string replacements[] = { "", "\"", ",", "}", "]", "{", "[", "0", " " };
    for (size_t i = 0; i < entries.size(); ++i)
        for (const std::string& r : replacements) {
            const std::string mutated = entries.substr(0, i) + r + entries.substr(i + 1);
            // Just the two extremes are compared here, a kept text taken at once against a whole
            // parse taken element by element.
            ASSERT_EQ(MembersOfElements(mutated, true, true), MembersOfElements(mutated, false, false)) << mutated;
        }
}

TEST(TextReadAgreement, TextsReadAsTheirUnitsWhetherAsciiOrNot)
{
    // The value that begins with a zero unit is built with its length of 5, since a plain literal
    // would end at that unit and give an empty string.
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
        // Both are dereferenced below, so a missing record or path has to end the test here.
        ASSERT_TRUE(read && read->path);
        // Checks against a fixed expectation; the comparison of the routes that follows would not
        // notice a mistake that both make alike.
        EXPECT_EQ(*read->path, c.want);
        EXPECT_EQ(ReadByText<VellEditorObjectGroup>(text), ReadByNode<VellEditorObjectGroup>(text));
    }
}

TEST(TextReadAgreement, EscapesNumbersAndNestingGiveTheSameRecordOrTheSameFailure)
{
    // Several cases put a field before or after the odd value. That shows whether the reader finds
    // the true end of a text such as "x\\" and goes on correctly, and whether a late failure wins
    // over fields already read.
    const std::string cases[] = {
        R"({"path":"\uD83D\uDE00 \u00e9 \u0000 \/ \b\f\n\r\t"})",
        R"({"path":"\uDC00"})",
        R"({"path":"\n\"x","countInWholeScene":5})",
        R"({"path":"\"\"\"","countInWholeScene":6})",
        R"({"path":"\\","countInWholeScene":7})",
        R"({"path":"x\\","categoryName":"\"y","countInWholeScene":8})",
        R"({"path":"\u00e9\"","countInWholeScene":9})",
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
        // The object counts as a level too: 127 arrays make 128 levels, which is still allowed,
        // and 128 arrays make 129, which is not.
        const std::string nested = R"({"junk":)" + std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']') + "}";
        const std::string byText = ReadByText<VellEditorObjectGroup>(nested);
        // The trailing comment changes the route but not the value, so the result has to be equal
        // on either side of the limit, the failure message included.
        EXPECT_EQ(byText, ReadByText<VellEditorObjectGroup>(nested + "/* library */"));
        // Up to the limit the node route serves as the measure; beyond it the exact message is
        // spelled out, with the path of the member where the nesting began.
        if (depth < 128)
            EXPECT_EQ(byText, ReadByNode<VellEditorObjectGroup>(nested));
        else
            EXPECT_EQ(byText, "failed: $.junk: The JSON text nests deeper than 128 levels.");
    }
}

// ---- Placed objects handed over whole -------------------------------------------------------

// A converter's reader with every event forwarded, but that does not say it reads by position:
// its objects' members come one by one, through the driver's frames.
class MemberByMember final : public ValueReader {
public:
    // Keeps a reference, so the inner reader must outlive this one.
    explicit MemberByMember(const ValueReader& inner) : m_inner(inner) {}
    std::string_view Expected() const override { return m_inner.Expected(); }
    void Null(void* t, ReadContext& c) const override { m_inner.Null(t, c); }
    void Bool(void* t, bool v, ReadContext& c) const override { m_inner.Bool(t, v, c); }
    void Integer(void* t, int64_t v, ReadContext& c) const override { m_inner.Integer(t, v, c); }
    void Unsigned(void* t, uint64_t v, ReadContext& c) const override { m_inner.Unsigned(t, v, c); }
    void Float(void* t, float v, std::string_view raw, ReadContext& c) const override { m_inner.Float(t, v, raw, c); }
    void Text(void* t, std::string_view v, ReadContext& c) const override { m_inner.Text(t, v, c); }
    // The answer goes through Own, because the inner reader may name itself as the one to carry on
    // with the object.
    ReadTarget BeginObject(void* t, ReadFrame& f, ReadContext& c) const override { return Own(m_inner.BeginObject(t, f, c)); }
    // Handed on unchanged, unlike the answer of BeginObject: the target belongs to the member's
    // value, which is read by whatever reader the inner one chose.
    ReadTarget Member(void* t, std::string_view key, ReadFrame& f, ReadContext& c) const override { return m_inner.Member(t, key, f, c); }
    void EndObject(void* t, ReadFrame& f, ReadContext& c) const override { m_inner.EndObject(t, f, c); }
    ReadTarget BeginArray(void* t, ReadFrame& f, ReadContext& c) const override { return Own(m_inner.BeginArray(t, f, c)); }
    ReadTarget Element(void* t, ReadFrame& f, ReadContext& c) const override { return m_inner.Element(t, f, c); }
    void EndArray(void* t, ReadFrame& f, ReadContext& c) const override { m_inner.EndArray(t, f, c); }

private:
    ReadTarget Own(ReadTarget t) const
    {
        // If the inner reader names itself, this wrapper takes its place. Otherwise the driver
        // would carry on with the inner reader directly and the object's members would no longer
        // pass through here. A target with another reader is left alone.
        if (t.reader == &m_inner)
            t.reader = this;
        return t;
    }
    const ValueReader& m_inner;
};

// Stands in for a converter and changes nothing but the reader it hands out. Names, type matching
// and writing come from the inner converter, so a difference between two reads can only come from
// the way objects are read.
class MemberByMemberConverter final : public JsonConverter {
public:
    // The reader is built from the parameter, so it does not depend on the order of the two
    // fields. Both the inner converter and the reader it returns are held by reference and must
    // stay alive.
    explicit MemberByMemberConverter(const JsonConverter& inner) : m_inner(inner), m_reader(inner.ObjectReader()) {}
    std::string_view Name() const override { return m_inner.Name(); }
    bool CanConvert(const lang::TypeInfo& type) const override { return m_inner.CanConvert(type); }
    bool CanRead() const override { return m_inner.CanRead(); }
    void WriteJson(JsonOut& out, const void* value) const override { m_inner.WriteJson(out, value); }
    const ValueReader& ObjectReader() const override { return m_reader; }

private:
    const JsonConverter& m_inner;
    MemberByMember m_reader;
};

const ConverterList& MemberByMemberList()
{
    // Owns the wrappers for the rest of the run, as the list below holds bare pointers to them.
    // They live on the heap, so their addresses hold while the vector grows and is returned.
    static const auto wrapped = [] {
        std::vector<std::unique_ptr<MemberByMemberConverter>> made;
        // Wrapped in the order of the original list, so a lookup that depends on the order picks
        // the matching converter in both.
        for (const JsonConverter* c : WorldConverterList())
            made.push_back(std::make_unique<MemberByMemberConverter>(*c));
        return made;
    }();
    // Must come after wrapped, which it reads while it is being set up. Statics are destroyed in
    // reverse order, so the list also goes before the objects it points to.
    static const ConverterList list = [] {
        ConverterList l;
        for (const auto& c : wrapped)
            l.push_back(c.get());
        return l;
    }();
    return list;
}

uint32_t Bits(float v)
{
    uint32_t b = 0;
    // Copying the bytes gives the exact representation, so 0.0 and -0.0, which compare equal as
    // floats, give different numbers here, and a NaN can be compared at all.
    std::memcpy(&b, &v, sizeof b);
    return b;
}

void DescribeObject(const VellEditorObject& o, std::string& out)
{
    // The brackets tell an absent layer name from one that is empty, or that happens to read none.
    out += o.layerName ? "[" + lang::text::EncodeUtf8(*o.layerName) + "]" : "none";
    out += " " + std::to_string(o.tileNumber);
    // Nine numbers in a fixed order: position, rotation and scale, each as x, y, z.
    for (const platform::Vector3& v : { o.position, o.rotationEuler, o.scale })
        for (float f : { v.x, v.y, v.z })
            out += " " + std::to_string(Bits(f));
    out += "\n";
}

std::string Described(const std::vector<VellEditorObjectGroup>& groups)
{
    // The written text covers the remaining fields of the groups; the lines added per object make
    // the comparison of floats independent of how the writer prints them.
    std::string out = V::SerializeObject(groups) + "\n";
    for (const auto& g : groups)
        for (const auto& o : g.objects)
            DescribeObject(o, out);
    return out;
}

std::string Described(const std::vector<PartitionFileChunk>& chunks)
{
    std::string out = V::SerializeObject(chunks) + "\n";
    for (const auto& c : chunks)
        for (const auto* list : { &c.containsForSimpleTilesByType, &c.containsForOtherTilesByType })
            for (const auto& g : *list)
                for (const auto& o : g.objects) {
                    // Objects in a partition carry their own tile type, so it goes before the
                    // common description.
                    out += std::to_string(static_cast<int>(o.tileType)) + " ";
                    DescribeObject(o, out);
                }
    return out;
}

// The typed read of a text with the world's converters, or with members one by one: the
// records (floats to the bit), "nothing", or the failure's message.
template <class T>
std::string ReadWith(const std::string& text, const ConverterList& converters)
{
    // The target and the reader passed with it must be of the same type, since readers are given
    // their targets as untyped pointers.
    std::optional<T> value;
    const std::string m = Message([&] { ReadJsonText(text, JsonTraits<std::optional<T>>::Reader(), &value, converters, u"map.json"); });
    // Whatever was read before the failure is dropped: a failed read is described by its message
    // alone.
    if (m != "(no failure)")
        return "failed: " + m;
    return value ? Described(*value) : "nothing";
}

template <class T>
void ExpectWholeAsMemberByMember(const std::string& text)
{
    // A fatal failure leaves this helper but not the test that called it, so the callers' loops go
    // on to their next text.
    ASSERT_EQ(ReadWith<T>(text, WorldConverterList()), ReadWith<T>(text, MemberByMemberList())) << text;
}

TEST(TextReadAgreement, PlacedObjectsHandedOverWholeReadAsMemberByMember)
{
    const auto [groups, chunks] = SeededMap(600);
    const std::string main = V::SerializeObject(groups);
    const std::string partition = V::SerializeObject(chunks);
    ExpectWholeAsMemberByMember<std::vector<VellEditorObjectGroup>>(main);
    ExpectWholeAsMemberByMember<std::vector<PartitionFileChunk>>(partition);
    ExpectWholeAsMemberByMember<std::vector<VellEditorObjectGroup>>(JsonNode::Parse(main).Dump(true));

    const fs::path files = MORVANE_SAMPLE_LEVEL_FILES;
    // Unlike the test of the sample level above, this one does not skip without the files, because
    // the rest of it does not need them.
    if (fs::is_directory(files))
        for (const auto& entry : fs::recursive_directory_iterator(files)) {
            const std::string name = entry.path().filename().string();
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            SCOPED_TRACE(name);
            if (name.ends_with("_main.json.txt"))
                ExpectWholeAsMemberByMember<std::vector<VellEditorObjectGroup>>(text);
            else if (name.ends_with("_Partition.json.txt"))
                ExpectWholeAsMemberByMember<std::vector<PartitionFileChunk>>(text);
        }

    // Objects of every odd form: values of each JSON kind, numbers the walk converts or not, too
    // few or too many values, repeated and escaped keys and texts, nested values.
    const std::string objects[] = {
        R"({"l":"Default","n":"12","t":"pos:x!1?z!2|scale:1|rot:0"})",
        R"({"l":null,"n":"12","t":"pos:0|scale:1|rot:0"})",
        R"({"l":"a","n":null,"t":"pos:0|scale:1|rot:0"})",
        R"({"l":"a","n":"1","t":null})",
        R"({"l":"a","n":12,"t":"pos:0|scale:1|rot:0"})",
        R"({"l":"a","n":-12,"t":"pos:0|scale:1|rot:0"})",
        R"({"l":"a","n":-0,"t":"pos:0|scale:1|rot:0"})",
        R"({"l":"a","n":0,"t":"pos:0|scale:1|rot:0"})",
        R"({"l":"a","n":1.0,"t":"pos:0|scale:1|rot:0"})",
        R"({"l":"a","n":1e2,"t":"pos:0|scale:1|rot:0"})",
        R"({"l":"a","n":-0.0,"t":"pos:0|scale:1|rot:0"})",
        R"({"l":"a","n":9223372036854775807,"t":"pos:0"})",
        R"({"l":"a","n":18446744073709551615,"t":"pos:0"})",
        R"({"l":"a","n":18446744073709551616,"t":"pos:0"})",
        R"({"l":"a","n":-9223372036854775809,"t":"pos:0"})",
        R"({"l":"a","n":1e-50,"t":"pos:0"})",
        R"({"l":"a","n":3.5e38,"t":"pos:0"})",
        R"({"l":true,"n":"1","t":"pos:0"})",
        R"({"l":-0,"n":"1","t":"pos:0"})",
        R"({"l":-7,"n":"1","t":"pos:0"})",
        R"({"l":false,"n":true,"t":"pos:0"})",
        R"({"l":1.50,"n":"2","t":"pos:0"})",
        R"({"l":"a","n":"1"})",
        R"({"l":"a"})",
        R"({})",
        R"({"l":"a","n":"1","t":"pos:0","x":"5"})",
        R"({"l":"a","n":"1","t":"pos:0","x":"5","y":"6"})",
        R"({"l":"a","n":"1","t":"pos:0","x":"5","y":"6","z":7})",
        R"({"l":"a","n":"1","l":"b","t":"pos:0"})",
        R"({"l":"a","n":"1","t":"pos:0","n":"2"})",
        R"({"l":"a","\u006e":"1","t":"pos:0"})",
        R"({"l":"a\u00e9","n":"1","t":"pos:0"})",
        R"({"l":"\uD800","n":"1","t":"pos:0"})",
        R"({"l":"a\"b","n":"1","t":"pos:x!\u0031"})",
        R"({"l":"a","n":"1","t":{"x":1}})",
        R"({"l":"a","n":"1","t":[1]})",
        R"({"l":{},"n":"1","t":"pos:0"})",
        R"({"l":"a","n":"1x","t":"pos:0"})",
        R"({"l":"a","n":"99999999999","t":"pos:0"})",
        R"({"l":"a","n":"1","t":"pos:x!nan"})",
        R"({"l":"a","n":"1","t":"junk"})",
        R"({"n":"1","t":"pos:0","l":"a"})",
        R"({"a":"x","b":"7","c":"pos:y!3|scale:2|rot:x!90"})",
        R"({"layer":"L","num":"5","trans":"pos:0|scale:1|rot:0","t":3})",
        R"({"layer":"L","num":"5","trans":"pos:0|scale:1|rot:0","t":"3"})",
        R"({"layer":"L","num":"5","trans":"pos:0|scale:1|rot:0","t":null})",
        R"({"layer":"L","num":"5","trans":"pos:0|scale:1|rot:0","t":3.5})",
        R"({"layer":"L","num":"5","trans":"pos:0|scale:1|rot:0","t":-0})",
        "{ \"l\" : \"a\" ,\n \"n\" :\t\"1\" , \"t\" : \"pos:0\" }",
        R"("not an object")",
        R"(null)",
        R"(5)",
    };
    for (const std::string& o : objects) {
        SCOPED_TRACE(o);
        // The object stands twice in the list, so the second is read right after the first by the
        // same readers and would show anything the first left behind.
        ExpectWholeAsMemberByMember<std::vector<VellEditorObjectGroup>>(R"([{"path":"p","objects":[)" + o + "," + o + "]}]");
        // The same object goes through the partition's type as well, which extends the plain
        // placed object and has a list of its own.
        ExpectWholeAsMemberByMember<std::vector<PartitionFileChunk>>(R"([{"x":1,"containsForOtherTilesByType":[{"path":"p","objects":[)" + o + "]}]}]");
    }
}

// Every byte of the writer's texts deleted, or replaced by one of the bytes that change their
// grammar: the same records or the same failure, message, line and column included.
TEST(TextReadAgreement, MutatedPlacedObjectsReadAsMemberByMember)
{
    const auto [groups, chunks] = SeededMap(3);
    // The first two groups and the first two chunks hold one object each, which keeps the texts
    // short enough to try every byte.
    const std::string main = V::SerializeObject(std::vector<VellEditorObjectGroup>(groups.begin(), groups.begin() + 2));
    const std::string partition = V::SerializeObject(std::vector<PartitionFileChunk>(chunks.begin(), chunks.begin() + 2));
    const std::string replacements[] = { "", "\"", ",", "}", "]", "{", "[", ":", "0", "-", ".", "\\", "n", "\x01" };
    int compared = 0;
    for (const std::string* text : { &main, &partition })
        for (size_t i = 0; i < text->size(); ++i)
            for (const std::string& r : replacements) {
                const std::string mutated = text->substr(0, i) + r + text->substr(i + 1);
                // The address tells which of the two texts is being changed, and so which record
                // type it is read as.
                if (text == &main)
                    ExpectWholeAsMemberByMember<std::vector<VellEditorObjectGroup>>(mutated);
                else
                    ExpectWholeAsMemberByMember<std::vector<PartitionFileChunk>>(mutated);
                ++compared;
            }
    // With 14 replacements this needs at least 715 bytes in the two texts together, so the test
    // cannot pass on nearly empty ones.
    EXPECT_GT(compared, 10000);
}

} // namespace
