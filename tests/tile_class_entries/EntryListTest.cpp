// The entry list's lines of the tile classes, their records and the decal against the hand-kept
// list of their rows (data/TileClassRows.tsv), line by line: the same indices in the same
// order, the variety of each kind, the crossing signature of the row's arguments and result,
// the wrapper name that the naming rule builds from the row, and the providing module. And
// every one of them is provided once the module has registered.
#include "bindings/runtime/ProvidedEntries.h"
#include "bindings/tiles/TileClassEntries.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Keeps empty parts: "a\t\tb" cut at tabs gives "a", "" and "b", and a text without the separator
// gives one part, so the result is never empty. The separator must not be empty, or the search
// would stay in one place for ever.
std::vector<std::string> Split(const std::string& text, const std::string& separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + separator.size())
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

// One hand-kept row in the file's own wording; Kind, Variety and WrapperName turn it into the
// list's spelling.
struct Row {
    int index;
    std::string member, kind, arguments, result;
};

std::vector<Row> HandRows()
{
    std::vector<Row> rows;
    std::ifstream in(TILE_CLASS_ROWS);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        auto c = Split(line, "\t");
        // EXPECT, because ASSERT can't be used in a function that returns a value. A row with
        // another number of columns is reported and left out, so the indexing below stays in
        // range.
        EXPECT_EQ(c.size(), 5u) << line;
        if (c.size() == 5)
            rows.push_back({ std::stoi(c[0]), c[1], c[2], c[3], c[4] });
    }
    return rows;
}

// index -> the list's columns after the index.
std::map<int, std::vector<std::string>> ListLines()
{
    std::map<int, std::vector<std::string>> lines;
    std::ifstream in(BINDING_ENTRY_LIST);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        auto c = Split(line, "\t");
        // Split gives at least one part, so begin() + 1 is valid. With the index gone, line[1] is
        // the variety. A repeated index replaces the earlier line.
        lines[std::stoi(c[0])] = { c.begin() + 1, c.end() };
    }
    return lines;
}

// The crossing kind of a row's crossing text.
std::string Kind(const std::string& crossing)
{
    static const std::map<std::string, std::string> plain = {
        { "none", "void" }, { "string", "obj" }, { "bool word", "bool" }, { "int32", "i32" }, { "float", "f32" },
        { "enum (TileType)", "enum32" }, { "value struct (3-float vector)", "full:Vector3" },
    };
    if (auto it = plain.find(crossing); it != plain.end())
        return it->second;
    // rfind at position 0 is a starts-with test: "object handle (mesh)" and "object handle
    // (material)" both give "obj".
    if (crossing.rfind("object handle (", 0) == 0)
        return "obj";
    if (crossing.rfind("struct handle (", 0) == 0)
        return "struct";
    ADD_FAILURE() << "unknown crossing " << crossing;
    return "?";
}

// The type token of a parameter in a wrapper name.
std::string TypeToken(const std::string& crossing)
{
    // Needed just for method parameters other than `this`, so a crossing found only on fields or
    // results has no token here.
    static const std::map<std::string, std::string> tokens = {
        { "bool word", "SystemSystem_Boolean" },
        { "int32", "SystemSystem_Int32" },
        { "float", "SystemSystem_Single" },
        { "string", "SystemSystem_String" },
        { "object handle (TileParameters)", "Morvane3DTilesMorvane3D_Tiles_TileParameters" },
        { "object handle (material)", "EngineEngine_Material" },
        { "object handle (mesh)", "EngineEngine_Mesh" },
    };
    auto it = tokens.find(crossing);
    if (it == tokens.end()) {
        ADD_FAILURE() << "no type token for " << crossing;
        return "?";
    }
    return it->second;
}

struct Parameter {
    std::string name, crossing;
};

// "this: object handle (Decal), inEditor: bool word" gives two parameters. Names and crossings
// must not contain ", " or ": " themselves.
std::vector<Parameter> Parameters(const std::string& arguments)
{
    std::vector<Parameter> parameters;
    if (arguments == "none")
        return parameters;
    for (const auto& argument : Split(arguments, ", ")) {
        auto nameAndCrossing = Split(argument, ": ");
        EXPECT_EQ(nameAndCrossing.size(), 2u) << argument;
        if (nameAndCrossing.size() == 2)
            parameters.push_back({ nameAndCrossing[0], nameAndCrossing[1] });
    }
    return parameters;
}

// Result "float" with arguments "this: object handle (Decal)" gives "f32(obj thisHandle)". A
// constructor answers "obj" whatever its result column says.
std::string Signature(const Row& row)
{
    std::string out = row.kind == "constructor" ? "obj" : Kind(row.result);
    out += "(";
    bool first = true;
    for (const auto& p : Parameters(row.arguments)) {
        const std::string kind = Kind(p.crossing);
        // Strings get the "Handle" suffix too, since their kind is "obj".
        const bool handle = kind == "obj" || kind == "struct";
        out += (first ? "" : ", ") + kind + " " + p.name + (handle ? "Handle" : "");
        first = false;
    }
    return out + ")";
}

