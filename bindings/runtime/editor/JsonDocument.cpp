#include "bindings/runtime/editor/JsonDocument.h"

#include "lang/Exception.h"

#include <algorithm>

namespace bindings::editor {

using nlohmann::ordered_json;

namespace {

const char* const kCollectionTypes[] = {
    "System.Collections.Generic.IEnumerator`1",   "System.Collections.Generic.IEnumerable`1",
    "System.Collections.Generic.IReadOnlyCollection`1", "System.Collections.Generic.ICollection`1",
    "System.Collections.Generic.IReadOnlyList`1", "System.Collections.Generic.IList`1",
    "System.Collections.Generic.List`1",          "System.Collections.ObjectModel.Collection`1",
};

template <class T>
std::vector<std::shared_ptr<T>>& Ensure(std::optional<std::vector<std::shared_ptr<T>>>& list)
{
    if (!list)
        list.emplace();
    return *list;
}

// JSON reading and writing of the records: absent keys stay absent.
Names ReadNames(const ordered_json& j, const char* key)
{
    if (!j.contains(key) || j[key].is_null())
        return std::nullopt;
    return j[key].get<std::vector<std::string>>();
}
void WriteNames(ordered_json& j, const char* key, const Names& names)
{
    if (names)
        j[key] = *names;
}
template <class T, class Read>
std::optional<std::vector<std::shared_ptr<T>>> ReadList(const ordered_json& j, const char* key, Read read)
{
    if (!j.contains(key) || j[key].is_null())
        return std::nullopt;
    std::vector<std::shared_ptr<T>> list;
    for (const auto& item : j[key])
        list.push_back(read(item));
    return list;
}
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
template <class V>
V Value(const ordered_json& j, const char* key, V fallback)
{
    return j.contains(key) && !j[key].is_null() ? j[key].get<V>() : fallback;
}

std::shared_ptr<JsonGenericParams> ReadGeneric(const ordered_json& j)
{
    auto g = std::make_shared<JsonGenericParams>();
    g->Types = ReadNames(j, "Types");
    g->MaxSimultaneous = Value(j, "MaxSimultaneous", 0);
    return g;
}
ordered_json WriteGeneric(const JsonGenericParams& g)
{
    ordered_json j = ordered_json::object();
    WriteNames(j, "Types", g.Types);
    j["MaxSimultaneous"] = g.MaxSimultaneous;
    return j;
}
std::shared_ptr<JsonConstructor> ReadConstructor(const ordered_json& j)
{
    auto c = std::make_shared<JsonConstructor>();
    c->ParamTypes = ReadNames(j, "ParamTypes");
    c->Exceptions = ReadNames(j, "Exceptions");
    return c;
}
ordered_json WriteConstructor(const JsonConstructor& c)
{
    ordered_json j = ordered_json::object();
    WriteNames(j, "ParamTypes", c.ParamTypes);
    WriteNames(j, "Exceptions", c.Exceptions);
    return j;
}
std::shared_ptr<JsonMethod> ReadMethod(const ordered_json& j)
{
    auto m = std::make_shared<JsonMethod>();
    m->Name = Value<std::string>(j, "Name", "");
    m->ParamTypes = ReadNames(j, "ParamTypes");
    m->GenericParams = ReadList<JsonGenericParams>(j, "GenericParams", ReadGeneric);
    m->IsReadOnly = Value(j, "IsReadOnly", false);
    m->Exceptions = ReadNames(j, "Exceptions");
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
std::shared_ptr<JsonProperty> ReadProperty(const ordered_json& j)
{
    auto p = std::make_shared<JsonProperty>();
    p->Name = Value<std::string>(j, "Name", "");
    if (j.contains("Get") && !j["Get"].is_null()) {
        p->Get = std::make_shared<JsonPropertyGet>();
        p->Get->IsReadOnly = Value(j["Get"], "IsReadOnly", true);
        p->Get->ParamTypes = ReadNames(j["Get"], "ParamTypes");
        p->Get->Exceptions = ReadNames(j["Get"], "Exceptions");
    }
    if (j.contains("Set") && !j["Set"].is_null()) {
        p->Set = std::make_shared<JsonPropertySet>();
        p->Set->IsReadOnly = Value(j["Set"], "IsReadOnly", false);
        p->Set->ParamTypes = ReadNames(j["Set"], "ParamTypes");
        p->Set->Exceptions = ReadNames(j["Set"], "Exceptions");
    }
    return p;
}
ordered_json WriteProperty(const JsonProperty& p)
{
    ordered_json j = ordered_json::object();
    j["Name"] = p.Name;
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
std::shared_ptr<JsonEvent> ReadEvent(const ordered_json& j) { return std::make_shared<JsonEvent>(JsonEvent{ Value<std::string>(j, "Name", "") }); }
ordered_json WriteEvent(const JsonEvent& e) { return ordered_json{ { "Name", e.Name } }; }
std::shared_ptr<JsonBaseType> ReadBaseType(const ordered_json& j)
{
    auto b = std::make_shared<JsonBaseType>();
    b->BaseName = Value<std::string>(j, "BaseName", "");
    b->DerivedName = Value<std::string>(j, "DerivedName", "");
    b->GenericTypes = ReadNames(j, "GenericTypes");
    b->MaxSimultaneous = Value(j, "MaxSimultaneous", 0);
    b->Constructors = ReadList<JsonConstructor>(j, "Constructors", ReadConstructor);
    b->OverrideMethods = ReadList<JsonMethod>(j, "OverrideMethods", ReadMethod);
    b->OverrideProperties = ReadList<JsonProperty>(j, "OverrideProperties", ReadProperty);
    b->OverrideEvents = ReadList<JsonEvent>(j, "OverrideEvents", ReadEvent);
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
std::shared_ptr<JsonType> ReadType(const ordered_json& j)
{
    auto t = std::make_shared<JsonType>();
    t->isComposite = Value(j, "isComposite", false);
    t->Name = Value<std::string>(j, "Name", "");
    t->fullReflection = Value(j, "fullReflection", false);
    t->Constructors = ReadList<JsonConstructor>(j, "Constructors", ReadConstructor);
    t->Methods = ReadList<JsonMethod>(j, "Methods", ReadMethod);
    t->Properties = ReadList<JsonProperty>(j, "Properties", ReadProperty);
    t->Fields = ReadNames(j, "Fields");
    t->Events = ReadList<JsonEvent>(j, "Events", ReadEvent);
    t->GenericParams = ReadList<JsonGenericParams>(j, "GenericParams", ReadGeneric);
    t->MaxSimultaneous = Value(j, "MaxSimultaneous", 0);
    t->BaseTypes = ReadList<JsonBaseType>(j, "BaseTypes", ReadBaseType);
    return t;
}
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

std::shared_ptr<JsonType> JsonDocument::FindType(const std::string& name) const
{
    if (Types)
        for (const auto& t : *Types)
            if (t->Name == name)
                return t;
    return nullptr;
}

bool JsonDocument::ContainsType(const JsonDocument& document, const std::string& name) { return document.FindType(name) != nullptr; }

bool JsonDocument::ContainsTypeWithNameOfType(const std::vector<std::shared_ptr<JsonType>>& list, const JsonType& type)
{
    return std::any_of(list.begin(), list.end(), [&](const auto& t) { return t->Name == type.Name; });
}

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

void JsonDocument::AddTypeToTypedType(const std::string& genericTypeName, const JsonType& type)
{
    AddType(genericTypeName);
    std::shared_ptr<JsonType> generic = FindType(genericTypeName);
    auto& sets = Ensure(generic->GenericParams);
    bool present = std::any_of(sets.begin(), sets.end(), [&](const auto& g) { return g->Types && !g->Types->empty() && g->Types->front() == type.Name; });
    if (!present) {
        auto set = std::make_shared<JsonGenericParams>();
        set->Types = std::vector<std::string>{ type.Name };
        sets.push_back(std::move(set));
    }
}

void JsonDocument::AddEquatable(const JsonType& type) { AddTypeToTypedType("System.IEquatable`1", type); }
void JsonDocument::AddComparable(const JsonType& type) { AddTypeToTypedType("System.IComparable`1", type); }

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
    auto it = std::find_if(types.begin(), types.end(), [&](const auto& t) { return t.get() == &before; });
    if (it == types.end())
        lang::Throw<lang::ArgumentException>(u"InjectTypeBefore: the type to insert before is not in the document");
    types.insert(it, std::move(type));
}

JsonDocument JsonDocument::Merge(const JsonDocument& d1, const JsonDocument& d2)
{
    JsonDocument merged;
    std::vector<std::shared_ptr<JsonType>> types;
    const std::vector<std::shared_ptr<JsonType>> none;
    const auto& types1 = d1.Types ? *d1.Types : none;
    const auto& types2 = d2.Types ? *d2.Types : none;
    for (const auto& t : types1) {
        auto match = std::find_if(types2.begin(), types2.end(), [&](const auto& o) { return o->Name == t->Name; });
        if (match != types2.end())
            JsonType::Merge(*t, **match);
        types.push_back(t);
    }
    for (const auto& t : types2)
        if (!ContainsTypeWithNameOfType(types, *t))
            types.push_back(t);
    merged.Types = types;

    std::vector<std::shared_ptr<JsonArray>> arrays = d1.Arrays ? *d1.Arrays : std::vector<std::shared_ptr<JsonArray>>{};
    size_t firstCount = arrays.size();
    if (d2.Arrays)
        for (const auto& a : *d2.Arrays)
            if (std::none_of(arrays.begin(), arrays.begin() + static_cast<std::ptrdiff_t>(firstCount), [&](const auto& o) { return o->Type == a->Type; }))
                arrays.push_back(a);
    merged.Arrays = arrays;

    std::vector<std::string> assemblies;
    for (const Names* list : { &d1.Assemblies, &d2.Assemblies })
        if (*list)
            for (const std::string& a : **list)
                if (std::find(assemblies.begin(), assemblies.end(), a) == assemblies.end())
                    assemblies.push_back(a);
    merged.Assemblies = assemblies;

    std::vector<std::shared_ptr<JsonDelegate>> delegates = d1.Delegates ? *d1.Delegates : std::vector<std::shared_ptr<JsonDelegate>>{};
    size_t firstDelegates = delegates.size();
    if (d2.Delegates)
        for (const auto& d : *d2.Delegates)
            if (std::find(delegates.begin(), delegates.begin() + static_cast<std::ptrdiff_t>(firstDelegates), d) == delegates.begin() + static_cast<std::ptrdiff_t>(firstDelegates))
                delegates.push_back(d);
    merged.Delegates = delegates;

    merged.MaxSimultaneousObjects = d1.MaxSimultaneousObjects;
    merged.DefaultMaxSimultaneous = 0;
    return merged;
}

JsonDocument JsonDocument::FromJson(const ordered_json& j)
{
    JsonDocument d;
    d.MaxSimultaneousObjects = Value(j, "MaxSimultaneousObjects", 0);
    d.DefaultMaxSimultaneous = Value(j, "DefaultMaxSimultaneous", 0);
    d.Assemblies = ReadNames(j, "Assemblies");
    d.Types = ReadList<JsonType>(j, "Types", ReadType);
    d.Arrays = ReadList<JsonArray>(j, "Arrays", [](const ordered_json& a) {
        auto array = std::make_shared<JsonArray>();
        array->Type = Value<std::string>(a, "Type", "");
        if (a.contains("Ranks") && !a["Ranks"].is_null())
            array->Ranks = a["Ranks"].get<std::vector<int32_t>>();
        return array;
    });
    d.Delegates = ReadList<JsonDelegate>(j, "Delegates", [](const ordered_json& a) {
        auto del = std::make_shared<JsonDelegate>();
        del->Type = Value<std::string>(a, "Type", "");
        del->GenericParams = ReadList<JsonGenericParams>(a, "GenericParams", ReadGeneric);
        del->MaxSimultaneous = Value(a, "MaxSimultaneous", 0);
        return del;
    });
    return d;
}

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
