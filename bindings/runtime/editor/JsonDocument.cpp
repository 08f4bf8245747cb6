/*
 * Reads a JSON document into a tree of shared records, writes the tree back, and offers the edits
 * and the merge that work on it. Reading goes from FromJson through Record, which carries the path
 * used in error messages, into one Read function per record kind; ToJson mirrors this with the
 * Write functions. An absent list and an empty one are kept apart in both directions. Types are
 * looked up by name when added or merged, but by address when their position matters.
 */
#include "bindings/runtime/editor/JsonDocument.h"

#include "lang/Exception.h"
#include "lang/TextCodec.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace bindings::editor {

using nlohmann::ordered_json;

namespace {

// Generic types that AddArray registers for an element type. The suffix `1 is the .NET notation
// for one type parameter, and the names must match the document's spelling exactly, because
// FindType compares whole strings.
const char* const kCollectionTypes[] = {
    "System.Collections.Generic.IEnumerator`1",   "System.Collections.Generic.IEnumerable`1",
    "System.Collections.Generic.IReadOnlyCollection`1", "System.Collections.Generic.ICollection`1",
    "System.Collections.Generic.IReadOnlyList`1", "System.Collections.Generic.IList`1",
    "System.Collections.Generic.List`1",          "System.Collections.ObjectModel.Collection`1",
};

// Turns an absent list into an empty one, which ToJson then writes as [] instead of leaving the
// key out. The reference points into the optional, so it holds only while that optional keeps its
// value.
template <class T>
std::vector<std::shared_ptr<T>>& Ensure(std::optional<std::vector<std::shared_ptr<T>>>& list)
{
    if (!list)
        list.emplace();
    return *list;
}

// JSON reading and writing of the records: absent keys (and null values) stay absent. The reader
// is strict: a member of the wrong JSON type, or a number that is no 32-bit integer, fails the
// read with a FormatException naming the member's path ("Types[2].MaxSimultaneous"), so a bad
// document never turns into a silently wrong one.
[[noreturn]] void Fail(const std::string& path, const std::string& what)
{
    // The root record has an empty path, so its failures read "the document: expected an object,
    // got an array".
    lang::Throw<lang::FormatException>(lang::text::DecodeUtf8Lossy((path.empty() ? std::string("the document") : path) + ": " + what));
}

// Names the JSON type for error messages. Member treats null members as absent, so "null" is
// reported only for array items and for the document itself.
std::string Kind(const ordered_json& j)
{
    if (j.is_number())
        return "a number";
    if (j.is_string())
        return "a text";
    if (j.is_boolean())
        return "a boolean";
    if (j.is_array())
        return "an array";
    if (j.is_object())
        return "an object";
    return "null";
}

// Accepts a number only if it fits int32_t exactly. Each branch returns on success and otherwise
// falls through to the Fail at the end, which never returns.
int32_t ToInt32(const ordered_json& j, const std::string& path)
{
    if (!j.is_number())
        Fail(path, "expected a 32-bit integer, got " + Kind(j));
    constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    // This test must come first, because nlohmann's is_number_integer() is true for unsigned
    // values as well. Read as int64_t, 18446744073709551615 would turn into -1 and pass the range
    // check.
    if (j.is_number_unsigned()) {
        uint64_t v = j.get<uint64_t>();
        // 2147483647 is accepted, while 2147483648 falls through to the failure.
        if (v <= static_cast<uint64_t>(hi))
            return static_cast<int32_t>(v);
    } else if (j.is_number_integer()) {
        int64_t v = j.get<int64_t>();
        if (v >= lo && v <= hi)
            return static_cast<int32_t>(v);
    } else {
        // A float with an integral value in range (3.0) is the integer it names.
        double v = j.get<double>();
        // The checks come before the cast because converting a NaN or an out-of-range double to
        // int32_t is undefined behaviour. Both limits are exact as doubles, so the comparisons
        // lose nothing; 2.5 fails the trunc test.
        if (std::isfinite(v) && v == std::trunc(v) && v >= static_cast<double>(lo) && v <= static_cast<double>(hi))
            return static_cast<int32_t>(v);
    }
    // For 2.5 in the first type the message is "Types[0].MaxSimultaneous: 2.5 is not a 32-bit
    // integer".
    Fail(path, j.dump() + " is not a 32-bit integer");
}

// One JSON object of the document and its path, for the failures.
class Record {
public:
    // Fails at once if j is not an object, so the accessors below can look up keys without testing
    // again.
    Record(const ordered_json& j, std::string path) : m_j(j), m_path(std::move(path))
    {
        if (!j.is_object())
            Fail(m_path, "expected an object, got " + Kind(j));
    }