std::string Variety(const std::string& kind)
{
    static const std::map<std::string, std::string> varieties = {
        { "constructor", "Constructor" }, { "field get", "FieldGet" }, { "field set", "FieldSet" },
        { "static field get", "FieldGet" }, { "static field set", "FieldSet" }, { "method", "Method" },
        { "box", "Box" }, { "unbox", "Unbox" },
    };
    // An unknown kind gives "?" without a failure of its own; the comparison with the list's line
    // shows it.
    auto it = varieties.find(kind);
    return it == varieties.end() ? "?" : it->second;
}

// The wrapper name by the naming rule: the type (namespace without dots, nested names joined
// by "_"), the variety, the member, and for a method its parameter names and type tokens.
std::string WrapperName(const Row& row)
{
    std::string member = row.member.substr(0, row.member.find('('));
    if (row.kind == "box" || row.kind == "unbox")
        return (row.kind == "box" ? "Box" : "Unbox") + std::string("Morvane3D_Tiles_") + member;
    // The last part is the member and the rest the nested type, so the row needs a dot, for a
    // constructor too: without one, path is empty when front() is read below.
    auto path = Split(member, ".");
    const std::string last = path.back();
    path.pop_back();
    std::string type;
    for (const auto& part : path)
        type += (type.empty() ? "" : "_") + part;
    std::string name = (path.front() == "Decal" ? "TestNameSpace" : "Morvane3DTiles") + type;
    if (row.kind == "constructor")
        return name + "Constructor";
    // The names come first, then the tokens, with nothing between the two groups: SetInEditor with
    // a bool inEditor gives "MethodSetInEditor_inEditorSystemSystem_Boolean".
    if (row.kind == "method") {
        name += "Method" + last;
        std::string names, tokens;
        for (const auto& p : Parameters(row.arguments)) {
            if (p.name == "this")
                continue;
            names += "_" + p.name;
            tokens += (tokens.empty() ? "" : "_") + TypeToken(p.crossing);
        }
        return name + names + tokens;
    }
    const bool get = row.kind.find("get") != std::string::npos;
    // "maxAngle" becomes "MaxAngle". The cast is there because toupper is undefined for negative
    // char values.
    return name + (get ? "FieldGet_" : "FieldSet_") + char(std::toupper(static_cast<unsigned char>(last[0]))) + last.substr(1);
}

TEST(TileClassEntryList, EveryRowMatchesItsLineOfTheEntryList)
{
    const auto rows = HandRows();
    // 38 + 14 + 54 + 79 + 12 + 22, the sizes of the ranges in the next test. A missing or
    // shortened file stops here.
    ASSERT_EQ(rows.size(), 219u);
    const auto list = ListLines();
    std::map<int, int> seen;
    for (const auto& row : rows) {
        SCOPED_TRACE("entry " + std::to_string(row.index) + " " + row.member);
        EXPECT_EQ(seen[row.index]++, 0) << "listed twice";
        auto it = list.find(row.index);
        // ASSERT, since the iterator is dereferenced next; a missing line ends the test at that
        // row.
        ASSERT_NE(it, list.end());
        const auto& line = it->second;
        ASSERT_EQ(line.size(), 5u);
        EXPECT_EQ(line[1], Variety(row.kind));
        EXPECT_EQ(line[2], WrapperName(row));
        EXPECT_EQ(line[3], Signature(row));
        EXPECT_EQ(line[4], "provided bindings_tiles");
    }
}

TEST(TileClassEntryList, TheRowsAreTheFourTablesInTheirOrder)
{
    std::vector<int> expected;
    auto range = [&](int first, int last) {
        for (int i = first; i <= last; ++i)
            expected.push_back(i);
    };
    // The ranges stand in the file's order, not by number. The vectors are compared whole, so a
    // missing, extra, doubled or moved row fails.
    range(8906, 8943);
    range(5200, 5213);
    range(6887, 6940);
    range(9206, 9284);
    range(9448, 9459);
    range(8979, 9000);
    std::vector<int> got;
    for (const auto& row : HandRows())
        got.push_back(row.index);
    EXPECT_EQ(got, expected);
}

TEST(TileClassEntryList, EveryListedEntryIsProvided)
{
    // Registration has to come before the lookups below.
    bindings::ProvideTileClassEntries();
    for (const auto& row : HandRows())
        EXPECT_NE(bindings::ProvidedEntry(row.index), nullptr) << "entry " << row.index << " " << row.member;
}

} // namespace
