// The plain records of the binding generator's configuration document (constructors, methods,
// properties, events, generic-argument sets, base types, arrays, delegates) and how a type
// crosses the binding table (TypeKind). Records are shared: operations compare them by identity
// where they say so. An absent array is an empty optional. Not synchronised: one thread.
#pragma once

#include "lang/TypeInfo.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bindings::editor {

enum class TypeKind : int32_t { None = 0, Class = 1, ManagedStruct = 2, FullStruct = 3, Enum = 4, Primitive = 5, Pointer = 6, Null = 7 };
const lang::TypeInfo& TypeOfEnum(TypeKind*);

using Names = std::optional<std::vector<std::string>>;

// Both absent, or the same length with equal names at every position.
bool NamesEqual(const Names& a, const Names& b);

struct JsonGenericParams {
    Names Types;
    int32_t MaxSimultaneous = 0;
    static bool IsEqual(const JsonGenericParams& g1, const JsonGenericParams& g2) { return NamesEqual(g1.Types, g2.Types); }
};
using GenericParamsList = std::optional<std::vector<std::shared_ptr<JsonGenericParams>>>;

struct JsonConstructor {
    Names ParamTypes;
    Names Exceptions;
    static bool IsEqual(const JsonConstructor& c1, const JsonConstructor& c2) { return NamesEqual(c1.ParamTypes, c2.ParamTypes); }
};

struct JsonMethod {
    std::string Name;
    Names ParamTypes;
    GenericParamsList GenericParams;
    bool IsReadOnly = false;
    Names Exceptions;

    // Same name and parameters, and generic-argument sets absent on both or present on both.
    static bool IsEqual(const JsonMethod& m1, const JsonMethod& m2);
    static bool HasSameGenericParameters(const JsonMethod& m1, const JsonMethod& m2);
    // One set per first type: each set of m1 reduced to its first type, then the first types
    // of m2's sets not yet present.
    static GenericParamsList MergeGenericParameters(const JsonMethod& m1, const JsonMethod& m2);
    std::string Debug() const;
};

struct JsonPropertyGet {
    bool IsReadOnly = true;
    Names ParamTypes;
    Names Exceptions;
    static bool IsEqual(const JsonPropertyGet& a, const JsonPropertyGet& b) { return NamesEqual(a.ParamTypes, b.ParamTypes); }
};

struct JsonPropertySet {
    bool IsReadOnly = false;
    Names ParamTypes;
    Names Exceptions;
    static bool IsEqual(const JsonPropertySet& a, const JsonPropertySet& b) { return NamesEqual(a.ParamTypes, b.ParamTypes); }
};

struct JsonProperty {
    std::string Name;
    std::shared_ptr<JsonPropertyGet> Get;
    std::shared_ptr<JsonPropertySet> Set;
};

struct JsonEvent {
    std::string Name;
};

struct JsonBaseType {
    std::string BaseName;
    std::string DerivedName;
    Names GenericTypes;
    int32_t MaxSimultaneous = 0;
    std::optional<std::vector<std::shared_ptr<JsonConstructor>>> Constructors;
    std::optional<std::vector<std::shared_ptr<JsonMethod>>> OverrideMethods;
    std::optional<std::vector<std::shared_ptr<JsonProperty>>> OverrideProperties;
    std::optional<std::vector<std::shared_ptr<JsonEvent>>> OverrideEvents;
};

struct JsonArray {
    std::string Type;
    std::optional<std::vector<int32_t>> Ranks;
};

struct JsonDelegate {
    std::string Type;
    GenericParamsList GenericParams;
    int32_t MaxSimultaneous = 0;
};

} // namespace bindings::editor
