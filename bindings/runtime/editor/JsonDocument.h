// The binding generator's configuration document: the assemblies, types, arrays and delegates
// to bind, with the operations that add to it and merge two documents. Its JSON form has one
// key per field, named exactly as the field (FromJson / ToJson). FromJson is strict: a member of the
// wrong JSON type or a number that is no 32-bit integer raises a FormatException that names the
// member ("Types[2].MaxSimultaneous: 4294967306 is not a 32-bit integer"). Not synchronised: one thread.
#pragma once

#include "bindings/runtime/editor/JsonType.h"

#include <nlohmann/json.hpp>

namespace bindings::editor {

class JsonDocument {
public:
    int32_t MaxSimultaneousObjects = 0;
    int32_t DefaultMaxSimultaneous = 0;
    Names Assemblies;
    std::optional<std::vector<std::shared_ptr<JsonType>>> Types;
    std::optional<std::vector<std::shared_ptr<JsonArray>>> Arrays;
    std::optional<std::vector<std::shared_ptr<JsonDelegate>>> Delegates;

    std::shared_ptr<JsonType> FindType(const std::string& name) const;
    static bool ContainsType(const JsonDocument& document, const std::string& name);
    static bool ContainsTypeWithNameOfType(const std::vector<std::shared_ptr<JsonType>>& list, const JsonType& type);
    // Appends the record unless a type of that name is there already.
    void AddType(std::shared_ptr<JsonType> type);
    void AddType(const std::string& name);
    void AddTypeToTypedType(const std::string& genericTypeName, const JsonType& type);
    void AddEquatable(const JsonType& type);
    void AddComparable(const JsonType& type);
    // The eight generic collection types of the base library for the type, and its array.
    void AddArray(const JsonType& type);
    // Whether type2 stands before type1 (records compared by identity).
    bool IsAfter(const JsonType& type1, const JsonType& type2) const;
    // ArgumentException when `before` is not in Types.
    void InjectTypeBefore(std::shared_ptr<JsonType> type, const JsonType& before);
    static JsonDocument Merge(const JsonDocument& d1, const JsonDocument& d2);

    static JsonDocument FromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json ToJson() const;
};

} // namespace bindings::editor
