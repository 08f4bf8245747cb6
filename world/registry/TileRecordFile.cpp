#include "world/registry/TileRecordFile.h"

#include "lang/Exception.h"
#include "lang/TextCodec.h"

#include <unordered_set>
#include <utility>
#include <vector>

namespace world {

using worldfiles::JsonNode;

namespace {

std::u16string Prefix(std::u16string_view fileName)
{
    return fileName.empty() ? std::u16string() : std::u16string(fileName) + u": ";
}

} // namespace

void TileRecordFile::AddEntries(JsonNode root, TileRecordTable& table, std::u16string_view fileName)
{
    // Moved out of the root, not copied: the file may hold many records.
    std::optional<JsonNode> array;
    for (auto& [key, value] : root.TakeMembers())
        if (key == ArrayKey)
            array = std::move(value);
    if (!array || array->IsNull())
        lang::Throw<lang::NullReferenceException>(Prefix(fileName) + u"the tile records have no \"Array\".");
    if (!array->IsArray())
        lang::Throw<lang::InvalidCastException>(Prefix(fileName) + u"the tile records' \"Array\" is not a JSON array.");
    // Taken out without building them: a record is built when it is first read. Every entry is
    // checked to be an object before anything is added.
    std::vector<std::pair<std::string, JsonNode>> added;
    if (const std::optional<size_t> notObject = array->TakeMembersOfElements(added))
        lang::Throw<lang::InvalidCastException>(Prefix(fileName) + u"entry " + lang::text::WidenAscii(std::to_string(*notObject))
            + u" of the tile records' \"Array\" is not a JSON object.");
    // Added in file order; the first number already in the table (before or from this file)
    // takes back what this file added, so that a bad file leaves the table as it was.
    for (size_t i = 0; i < added.size(); ++i) {
        auto& [key, value] = added[i];
        std::optional<JsonNode> record;
        if (value.IsObject())
            record = std::move(value);
        if (!table.try_emplace(key, std::move(record)).second) {
            for (size_t j = 0; j < i; ++j)
                table.erase(added[j].first);
            lang::Throw<lang::ArgumentException>(Prefix(fileName) + u"An item with the same key has already been added. Key: "
                + lang::text::DecodeUtf8Lossy(key));
        }
    }
}

void TileRecordFile::AppendEntry(const worldfiles::VellEditorFullObjectForPartition& object, const TileRecordTable& table, JsonNode& array)
{
    const std::string key = NumberKey(object.tileNumber);
    const auto found = table.find(key);
    if (found == table.end() || !found->second || found->second->Count() < 1)
        return;
    JsonNode entry = JsonNode::Object();
    entry.Set(key, *found->second);
    array.Append(std::move(entry));
}

JsonNode TileRecordFile::Build(const TileRecordTable& table, const PartitionChunkRecords& grid)
{
    JsonNode array = JsonNode::Array();
    std::unordered_set<int32_t> written;
    grid.ForEachRecordInChunkOrder([&](const worldfiles::VellEditorFullObjectForPartition& object) {
        if (written.insert(object.tileNumber).second)
            AppendEntry(object, table, array);
    });
    JsonNode root = JsonNode::Object();
    root.Set(ArrayKey, std::move(array));
    return root;
}

} // namespace world
