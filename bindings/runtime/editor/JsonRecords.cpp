/*
 * Compares and merges the configuration records by content. JsonMethod::IsEqual decides whether
 * two records describe one method, and MergeGenericParameters then joins their generic-argument
 * sets; JsonType::Merge calls them in that order.
 */
#include "bindings/runtime/editor/JsonRecords.h"

#include "lang/Primitives.h"

namespace bindings::editor {

// The pointer parameter only selects the overload and is never read. The pairs repeat the values
// of TypeKind by hand, so a new enumerator has to be added in both places.
const lang::TypeInfo& TypeOfEnum(TypeKind*)
{
    static const lang::TypeInfo& type = lang::DefineEnumType(
        "NativeScript.Editor", "TypeKind",
        { { "None", 0 }, { "Class", 1 }, { "ManagedStruct", 2 }, { "FullStruct", 3 }, { "Enum", 4 }, { "Primitive", 5 }, { "Pointer", 6 }, { "Null", 7 } });
    return type;
}

bool NamesEqual(const Names& a, const Names& b)
{
    // An absent list differs from an empty one. Past this test both optionals hold a value, so
    // both can be dereferenced.
    if (!a || !b)
        return !a && !b;
    return *a == *b;
}

bool JsonMethod::IsEqual(const JsonMethod& m1, const JsonMethod& m2)
{
    // The contents of the generic sets are left out: the same method with [A] and with [B] counts
    // as equal, which lets JsonType::Merge join the two.
    return m1.Name == m2.Name && NamesEqual(m1.ParamTypes, m2.ParamTypes) && m1.GenericParams.has_value() == m2.GenericParams.has_value();
}

bool JsonMethod::HasSameGenericParameters(const JsonMethod& m1, const JsonMethod& m2)
{
    size_t n1 = m1.GenericParams ? m1.GenericParams->size() : 0;
    size_t n2 = m2.GenericParams ? m2.GenericParams->size() : 0;
    if (n1 == 0 && n2 == 0)
        return true;
    if (n1 != n2)
        return false;
    for (const auto& g1 : *m1.GenericParams)
        for (const auto& g2 : *m2.GenericParams)
            if (!JsonGenericParams::IsEqual(*g1, *g2))
                return false;
    return true;
}

namespace {

const std::string* FirstType(const JsonGenericParams& g)
{
    return g.Types && !g.Types->empty() ? &g.Types->front() : nullptr;
}

std::shared_ptr<JsonGenericParams> SetOf(const std::string* first)
{
    auto set = std::make_shared<JsonGenericParams>();
    set->Types = first ? std::vector<std::string>{ *first } : std::vector<std::string>{};
    return set;
}

} // namespace

GenericParamsList JsonMethod::MergeGenericParameters(const JsonMethod& m1, const JsonMethod& m2)
{
    // Fresh records are built, so the sets of m1 and m2 stay unchanged. With m1 [A,B] and m2
    // [A],[C] the result is [A],[C].
    std::vector<std::shared_ptr<JsonGenericParams>> merged;
    if (m1.GenericParams)
        for (const auto& g : *m1.GenericParams)
            merged.push_back(SetOf(FirstType(*g)));
    if (m2.GenericParams)
        for (const auto& g : *m2.GenericParams) {
            const std::string* first = FirstType(*g);
            bool present = false;
            for (const auto& m : merged) {
                const std::string* f = FirstType(*m);
                present = present || (first && f && *first == *f) || (!first && !f);
            }
            if (!present)
                merged.push_back(SetOf(first));
        }
    return merged;
}

std::string JsonMethod::Debug() const
{
    std::string text = "method=" + Name + " args=";
    if (ParamTypes)
        for (const std::string& p : *ParamTypes)
            text += p + "-";
    return text;
}

} // namespace bindings::editor