    const std::string& Path() const { return m_path; }
    // Path of a member for messages: "Types" at the root, without a leading dot, and
    // "Types[2].Name" below an item.
    std::string At(const char* key) const { return m_path.empty() ? std::string(key) : m_path + "." + key; }
    // The member, or null when it is absent or null.
    const ordered_json* Member(const char* key) const
    {
        // The pointer returned refers into the document itself, so it is valid only as long as
        // that JSON value is unchanged.
        auto it = m_j.find(key);
        return it == m_j.end() || it->is_null() ? nullptr : &*it;
    }
    bool Has(const char* key) const { return Member(key) != nullptr; }

    // An absent key gives the fallback, but a key of the wrong type still fails. The writers put
    // numbers out unconditionally, so an absent MaxSimultaneous comes back as 0 after a round
    // trip.
    int32_t Int32(const char* key, int32_t fallback = 0) const
    {
        const ordered_json* v = Member(key);
        return v ? ToInt32(*v, At(key)) : fallback;
    }
    bool Bool(const char* key, bool fallback) const
    {
        const ordered_json* v = Member(key);
        if (!v)
            return fallback;
        if (!v->is_boolean())
            Fail(At(key), "expected a boolean, got " + Kind(*v));
        return v->get<bool>();
    }
    // An absent text and an empty one both give an empty string, so the caller cannot tell them
    // apart.
    std::string Text(const char* key) const
    {
        const ordered_json* v = Member(key);
        if (!v)
            return {};
        if (!v->is_string())
            Fail(At(key), "expected a text, got " + Kind(*v));
        return v->get<std::string>();
    }
    // Calls `each(item, path)` for every item of the array member; false when it is absent.
    template <class Each>
    bool Items(const char* key, Each each) const
    {
        const ordered_json* v = Member(key);
        if (!v)
            return false;
        if (!v->is_array())
            Fail(At(key), "expected an array, got " + Kind(*v));
        // Items are visited in index order and null items are passed on too, so the callback has
        // to check each item's type.
        for (size_t i = 0; i < v->size(); ++i)
            each((*v)[i], At(key) + "[" + std::to_string(i) + "]");
        return true;
    }
    // A missing key gives nullopt and [] gives an empty list; WriteNames relies on this difference
    // to write back what was read.
    Names NameList(const char* key) const
    {
        std::vector<std::string> names;
        bool present = Items(key, [&](const ordered_json& item, const std::string& path) {
            if (!item.is_string())
                Fail(path, "expected a text, got " + Kind(item));
            names.push_back(item.get<std::string>());
        });
        return present ? Names(std::move(names)) : std::nullopt;
    }
    // Builds one record per array item through read, keeping the order. The outcome is nullopt for
    // a missing key and an empty list for [].
    template <class T, class Read>
    std::optional<std::vector<std::shared_ptr<T>>> List(const char* key, Read read) const
    {
        std::vector<std::shared_ptr<T>> list;
        // The Record made here rejects any item that is not an object, null included. It lives
        // only for this call, so read must copy what it needs.
        bool present = Items(key, [&](const ordered_json& item, const std::string& path) { list.push_back(read(Record(item, path))); });
        return present ? std::optional(std::move(list)) : std::nullopt;
    }
    // Dereferences the member without a test, so callers must have seen Has(key) return true
    // first.
    Record Child(const char* key) const { return Record(*Member(key), At(key)); }

private:
    // A reference, not a copy: the JSON value must outlive the Record.
    const ordered_json& m_j;
    std::string m_path;
};

// Leaves the key out when the list is absent, but writes [] when it is present and empty.
void WriteNames(ordered_json& j, const char* key, const Names& names)
{
    if (names)
        j[key] = *names;
}
// Counterpart of Record::List. Every pointer in the list is dereferenced, so none may be null.
template <class T, class Write>
void WriteList(ordered_json& j, const char* key, const std::optional<std::vector<std::shared_ptr<T>>>& list, Write write)
{
    if (!list)
        return;
    ordered_json a = ordered_json::array();
    for (const auto& item : *list)
        a.push_back(write(*item));
    j[key] = a;
}

// Types is a list of plain names here, unlike the document's own Types, which holds objects.
std::shared_ptr<JsonGenericParams> ReadGeneric(const Record& r)
{
    auto g = std::make_shared<JsonGenericParams>();
    g->Types = r.NameList("Types");
    g->MaxSimultaneous = r.Int32("MaxSimultaneous");
    return g;
}
// ordered_json keeps insertion order, so the order of the statements in this and the other Write
// functions is the order of the keys in the output.
ordered_json WriteGeneric(const JsonGenericParams& g)
{
    ordered_json j = ordered_json::object();
    WriteNames(j, "Types", g.Types);
    j["MaxSimultaneous"] = g.MaxSimultaneous;
    return j;
}
std::shared_ptr<JsonConstructor> ReadConstructor(const Record& r)
{
    auto c = std::make_shared<JsonConstructor>();
    c->ParamTypes = r.NameList("ParamTypes");
    c->Exceptions = r.NameList("Exceptions");
    return c;
}
ordered_json WriteConstructor(const JsonConstructor& c)
{
    ordered_json j = ordered_json::object();
    WriteNames(j, "ParamTypes", c.ParamTypes);
    WriteNames(j, "Exceptions", c.Exceptions);
    return j;
}
// Nested lists go through the reader of their own record kind, so a fault deep inside is still
// reported with its full path, such as "Types[0].Methods[1].GenericParams[0].MaxSimultaneous".
std::shared_ptr<JsonMethod> ReadMethod(const Record& r)
{
    auto m = std::make_shared<JsonMethod>();
    m->Name = r.Text("Name");
    m->ParamTypes = r.NameList("ParamTypes");
    m->GenericParams = r.List<JsonGenericParams>("GenericParams", ReadGeneric);
    m->IsReadOnly = r.Bool("IsReadOnly", false);
    m->Exceptions = r.NameList("Exceptions");
    return m;
}
ordered_json WriteMethod(const JsonMethod& m)
{
    ordered_json j = ordered_json::object();
    j["Name"] = m.Name;
    WriteNames(j, "ParamTypes", m.ParamTypes);
    WriteList(j, "GenericParams", m.GenericParams, WriteGeneric);
    j["IsReadOnly"] = m.IsReadOnly;
    WriteNames(j, "Exceptions", m.Exceptions);
    return j;
}
std::shared_ptr<JsonProperty> ReadProperty(const Record& r)
{
    auto p = std::make_shared<JsonProperty>();
    p->Name = r.Text("Name");
    // The accessor record exists only if the key does: "Get": {} gives a getter with default
    // values, while a missing or null Get leaves the pointer empty.
    if (r.Has("Get")) {
        Record get = r.Child("Get");
        p->Get = std::make_shared<JsonPropertyGet>();
        // A getter counts as read-only unless the document says otherwise; a setter defaults to
        // false.
        p->Get->IsReadOnly = get.Bool("IsReadOnly", true);
        p->Get->ParamTypes = get.NameList("ParamTypes");
        p->Get->Exceptions = get.NameList("Exceptions");
    }
    if (r.Has("Set")) {
        Record set = r.Child("Set");
        p->Set = std::make_shared<JsonPropertySet>();
        p->Set->IsReadOnly = set.Bool("IsReadOnly", false);
        p->Set->ParamTypes = set.NameList("ParamTypes");
        p->Set->Exceptions = set.NameList("Exceptions");
    }
    return p;
}
ordered_json WriteProperty(const JsonProperty& p)
{
    ordered_json j = ordered_json::object();
    j["Name"] = p.Name;
    // Shared by getter and setter, which are separate types with the same three fields. IsReadOnly
    // is written even at its default, so a Get read from {} goes out as {"IsReadOnly": true}.
    auto accessor = [](bool readOnly, const Names& params, const Names& exceptions) {
        ordered_json a = ordered_json::object();
        a["IsReadOnly"] = readOnly;
        WriteNames(a, "ParamTypes", params);
        WriteNames(a, "Exceptions", exceptions);
        return a;
    };
    if (p.Get)
        j["Get"] = accessor(p.Get->IsReadOnly, p.Get->ParamTypes, p.Get->Exceptions);
    if (p.Set)
        j["Set"] = accessor(p.Set->IsReadOnly, p.Set->ParamTypes, p.Set->Exceptions);
    return j;
}
std::shared_ptr<JsonEvent> ReadEvent(const Record& r) { return std::make_shared<JsonEvent>(JsonEvent{ r.Text("Name") }); }
// nlohmann turns a braced list of pairs that start with a string into an object, so this yields
// {"Name": ...} and not an array.
ordered_json WriteEvent(const JsonEvent& e) { return ordered_json{ { "Name", e.Name } }; }
// A name missing from the document is left empty rather than rejected, so code that needs BaseName
// or DerivedName must test for it.
std::shared_ptr<JsonBaseType> ReadBaseType(const Record& r)
{
    auto b = std::make_shared<JsonBaseType>();
    b->BaseName = r.Text("BaseName");
    b->DerivedName = r.Text("DerivedName");
    b->GenericTypes = r.NameList("GenericTypes");
    b->MaxSimultaneous = r.Int32("MaxSimultaneous");
    b->Constructors = r.List<JsonConstructor>("Constructors", ReadConstructor);
    b->OverrideMethods = r.List<JsonMethod>("OverrideMethods", ReadMethod);
    b->OverrideProperties = r.List<JsonProperty>("OverrideProperties", ReadProperty);
    b->OverrideEvents = r.List<JsonEvent>("OverrideEvents", ReadEvent);
    return b;
}
ordered_json WriteBaseType(const JsonBaseType& b)
{
    ordered_json j = ordered_json::object();
    j["BaseName"] = b.BaseName;
    j["DerivedName"] = b.DerivedName;
    WriteNames(j, "GenericTypes", b.GenericTypes);
    j["MaxSimultaneous"] = b.MaxSimultaneous;
    WriteList(j, "Constructors", b.Constructors, WriteConstructor);
    WriteList(j, "OverrideMethods", b.OverrideMethods, WriteMethod);
    WriteList(j, "OverrideProperties", b.OverrideProperties, WriteProperty);
    WriteList(j, "OverrideEvents", b.OverrideEvents, WriteEvent);
    return j;
}
// Members are read in the order written here and the first bad one throws, so a document with
// several errors reports one of them at a time.
std::shared_ptr<JsonType> ReadType(const Record& r)
{
    auto t = std::make_shared<JsonType>();
    t->isComposite = r.Bool("isComposite", false);
    t->Name = r.Text("Name");
    t->fullReflection = r.Bool("fullReflection", false);
    t->Constructors = r.List<JsonConstructor>("Constructors", ReadConstructor);
    t->Methods = r.List<JsonMethod>("Methods", ReadMethod);
    t->Properties = r.List<JsonProperty>("Properties", ReadProperty);
    t->Fields = r.NameList("Fields");
    t->Events = r.List<JsonEvent>("Events", ReadEvent);
    t->GenericParams = r.List<JsonGenericParams>("GenericParams", ReadGeneric);
    t->MaxSimultaneous = r.Int32("MaxSimultaneous");
    t->BaseTypes = r.List<JsonBaseType>("BaseTypes", ReadBaseType);
    return t;
}
// Every key must match the one ReadType uses, letter case included. A renamed key would be written
// without complaint and then read back as absent.
ordered_json WriteType(const JsonType& t)
{
    ordered_json j = ordered_json::object();
    j["isComposite"] = t.isComposite;
    j["Name"] = t.Name;
    j["fullReflection"] = t.fullReflection;
    WriteList(j, "Constructors", t.Constructors, WriteConstructor);
    WriteList(j, "Methods", t.Methods, WriteMethod);
    WriteList(j, "Properties", t.Properties, WriteProperty);
    WriteNames(j, "Fields", t.Fields);
    WriteList(j, "Events", t.Events, WriteEvent);
    WriteList(j, "GenericParams", t.GenericParams, WriteGeneric);
    j["MaxSimultaneous"] = t.MaxSimultaneous;
    WriteList(j, "BaseTypes", t.BaseTypes, WriteBaseType);
    return j;
}

} // namespace

