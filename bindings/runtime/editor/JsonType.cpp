/*
 * Merges the records of one bound type into another and forms the names used in generated native
 * code. The name rules are chains of text replacements whose order matters, because one
 * replacement can insert characters that the next one rewrites. GetTType and GetBindingsStructName
 * first look the type up through TypeManagement, so they fail when the lookup throws. Given a
 * template type, they append that type's own name to the base name.
 */
#include "bindings/runtime/editor/JsonType.h"

#include "bindings/runtime/editor/TypeManagement.h"
#include "lang/TypeInfo.h"

#include <initializer_list>

namespace bindings::editor {

namespace {

const std::string kArity = "`1";

std::string RootPrefix() { return std::string(lang::kPlatformRootNamespace) + "."; }

// Scans left to right and never rescans inserted text, so a replacement may contain the searched
// text. `from` must not be empty: find would then match at the same position forever.
std::string ReplaceAll(const std::string& s, const std::string& from, const std::string& to)
{
    std::string out;
    size_t start = 0;
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, start)) {
        out.append(s, start, at - start);
        out += to;
        start = at + from.size();
    }
    out.append(s, start, std::string::npos);
    return out;
}

std::string WithoutRoot(const std::string& name)
{
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    return name.rfind(RootPrefix(), 0) == 0 ? name.substr(RootPrefix().size()) : name;
}

// Appends in order (sidesteps a false overlap warning of the compiler on prepending to a temporary).
std::string Concat(std::initializer_list<std::string> parts)
{
    std::string out;
    for (const std::string& p : parts)
        out += p;
    return out;
}

// Without the root prefix, with '+' and '.' as '_'.
std::string Flat(const std::string& name) { return ReplaceAll(ReplaceAll(WithoutRoot(name), "+", "_"), ".", "_"); }

// Appends the items of `from` that have no equal in `into`. The pointers are copied, not the
// records, so afterwards both lists share them. Items are compared with the original content of
// `into` only, because new ones wait in `added` until the loop ends; two equal items in `from` are
// therefore both appended.
template <class T, class Equal>
void MergeList(std::optional<std::vector<std::shared_ptr<T>>>& into, const std::optional<std::vector<std::shared_ptr<T>>>& from, Equal equal)
{
    if (!from)
        return;
    if (!into || into->empty()) {
        into = from;
        return;
    }
    std::vector<std::shared_ptr<T>> added;
    for (const auto& item : *from) {
        bool known = false;
        for (const auto& mine : *into)
            known = known || equal(*mine, *item);
        if (!known)
            added.push_back(item);
    }
    into->insert(into->end(), added.begin(), added.end());
}

} // namespace

JsonType& JsonType::Merge(JsonType& t1, const JsonType& t2)
{
    MergeList(t1.Constructors, t2.Constructors, [](const JsonConstructor& a, const JsonConstructor& b) { return JsonConstructor::IsEqual(a, b); });

    if (t2.Methods) {
        if (!t1.Methods || t1.Methods->empty()) {
            // From here on t1 and t2 hold the same method records, so a later merge into t1 that
            // changes a matched record is seen through t2 as well.
            t1.Methods = t2.Methods;
        } else {
            std::vector<std::shared_ptr<JsonMethod>> added;
            for (const auto& m2 : *t2.Methods) {
                std::shared_ptr<JsonMethod> match;
                for (const auto& m1 : *t1.Methods)
                    if (!match && JsonMethod::IsEqual(*m1, *m2))
                        match = m1;
                // IsEqual ignores the content of generic sets, so a method that differs only there
                // lands in the branch below and is not appended a second time.
                if (!match) {
                    added.push_back(m2);
                    continue;
                }
                // Only the first set on each side is examined. If either side has no sets, or its
                // first set has no type list, the matched record keeps its sets as they are.
                bool bothTyped = match->GenericParams && !match->GenericParams->empty() && match->GenericParams->front()->Types
                    && m2->GenericParams && !m2->GenericParams->empty() && m2->GenericParams->front()->Types;
                if (bothTyped)
                    match->GenericParams = JsonMethod::MergeGenericParameters(*match, *m2);
            }
            t1.Methods->insert(t1.Methods->end(), added.begin(), added.end());
        }
    }

    if (t2.Properties) {
        if (!t1.Properties || t1.Properties->empty()) {
            t1.Properties = t2.Properties;
        } else {
            std::vector<std::shared_ptr<JsonProperty>> added;
            for (const auto& p2 : *t2.Properties) {
                std::shared_ptr<JsonProperty> match;
                for (const auto& p1 : *t1.Properties)
                    if (!match && p1->Name == p2->Name)
                        match = p1;
                if (!match) {
                    added.push_back(p2);
                    continue;
                }
                // An accessor already present in t1 wins; t2 only fills a gap. A getter-only
                // property merged with a setter-only one of the same name ends up with both.
                if (!match->Get)
                    match->Get = p2->Get;
                if (!match->Set)
                    match->Set = p2->Set;
            }
            t1.Properties->insert(t1.Properties->end(), added.begin(), added.end());
        }
    }
    return t1;
}

