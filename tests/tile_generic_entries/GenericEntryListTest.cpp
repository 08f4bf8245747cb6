// The entry list's lines of the generic families on the tile types and the decal against the
// hand-kept list of their rows (data/TileGenericRows.tsv): every row's index carries a Method
// of the providing module, with the crossing signature of the row's arguments and the wrapper
// name that the naming rule builds from the row's type and family; no other line of the list
// claims one of these families for the tile module; and every row is provided once the module
// has registered.
#include "bindings/runtime/ProvidedEntries.h"
#include "bindings/tiles/TileGenericEntries.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    int depth = 0; // separators inside parentheses belong to the part
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
        if (c == separator && depth == 0) {
            parts.push_back(part);
            part.clear();
            if (separator == ',' && i + 1 < text.size() && text[i + 1] == ' ')
                ++i;
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

struct Row {
    int index;
    std::string type, family, arguments, result;
};

std::vector<Row> HandRows()
{
    std::vector<Row> rows;
    std::ifstream in(TILE_GENERIC_ROWS);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        auto c = Split(line, '\t');
        EXPECT_EQ(c.size(), 5u) << line;
        if (c.size() == 5)
            rows.push_back({ std::stoi(c[0]), c[1], c[2], c[3], c[4] });
    }
    return rows;
}

std::map<int, std::vector<std::string>> ListLines()
{
    std::map<int, std::vector<std::string>> lines;
    std::ifstream in(BINDING_ENTRY_LIST);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        auto c = Split(line, '\t');
        lines[std::stoi(c[0])] = { c.begin() + 1, c.end() };
    }
    return lines;
}

// A type's name token: its namespace without dots, then its full name with dots as '_'.
std::string Token(const std::string& ns, const std::string& name)
{
    std::string out;
    for (char c : ns)
        if (c != '.')
            out += c;
    for (char c : ns + "." + name)
        out += c == '.' ? '_' : c;
    return out;
}

std::string TypeToken(const std::string& type)
{
    return type == "Decal" ? Token("TestNameSpace", type) : Token("Morvane3D.Tiles", type);
}

// The declaring type and member of each family's generic operation.
std::pair<std::string, std::string> Operation(const std::string& family)
{
    if (family.rfind("instantiate", 0) == 0)
        return { "Object", "Instantiate" };
    if (family.rfind("find first", 0) == 0)
        return { "Object", "FindObjectOfType" };
    if (family == "get component of a component's object")
        return { "Component", "GetComponent" };
    if (family == "get component in a component's object or its children")
        return { "Component", "GetComponentInChildren" };
    if (family == "get component of a scene object")
        return { "GameObject", "GetComponent" };
    if (family == "add component to a scene object")
        return { "GameObject", "AddComponent" };
    ADD_FAILURE() << "unknown family " << family;
    return {};
}

struct Expected {
    std::string name, signature;
};

// The wrapper name and crossing signature that a row makes.
Expected FromRow(const Row& row)
{
    auto [declaring, member] = Operation(row.family);
    std::vector<std::string> names, tokens, crossings;
    if (row.arguments != "none") {
        for (const auto& argument : Split(row.arguments, ',')) {
            auto colon = argument.find(": ");
            std::string name = argument.substr(0, colon);
            std::string crossing = argument.substr(colon + 2);
            std::string kind, token;
            if (crossing == "value struct (3-float vector)") {
                kind = "full:Vector3";
                token = Token("Engine", "Vector3");
            } else if (crossing == "value struct (rotation (x, y, z, w))") {
                kind = "full:Quaternion";
                token = Token("Engine", "Quaternion");
            } else if (crossing == "bool word") {
                kind = "bool";
                token = Token("System", "Boolean");
            } else if (crossing == "object handle (transform)") {
                kind = "obj";
                token = Token("Engine", "Transform");
            } else if (crossing == "object handle (" + row.type + ")") {
                kind = "obj";
                token = TypeToken(row.type);
            } else if (name == "this" && (crossing == "object handle (component)" || crossing == "object handle (scene object)")) {
                kind = "obj";
            } else {
                ADD_FAILURE() << row.index << ": unknown crossing " << crossing;
            }
            crossings.push_back(kind + " " + name + (kind == "obj" ? "Handle" : ""));
            if (name != "this") {
                names.push_back(name);
                tokens.push_back(token);
            }
        }
    }
    tokens.push_back(TypeToken(row.type)); // the generic operation's type argument
    std::string name = "Engine" + declaring + "Method" + member;
    if (!names.empty()) {
        name += "_";
        for (size_t i = 0; i < names.size(); ++i)
            name += (i ? "_" : "") + names[i];
    }
    for (size_t i = 0; i < tokens.size(); ++i)
        name += (i ? "_" : "") + tokens[i];
    std::string signature = "obj(";
    for (size_t i = 0; i < crossings.size(); ++i)
        signature += (i ? ", " : "") + crossings[i];
    signature += ")";
    EXPECT_EQ(row.result, "object handle (" + row.type + ")") << row.index;
    return { name, signature };
}

TEST(GenericEntryListTest, TheListAgreesWithTheHandKeptRows)
{
    auto rows = HandRows();
    ASSERT_EQ(rows.size(), 209u);
    auto list = ListLines();
    std::set<int> indices;
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.index) + " " + row.type + ": " + row.family);
        EXPECT_TRUE(indices.insert(row.index).second) << "index given twice";
        auto it = list.find(row.index);
        ASSERT_NE(it, list.end());
        const auto& cols = it->second; // part, variety, name, signature, operation
        ASSERT_EQ(cols.size(), 5u);
        Expected expected = FromRow(row);
        EXPECT_EQ(cols[1], "Method");
        EXPECT_EQ(cols[2], expected.name);
        EXPECT_EQ(cols[3], expected.signature);
        EXPECT_EQ(cols[4], "provided bindings_tiles");
    }
    // No other line claims a generic family for the tile module.
    for (const auto& [index, cols] : list) {
        if (cols.size() < 5 || cols[4] != "provided bindings_tiles")
            continue;
        const std::string& name = cols[2];
        for (const char* prefix : { "EngineObjectMethod", "EngineComponentMethod", "EngineGameObjectMethod" })
            if (name.rfind(prefix, 0) == 0) {
                EXPECT_TRUE(indices.count(index)) << index << " " << name;
            }
    }
}

TEST(GenericEntryListTest, EveryRowIsProvided)
{
    bindings::ProvideTileGenericEntries();
    bindings::ProvideTileGenericEntries(); // a second call changes nothing
    for (const auto& row : HandRows())
        EXPECT_NE(bindings::ProvidedEntry(row.index), nullptr) << row.index;
}

} // namespace