// Linear search for an exact, case-sensitive name; the first match wins. The pointer shares the
// record with the document, so changes made through it change the document.
std::shared_ptr<JsonType> JsonDocument::FindType(const std::string& name) const
{
    if (Types)
        for (const auto& t : *Types)
            if (t->Name == name)
                return t;
    return nullptr;
}

bool JsonDocument::ContainsType(const JsonDocument& document, const std::string& name) { return document.FindType(name) != nullptr; }

// Compares names only, so a different record with the same name counts as contained.
bool JsonDocument::ContainsTypeWithNameOfType(const std::vector<std::shared_ptr<JsonType>>& list, const JsonType& type)
{
    return std::any_of(list.begin(), list.end(), [&](const auto& t) { return t->Name == type.Name; });
}

// Keeps names unique: if the name is already there, the existing record stays as it is and the new
// one is dropped. The pointer must not be null.
void JsonDocument::AddType(std::shared_ptr<JsonType> type)
{
    if (!FindType(type->Name))
        Ensure(Types).push_back(std::move(type));
}

void JsonDocument::AddType(const std::string& name)
{
    auto type = std::make_shared<JsonType>();
    type->Name = name;
    AddType(std::move(type));
}

// Records type as an argument of the generic type, creating the generic's entry when needed.
// Calling it twice with the same type leaves a single set.
void JsonDocument::AddTypeToTypedType(const std::string& genericTypeName, const JsonType& type)
{
    AddType(genericTypeName);
    // Cannot be null, because AddType has just made sure that an entry with this name exists.
    std::shared_ptr<JsonType> generic = FindType(genericTypeName);
    auto& sets = Ensure(generic->GenericParams);
    // Only the first name of a set is compared: a set ["A", "B"] counts as present for A but not
    // for B.
    bool present = std::any_of(sets.begin(), sets.end(), [&](const auto& g) { return g->Types && !g->Types->empty() && g->Types->front() == type.Name; });
    if (!present) {
        auto set = std::make_shared<JsonGenericParams>();
        set->Types = std::vector<std::string>{ type.Name };
        sets.push_back(std::move(set));
    }
}