std::vector<std::string> JsonType::MergeFields(const Names& list1, const Names& list2)
{
    // Names keep the order of their first appearance, and repeats within one list are dropped too:
    // [a,b,a] and [b,c] give [a,b,c]. Two absent lists give an empty vector.
    std::vector<std::string> merged;
    auto add = [&](const Names& list) {
        if (list)
            for (const std::string& name : *list)
                if (std::find(merged.begin(), merged.end(), name) == merged.end())
                    merged.push_back(name);
    };
    add(list1);
    add(list2);
    return merged;
}

bool JsonType::isTemplateClass() const
{
    // The size test keeps the subtraction from wrapping on names shorter than the suffix. "List`1"
    // passes, "Map`2" does not.
    return Name.size() >= kArity.size() && Name.compare(Name.size() - kArity.size(), kArity.size(), kArity) == 0;
}

std::string JsonType::Get_Type() const
{
    // '+' becomes "_." first, and the second pass turns that dot into '_' as well, so a nested
    // type gets a double underscore: "A.B+C" gives "A_B__C".
    return ReplaceAll(ReplaceAll(TypeManagement::GetType(Name), "+", "_."), ".", "_");
}

std::string JsonType::GetVerboseClassNameWithTemplate(const JsonType& templateType) const
{
    return Name + "_T_" + ReplaceAll(templateType.Name, "::", "_");
}

std::string JsonType::GetTTypeForClassesWithTemplate(const std::string& name)
{
    size_t open = name.find('<');
    // The length test guarantees at least one character after '<', so the length computed for b
    // cannot wrap below zero.
    if (open == std::string::npos || name.size() < open + 2)
        lang::Throw<lang::ArgumentException>(u"a name of the form A<B> is expected");
    std::string a = name.substr(0, open);
    // Drops the last character, which is taken to be the closing '>'. "X.A<Y.B>" splits into "X.A"
    // and "Y.B" and gives "TX_A<Y::B>".
    std::string b = name.substr(open + 1, name.size() - open - 2);
    return Concat({ "T", Flat(a), "<", ReplaceAll(b, ".", "::"), ">" });
}

std::string JsonType::GetTType(const JsonType* templateType) const
{
    // The answer is dropped; the call matters because a failing lookup throws before any name is
    // formed.
    TypeManagement::GetType(Name);
    if (templateType)
        return Concat({ "T", ReplaceAll(Flat(Name), kArity, "_T_"), templateType->GetTType() });
    // Reached only without a template type, so a template argument takes precedence over '<' in
    // the name.
    if (Name.find('<') != std::string::npos)
        return GetTTypeForClassesWithTemplate(Name);
    return Concat({ "T", Flat(Name) });
}

std::string JsonType::GetSmallType(const JsonType* templateType) const
{
    if (!templateType)
        return Flat(Name);
    for (const char* space : { "Morvane.", "Morvane3D." }) {
        // The trailing dot in each entry makes the whole namespace segment match, so one entry
        // cannot match names that belong to the other.
        std::string prefix = RootPrefix() + space;
        if (Name.rfind(prefix, 0) == 0) {
            // Segments between the matched namespace and the type's last one are dropped. The
            // prefix holds a dot, so find_last_of finds one.
            std::string last = Name.substr(Name.find_last_of('.') + 1);
            std::string ns(space, std::string(space).size() - 1);
            return Concat({ ns, "::", ReplaceAll(last, kArity, "_T_"), templateType->GetTType() });
        }
    }
    return ReplaceAll(Flat(Name), kArity, "_T_") + templateType->GetTType();
}

std::string JsonType::GetBindingsStructName(const JsonType* templateType) const
{
    std::string found = TypeManagement::GetType(Name);
    // "A.B+C`1" becomes "A::B_::C_1<", then the template's own struct name and '>' close it. '+'
    // has to go before '.', since the dot it inserts must become "::" too.
    if (templateType)
        return ReplaceAll(ReplaceAll(ReplaceAll(found, "+", "_."), ".", "::"), kArity, "_1<") + templateType->GetBindingsStructName() + ">";
    // The record's own name is left as it is: a name query does not change the document.
    if (Name.find('<') != std::string::npos)
        return ReplaceAll(ReplaceAll(Name, "+", "_."), ".", "::");
    return ReplaceAll(ReplaceAll(found, "+", "_."), ".", "::");
}

JsonTypeTemplate::JsonTypeTemplate(std::shared_ptr<JsonType> baseTypeRecord, std::shared_ptr<JsonType> templateTypeRecord)
    : baseType(std::move(baseTypeRecord)), templateType(std::move(templateTypeRecord))
{
    // Assigned in the body because a constructor's initialiser list cannot name a member inherited
    // from the base class.
    isComposite = true;
}

} // namespace bindings::editor
