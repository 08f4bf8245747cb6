// The tile record file's entries are added to the table whole or not at all: a failing file
// leaves the records already there as they were.
#include "world/registry/TileRecordFile.h"

#include "tests/worldfiles/ThrownMessage.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using world::TileRecordFile;
using world::TileRecordTable;
using worldfiles::JsonNode;

// The table as sorted texts: each number with its record's compact text, or "-" for none.
std::map<std::string, std::string> Contents(const TileRecordTable& table)
{
    std::map<std::string, std::string> out;
    for (const auto& [key, record] : table)
        out[key] = record ? record->Dump(false) : "-";
    return out;
}

TEST(TileRecordFile, AFailingFileLeavesTheTableAsItWasAndAGoodOneAddsEveryRecord)
{
    const struct {
        const char* text;
        const char* failure;
    } cases[] = {
        { R"({"Array": [{"1": {"type": "TILE"}}, {"2": {}}, {"5": {}}]})", "f.json: An item with the same key has already been added. Key: 5" },
        { R"({"Array": [{"1": {}}, {"2": {}, "1": {}}]})", "f.json: An item with the same key has already been added. Key: 1" },
        { R"({"Array": [{"1": {}}, {"2": 3}, 4, {"5": {}}]})", "f.json: entry 2 of the tile records' \"Array\" is not a JSON object." },
        { R"({"Array": [{"1": {"a": 1}}, {"2": 3, "3": {"b": [2]}}, {}, {"4": null}]})", "(no failure)" },
    };
    for (const auto& c : cases)
        for (const bool deferred : { false, true }) {
            SCOPED_TRACE(c.text);
            TileRecordTable table;
            table.emplace("5", JsonNode::Parse(R"({"type": "TILEDOOR"})"));
            table.emplace("6", std::nullopt);
            const auto before = Contents(table);
            JsonNode root = deferred ? JsonNode::ParseDeferred(c.text) : JsonNode::Parse(c.text);
            EXPECT_EQ(worldfiles_tests::Message([&] { TileRecordFile::AddEntries(std::move(root), table, u"f.json"); }), c.failure);
            if (std::string(c.failure) != "(no failure)") {
                EXPECT_EQ(Contents(table), before);
                continue;
            }
            auto want = before;
            want.insert({ { "1", R"({"a":1})" }, { "2", "-" }, { "3", R"({"b":[2]})" }, { "4", "-" } });
            EXPECT_EQ(Contents(table), want);
        }
}

} // namespace