void JsonDocument::AddEquatable(const JsonType& type) { AddTypeToTypedType("System.IEquatable`1", type); }
void JsonDocument::AddComparable(const JsonType& type) { AddTypeToTypedType("System.IComparable`1", type); }

// Registers type with each of the collection generics, then adds one array entry for it. Repeating
// the call adds nothing, since both steps look for an existing entry first.
void JsonDocument::AddArray(const JsonType& type)
{
    for (const char* generic : kCollectionTypes)
        AddTypeToTypedType(generic, type);
    auto& arrays = Ensure(Arrays);
    if (std::none_of(arrays.begin(), arrays.end(), [&](const auto& a) { return a->Type == type.Name; })) {
        auto array = std::make_shared<JsonArray>();
        array->Type = type.Name;
        arrays.push_back(std::move(array));
    }
}

// True when type2 is met before type1 in the list. For [A, B], IsAfter(B, A) is true and
// IsAfter(A, B) is false. Records are matched by address, so a copy with the same name is not
// found; if neither is in the list the answer is false.
bool JsonDocument::IsAfter(const JsonType& type1, const JsonType& type2) const
{
    if (!Types)
        return false;
    for (const auto& t : *Types) {
        if (t.get() == &type1)
            return false;
        if (t.get() == &type2)
            return true;
    }
    return false;
}

