/*
 * Moves a tile's key/value component between its pair list, its dictionaries and a JSON form. Load
 * and Save are opposites over attributsList and attributs, while the two JSON methods touch
 * parameters alone. Load and the JSON reader both refuse a repeated key through RepeatedKey.
 */
#include "world/registry/TileBaseParametersOperations.h"

#include "lang/Exception.h"

#include <unordered_set>
#include <utility>
#include <vector>

namespace Morvane3D::Tiles {

using worldfiles::JsonNode;

namespace {

[[noreturn]] void RepeatedKey(const std::u16string& key)
{
    lang::Throw<lang::ArgumentException>(u"An item with the same key has already been added. Key: " + key);
}

} // namespace

void TileBaseParametersOperations::Clear(TileBaseParameters& p)
{
    p.attributsList.clear();
    p.parameters.clear();
    p.attributs.clear();
}

void TileBaseParametersOperations::Load(TileBaseParameters& p)
{
    p.parameters.clear();
    p.attributs.clear();
    for (const auto& pair : p.attributsList)
        if (!p.attributs.emplace(pair.key, pair.value).second) {
            // RepeatedKey does not return, so the pairs added so far must go first: with keys a,
            // b, a the third pair empties the dictionary and then throws.
            p.attributs.clear();
            RepeatedKey(pair.key);
        }
}

void TileBaseParametersOperations::Save(TileBaseParameters& p)
{
    // Built aside and moved in at the end, so a failure while copying leaves the old list whole.
    std::vector<TileBaseParameters::Pair> list;
    list.reserve(p.attributs.size());
    for (const auto& [key, value] : p.attributs)
        list.push_back({ key, value });
    p.attributsList = std::move(list);
}

JsonNode TileBaseParametersOperations::SaveParameterstoJSON(const TileBaseParameters& p)
{
    JsonNode root = JsonNode::Object();
    if (p.parameters.empty())
        return root;
    JsonNode keys = JsonNode::Array();
    JsonNode values = JsonNode::Array();
    for (const auto& [key, value] : p.parameters) {
        keys.Append(JsonNode::Text(key));
        values.Append(JsonNode::Text(value));
    }
    JsonNode parameters = JsonNode::Object();
    parameters.Set("keys", std::move(keys));
    parameters.Set("values", std::move(values));
    root.Set("parameters", std::move(parameters));
    return root;
}

void TileBaseParametersOperations::LoadParametersFromJSON(TileBaseParameters& p, const JsonNode& json)
{
    const std::optional<JsonNode> parameters = json.IsObject() ? json.Member("parameters") : std::nullopt;
    if (!parameters || !parameters->IsObject())
        return;
    const std::optional<JsonNode> keys = parameters->Member("keys");
    std::optional<JsonNode> values = parameters->Member("values");
    // A "values" of another kind counts as missing, which matters only once there is a key to
    // pair: with no keys nothing is raised.
    if (values && !values->IsArray())
        values.reset();
    if (!keys || keys->IsNull())
        lang::Throw<lang::NullReferenceException>(u"The parameters have no \"keys\".");
    const size_t count = keys->Count();
    std::vector<std::pair<std::u16string, std::u16string>> added;
    std::unordered_set<std::u16string> seen;
    for (size_t i = 0; i < count; ++i) {
        if (!values || i >= values->Count())
            lang::Throw<lang::ArgumentOutOfRangeException>(u"The parameters have fewer \"values\" than \"keys\".");
        std::u16string key = keys->At(i).AsText().value_or(u"");
        // The dictionary catches a key from before this call, seen one from earlier in this file.
        // p is still unchanged here, as only the last loop writes to it.
        if (p.parameters.contains(key) || !seen.insert(key).second)
            RepeatedKey(key);
        added.emplace_back(std::move(key), values->At(i).AsText().value_or(u""));
    }
    for (auto& [key, value] : added)
        p.parameters.emplace(std::move(key), std::move(value));
}

} // namespace Morvane3D::Tiles