void JsonDocument::InjectTypeBefore(std::shared_ptr<JsonType> type, const JsonType& before)
{
    auto& types = Ensure(Types);
    // Matched by address, so before must be a record held by this document and not an equal copy.
    auto it = std::find_if(types.begin(), types.end(), [&](const auto& t) { return t.get() == &before; });
    if (it == types.end())
        lang::Throw<lang::ArgumentException>(u"InjectTypeBefore: the type to insert before is not in the document");
    types.insert(it, std::move(type));
}

// Combines two documents with d1's entries first. The lists hold shared pointers, so the merged
// document shares its records with d1 and d2, and a later change to one shows in the other. The
// four lists are set even when both inputs lack them, so ToJson writes them as [].
JsonDocument JsonDocument::Merge(const JsonDocument& d1, const JsonDocument& d2)
{
    JsonDocument merged;
    std::vector<std::shared_ptr<JsonType>> types;
    const std::vector<std::shared_ptr<JsonType>> none;
    const auto& types1 = d1.Types ? *d1.Types : none;
    const auto& types2 = d2.Types ? *d2.Types : none;
    for (const auto& t : types1) {
        // A type found in both documents goes through JsonType::Merge, and d1's record is the one
        // placed in the result.
        auto match = std::find_if(types2.begin(), types2.end(), [&](const auto& o) { return o->Name == t->Name; });
        if (match != types2.end())
            JsonType::Merge(*t, **match);
        types.push_back(t);
    }
    // The check runs against the growing list, so a name repeated inside d2 is added once too. [A,
    // B] and [B, C] give A, B, C.
    for (const auto& t : types2)
        if (!ContainsTypeWithNameOfType(types, *t))
            types.push_back(t);
    merged.Types = types;

    std::vector<std::shared_ptr<JsonArray>> arrays = d1.Arrays ? *d1.Arrays : std::vector<std::shared_ptr<JsonArray>>{};
    // Entries of d2 are compared only with the ones that came from d1. The iterators are
    // recomputed in every round because push_back may move the vector's storage.
    size_t firstCount = arrays.size();
    if (d2.Arrays)
        for (const auto& a : *d2.Arrays)
            if (std::none_of(arrays.begin(), arrays.begin() + static_cast<std::ptrdiff_t>(firstCount), [&](const auto& o) { return o->Type == a->Type; }))
                arrays.push_back(a);
    merged.Arrays = arrays;

    // Keeps the first occurrence of each name across both lists: ["a", "b", "a"] and ["b", "c"]
    // give a, b, c.
    std::vector<std::string> assemblies;
    for (const Names* list : { &d1.Assemblies, &d2.Assemblies })
        if (*list)
            for (const std::string& a : **list)
                if (std::find(assemblies.begin(), assemblies.end(), a) == assemblies.end())
                    assemblies.push_back(a);
    merged.Assemblies = assemblies;

    std::vector<std::shared_ptr<JsonDelegate>> delegates = d1.Delegates ? *d1.Delegates : std::vector<std::shared_ptr<JsonDelegate>>{};
    size_t firstDelegates = delegates.size();
    // Delegates are compared by pointer, not by content: an entry of d2 is left out only if d1
    // holds the very same record.
    if (d2.Delegates)
        for (const auto& d : *d2.Delegates)
            if (std::find(delegates.begin(), delegates.begin() + static_cast<std::ptrdiff_t>(firstDelegates), d) == delegates.begin() + static_cast<std::ptrdiff_t>(firstDelegates))
                delegates.push_back(d);
    merged.Delegates = delegates;

    // The object limit comes from d1 alone, and the default limit is reset to 0 whatever the
    // inputs hold.
    merged.MaxSimultaneousObjects = d1.MaxSimultaneousObjects;
    merged.DefaultMaxSimultaneous = 0;
    return merged;
}

// Throws FormatException at the first member of the wrong type, so the caller gets either a
// complete document or none.
JsonDocument JsonDocument::FromJson(const ordered_json& j)
{
    Record r(j, "");
    JsonDocument d;
    d.MaxSimultaneousObjects = r.Int32("MaxSimultaneousObjects");
    d.DefaultMaxSimultaneous = r.Int32("DefaultMaxSimultaneous");
    d.Assemblies = r.NameList("Assemblies");
    d.Types = r.List<JsonType>("Types", ReadType);
    d.Arrays = r.List<JsonArray>("Arrays", [](const Record& a) {
        auto array = std::make_shared<JsonArray>();
        array->Type = a.Text("Type");
        std::vector<int32_t> ranks;
        // Ranks is set only if the key is present, so an absent list stays absent and ToJson
        // leaves it out again.
        if (a.Items("Ranks", [&](const ordered_json& rank, const std::string& path) { ranks.push_back(ToInt32(rank, path)); }))
            array->Ranks = std::move(ranks);
        return array;
    });
    d.Delegates = r.List<JsonDelegate>("Delegates", [](const Record& a) {
        auto del = std::make_shared<JsonDelegate>();
        del->Type = a.Text("Type");
        del->GenericParams = a.List<JsonGenericParams>("GenericParams", ReadGeneric);
        del->MaxSimultaneous = a.Int32("MaxSimultaneous");
        return del;
    });
    return d;
}

// The two limits are written unconditionally and the lists only if present, so FromJson rebuilds
// the same absent and empty lists from the output.
ordered_json JsonDocument::ToJson() const
{
    ordered_json j = ordered_json::object();
    j["MaxSimultaneousObjects"] = MaxSimultaneousObjects;
    j["DefaultMaxSimultaneous"] = DefaultMaxSimultaneous;
    WriteNames(j, "Assemblies", Assemblies);
    WriteList(j, "Types", Types, WriteType);
    WriteList(j, "Arrays", Arrays, [](const JsonArray& a) {
        ordered_json o = ordered_json::object();
        o["Type"] = a.Type;
        if (a.Ranks)
            o["Ranks"] = *a.Ranks;
        return o;
    });
    WriteList(j, "Delegates", Delegates, [](const JsonDelegate& d) {
        ordered_json o = ordered_json::object();
        o["Type"] = d.Type;
        WriteList(o, "GenericParams", d.GenericParams, WriteGeneric);
        o["MaxSimultaneous"] = d.MaxSimultaneous;
        return o;
    });
    return j;
}

} // namespace bindings::editor
