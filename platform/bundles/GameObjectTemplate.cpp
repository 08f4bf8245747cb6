/*
 * Turns a JSON description of a game object tree into live objects. Read works in two passes:
 * BuildObject creates every object and attaches its components, queueing a PendingRead for each,
 * and then the registered readers fill the components through TemplateFields. Since the whole tree
 * exists before a reader runs, a field may refer to an object or component described later in the
 * document. TemplateTree holds the objects by path for those references. Errors travel as
 * exceptions up to Read or CheckForm, which turn them into text and destroy the partial tree.
 */
#include "platform/bundles/GameObjectTemplate.h"

#include "lang/TextCodec.h"
#include "platform/bundles/EngineTemplateReaders.h"
#include "platform/scene/Transform.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <map>
#include <stdexcept>

namespace platform {

using Json = nlohmann::json;

namespace {

// Carries a template's error out of the readers to Read, which turns it into the error text.
struct TemplateError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The factory makes an empty component during the first pass and the reader fills it in the
// second. The reader may be empty, in which case Read leaves the component as the factory made it.
struct ReaderEntry {
    TemplateReaders::Factory factory;
    TemplateReaders::Reader reader;
};

// Created on first use, so registration does not depend on the initialization order of globals. A
// std::map keeps its nodes in place when others are added, which the reader pointers in
// PendingRead rely on; std::less<> allows lookups by string_view.
std::map<std::string, ReaderEntry, std::less<>>& Readers()
{
    static std::map<std::string, ReaderEntry, std::less<>> readers;
    return readers;
}

// TemplateFields passes its JSON values as const void*; the pointer must really point at a Json.
const Json& AsJson(const void* p) { return *static_cast<const Json*>(p); }

// Compares full names up the base chain, so a reference naming a base type also matches a
// component of a derived type.
bool TypeIsOrDerives(const lang::TypeInfo& type, std::string_view name)
{
    for (const lang::TypeInfo* t = &type; t != nullptr; t = t->BaseType())
        if (t->FullName() == name)
            return true;
    return false;
}

} // namespace

// The objects of one template under construction, by path, and the bundle's assets.
class TemplateTree {
public:
    // Keeps only the pointer, so the resolver must outlive the tree. Null means no assets can be
    // resolved.
    explicit TemplateTree(const GameObjectTemplate::AssetResolver* assets) : m_assets(assets) {}

    lang::Ref<GameObject> Find(std::string_view path) const
    {
        auto it = m_byPath.find(path);
        return it == m_byPath.end() ? nullptr : it->second;
    }
    void Add(std::string path, lang::Ref<GameObject> object) { m_byPath.emplace(std::move(path), std::move(object)); }
    lang::Ref<EngineObject> Asset(std::u16string_view name) const { return m_assets && *m_assets ? (*m_assets)(name) : nullptr; }

private:
    std::map<std::string, lang::Ref<GameObject>, std::less<>> m_byPath; // the first of equal paths wins
    const GameObjectTemplate::AssetResolver* m_assets;
};

// --- fields -------------------------------------------------------------------------------

const void* TemplateFields::Field(std::string_view key) const
{
    const Json& fields = AsJson(m_json);
    auto it = fields.find(key);
    return it == fields.end() ? nullptr : &*it;
}

// Always throws, so code after a call to it may rely on the failed condition not holding.
void TemplateFields::Fail(std::string_view key, std::string_view what) const
{
    throw TemplateError(m_context + ", field \"" + std::string(key) + "\" " + std::string(what));
}

bool TemplateFields::Has(std::string_view key) const { return Field(key) != nullptr; }

// The fallback is for an absent key only. A key that is present with a null or any other
// non-boolean value is an error; the other scalar getters follow the same rule.
bool TemplateFields::GetBool(std::string_view key, bool fallback) const
{
    const void* f = Field(key);
    if (!f)
        return fallback;
    if (!AsJson(f).is_boolean())
        Fail(key, "is not true or false");
    return AsJson(f).get<bool>();
}

int32_t TemplateFields::GetInt(std::string_view key, int32_t fallback) const
{
    const void* f = Field(key);
    if (!f)
        return fallback;
    const Json& j = AsJson(f);
    // Unsigned values are tested first, because one above the int64_t range would change its value
    // if read as signed. 3000000000 is unsigned and too large, so it falls through to Fail; -5
    // takes the second branch; 2.0 is a floating-point value and fails too.
    if (j.is_number_unsigned()) {
        if (j.get<uint64_t>() <= INT32_MAX)
            return static_cast<int32_t>(j.get<uint64_t>());
    } else if (j.is_number_integer() && j.get<int64_t>() >= INT32_MIN && j.get<int64_t>() <= INT32_MAX)
        return static_cast<int32_t>(j.get<int64_t>());
    Fail(key, "is not a 32-bit integer");
}

namespace {
float NumberOf(const Json& j, const TemplateFields& f, std::string_view key)
{
    if (!j.is_number())
        f.Fail(key, "holds something that is not a number");
    const double d = j.get<double>();
    // The test is made on the float, not the double: 1e39 is finite as a double but becomes
    // infinite as a float.
    if (!std::isfinite(static_cast<float>(d)))
        f.Fail(key, "holds a number out of the float range");
    return static_cast<float>(d);
}

// Checks the count before converting, so callers can index the result up to minCount without a
// test of their own.
std::vector<float> NumbersOf(const Json& j, const TemplateFields& f, std::string_view key, size_t minCount, size_t maxCount)
{
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount)
        f.Fail(key, minCount == maxCount ? "is not a list of " + std::to_string(minCount) + " numbers"
                                         : "is not a list of " + std::to_string(minCount) + " to " + std::to_string(maxCount) + " numbers");
    std::vector<float> out;
    for (const Json& v : j)
        out.push_back(NumberOf(v, f, key));
    return out;
}
} // namespace

float TemplateFields::GetFloat(std::string_view key, float fallback) const
{
    const void* f = Field(key);
    return f ? NumberOf(AsJson(f), *this, key) : fallback;
}

std::u16string TemplateFields::GetString(std::string_view key, std::u16string fallback) const
{
    const void* f = Field(key);
    if (!f)
        return fallback;
    if (!AsJson(f).is_string())
        Fail(key, "is not a string");
    return lang::text::DecodeUtf8Lossy(AsJson(f).get_ref<const std::string&>());
}

Vector2 TemplateFields::GetVector2(std::string_view key, Vector2 fallback) const
{
    const void* f = Field(key);
    if (!f)
        return fallback;
    auto n = NumbersOf(AsJson(f), *this, key, 2, 2);
    return { n[0], n[1] };
}

Vector3 TemplateFields::GetVector3(std::string_view key, Vector3 fallback) const
{
    const void* f = Field(key);
    if (!f)
        return fallback;
    auto n = NumbersOf(AsJson(f), *this, key, 3, 3);
    return { n[0], n[1], n[2] };
}

Quaternion TemplateFields::GetQuaternion(std::string_view key, Quaternion fallback) const
{
    const void* f = Field(key);
    if (!f)
        return fallback;
    auto n = NumbersOf(AsJson(f), *this, key, 4, 4);
    // The four numbers are passed on in list order and are not normalized here.
    return { n[0], n[1], n[2], n[3] };
}

Color TemplateFields::GetColor(std::string_view key, Color fallback) const
{
    const void* f = Field(key);
    if (!f)
        return fallback;
    auto n = NumbersOf(AsJson(f), *this, key, 3, 4);
    // A list of three numbers gets an alpha of 1, so [1, 0, 0] gives 1, 0, 0, 1.
    return { n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0f };
}

std::vector<float> TemplateFields::GetFloats(std::string_view key) const
{
    const void* f = Field(key);
    // An absent key and an empty list both give an empty vector.
    return f ? NumbersOf(AsJson(f), *this, key, 0, SIZE_MAX) : std::vector<float> {};
}

std::vector<std::u16string> TemplateFields::GetStrings(std::string_view key) const
{
    std::vector<std::u16string> out;
    const void* f = Field(key);
    if (!f)
        return out;
    if (!AsJson(f).is_array())
        Fail(key, "is not a list of strings");
    for (const Json& v : AsJson(f)) {
        if (!v.is_string())
            Fail(key, "holds something that is not a string");
        out.push_back(lang::text::DecodeUtf8Lossy(v.get_ref<const std::string&>()));
    }
    return out;
}

namespace {

// Resolves {"object": path} against the finished tree. JSON null is a valid way to say "no
// object", while a path that matches nothing is an error, so a misspelt reference does not
// silently turn into null.
lang::Ref<GameObject> ObjectOf(const Json& j, const TemplateTree& tree, const TemplateFields& f, std::string_view key)
{
    if (j.is_null())
        return nullptr;
    // find is used on a JSON object only; any other value gets end() and so the same error as a
    // missing key.
    auto path = j.is_object() ? j.find("object") : j.end();
    if (path == j.end() || !path->is_string())
        f.Fail(key, "is not a reference {\"object\": path}");
    auto object = tree.Find(path->get_ref<const std::string&>());
    if (!object)
        f.Fail(key, "names no object of the template: \"" + path->get<std::string>() + "\"");
    return object;
}

lang::Ref<Component> ComponentOf(const Json& j, const TemplateTree& tree, const TemplateFields& f, std::string_view key)
{
    if (j.is_null())
        return nullptr;
    // ObjectOf also proves that j is a JSON object with an "object" string, which the lookup below
    // and the last error text depend on.
    auto object = ObjectOf(j, tree, f, key);
    auto type = j.find("component");
    if (type == j.end() || !type->is_string())
        f.Fail(key, "is not a reference {\"object\": path, \"component\": type}");
    // The first match in component order wins, so a second component of the same type on one
    // object cannot be reached by a reference.
    for (const auto& c : object->Components())
        if (TypeIsOrDerives(c->GetType(), type->get_ref<const std::string&>()))
            return c;
    f.Fail(key, "names no component " + type->get<std::string>() + " on \"" + j["object"].get<std::string>() + "\"");
}

lang::Ref<EngineObject> AssetOf(const Json& j, const TemplateTree& tree, const TemplateFields& f, std::string_view key)
{
    if (j.is_null())
        return nullptr;
    auto name = j.is_object() ? j.find("asset") : j.end();
    if (name == j.end() || !name->is_string())
        f.Fail(key, "is not an asset {\"asset\": name}");
    auto asset = tree.Asset(lang::text::DecodeUtf8Lossy(name->get_ref<const std::string&>()));
    // A name the resolver cannot find is an error; only JSON null gives a null asset.
    if (!asset)
        f.Fail(key, "names no asset of the bundle: \"" + name->get<std::string>() + "\"");
    return asset;
}

// Converts each element with `one`, which reports errors by throwing. Null elements stay in the
// list as null references, so positions are kept: [a, null, b] gives three entries.
template <class T, class Fn>
std::vector<T> ListOf(const void* field, const TemplateFields& f, std::string_view key, Fn one)
{
    std::vector<T> out;
    if (!field)
        return out;
    if (!AsJson(field).is_array())
        f.Fail(key, "is not a list");
    for (const Json& v : AsJson(field))
        out.push_back(one(v));
    return out;
}

} // namespace

lang::Ref<GameObject> TemplateFields::GetObject(std::string_view key) const
{
    const void* f = Field(key);
    // An absent key gives null, the same as an explicit JSON null. GetComponent and GetAsset
    // behave alike.
    return f ? ObjectOf(AsJson(f), m_tree, *this, key) : nullptr;
}

std::vector<lang::Ref<GameObject>> TemplateFields::GetObjects(std::string_view key) const
{
    return ListOf<lang::Ref<GameObject>>(Field(key), *this, key, [&](const Json& v) { return ObjectOf(v, m_tree, *this, key); });
}

lang::Ref<Component> TemplateFields::GetComponent(std::string_view key) const
{
    const void* f = Field(key);
    return f ? ComponentOf(AsJson(f), m_tree, *this, key) : nullptr;
}

std::vector<lang::Ref<Component>> TemplateFields::GetComponents(std::string_view key) const
{
    return ListOf<lang::Ref<Component>>(Field(key), *this, key, [&](const Json& v) { return ComponentOf(v, m_tree, *this, key); });
}

lang::Ref<EngineObject> TemplateFields::GetAsset(std::string_view key) const
{
    const void* f = Field(key);
    return f ? AssetOf(AsJson(f), m_tree, *this, key) : nullptr;
}

std::vector<lang::Ref<EngineObject>> TemplateFields::GetAssets(std::string_view key) const
{
    return ListOf<lang::Ref<EngineObject>>(Field(key), *this, key, [&](const Json& v) { return AssetOf(v, m_tree, *this, key); });
}

// --- registry -----------------------------------------------------------------------------

void TemplateReaders::Register(std::string typeName, Factory factory, Reader reader)
{
    // The engine's own readers come first, so that a reader registered here replaces them.
    RegisterEngineTemplateReaders();
    Readers()[std::move(typeName)] = { std::move(factory), std::move(reader) };
}

bool TemplateReaders::IsRegistered(std::string_view typeName)
{
    RegisterEngineTemplateReaders();
    return Readers().find(typeName) != Readers().end();
}

// --- the tree -----------------------------------------------------------------------------

namespace {

// The work left for the second pass on one component. The pointers lead into the parsed document
// (or kNoFields) and into the reader registry, so the document must live until the readers have
// run.
struct PendingRead {
    const Json* fields;
    lang::Ref<Component> component;
    const TemplateReaders::Reader* reader;
    std::string context;
};

// Stands in for a missing "fields" object, so that a reader sees no keys and gets its fallbacks.
// It has static lifetime because PendingRead keeps its address.
const Json kNoFields = Json::object();

// Bounds the recursion of BuildObject. The root has depth 0, so an object 64 levels below it is
// accepted and one at 65 fails.
constexpr int kMaxDepth = 64;

// Builds the object described by `node` (and its children) below `parent`.
// With formOnly, component types are not looked up and no component is made (the packer
// checks templates without the readers of the layers above).
lang::Ref<GameObject> BuildObject(const Json& node, const std::string& path, const lang::Ref<Transform>& parent, int depth,
    TemplateTree& tree, std::vector<PendingRead>& reads, bool formOnly)
{
    const std::string where = "object \"" + path + "\"";
    if (depth > kMaxDepth)
        throw TemplateError(where + " is nested more than " + std::to_string(kMaxDepth) + " deep");
    if (!node.is_object())
        throw TemplateError(where + " is not a JSON object");
    for (const auto& [key, value] : node.items())
        if (key != "name" && key != "layer" && key != "active" && key != "tag" && key != "static" && key != "position"
            && key != "rotation" && key != "scale" && key != "components" && key != "children")
            throw TemplateError(where + " has an unknown key \"" + key + "\"");

    // The object's own keys hold plain values and no references, so an empty tree is enough to
    // read them.
    TemplateTree none(nullptr);
    TemplateFields own(&node, none, where);
    // Find("") gives null while the root itself is being made, and the root for every object after
    // it.
    auto go = GameObject::CreateTemplate(own.GetString("name", u"GameObject"), tree.Find(""));
    // The root is entered under "" right after its creation, because the callers look it up there
    // to destroy the tree when a later step throws. Of two siblings named "Wheel", the first gets
    // the path; the second is still built, but references cannot name it.
    if (!tree.Find(path) && (depth == 0 || !path.empty()))
        tree.Add(path, go);
    const int32_t layer = own.GetInt("layer", 0);
    if (layer < 0 || layer > 31)
        own.Fail("layer", "is outside 0 to 31");
    go->SetLayer(layer);
    go->SetActive(own.GetBool("active", true));
    go->SetTag(own.GetString("tag", u"Untagged"));
    go->SetStatic(own.GetBool("static", false));
    auto t = go->transform();
    if (parent)
        t->SetParent(parent, false);
    // Written after SetParent, so the object ends up with the template's local values whatever
    // parenting did to them.
    t->SetLocalPosition(own.GetVector3("position", Vector3 {}));
    t->SetLocalRotation(own.GetQuaternion("rotation", Quaternion::Identity()));
    t->SetLocalScale(own.GetVector3("scale", Vector3 { 1.0f, 1.0f, 1.0f }));

    if (auto comps = node.find("components"); comps != node.end()) {
        if (!comps->is_array())
            throw TemplateError(where + ": \"components\" is not a list");
        for (const Json& c : *comps) {
            auto type = c.is_object() ? c.find("type") : c.end();
            if (type == c.end() || !type->is_string())
                throw TemplateError(where + " has a component without a \"type\" name");
            const std::string& typeName = type->get_ref<const std::string&>();
            const std::string context = where + ", component " + typeName;
            auto fields = c.find("fields");
            if (fields != c.end() && !fields->is_object())
                throw TemplateError(context + ": \"fields\" is not a JSON object");
            for (const auto& [key, value] : c.items())
                if (key != "type" && key != "fields")
                    throw TemplateError(context + " has an unknown key \"" + key + "\"");
            // By now the shape of the component has been checked; its type name and the contents
            // of its fields are not examined in this mode.
            if (formOnly)
                continue;
            auto entry = Readers().find(typeName);
            if (entry == Readers().end())
                throw TemplateError(context + ": no reader is registered for that type");
            auto component = entry->second.factory();
            if (!component)
                throw TemplateError(context + ": the type made no component");
            // Attached now, not when it is read, so that ComponentOf can find it from any reader
            // in the second pass.
            go->AddComponentInstance(component);
            reads.push_back({ fields == c.end() ? &kNoFields : &*fields, component, &entry->second.reader, context });
        }
    }
    if (auto children = node.find("children"); children != node.end()) {
        if (!children->is_array())
            throw TemplateError(where + ": \"children\" is not a list");
        for (const Json& child : *children) {
            // The default must match the one used for "name" above, or paths and object names
            // would differ. A name that is not a string also gets it here, but only for the error
            // text: the call below then fails on it.
            std::string name = child.is_object() && child.contains("name") && child["name"].is_string() ? child["name"].get<std::string>()
                                                                                                          : "GameObject";
            // The root adds nothing to a path: its child "Body" has the path "Body", and that
            // one's child "Arm" has "Body/Arm".
            BuildObject(child, path.empty() ? name : path + "/" + name, t, depth + 1, tree, reads, formOnly);
        }
    }
    return go;
}

} // namespace

bool GameObjectTemplate::CheckForm(std::string_view json, std::string* error)
{
    // Declared outside the try block so that the objects made before a failure can still be
    // reached below.
    TemplateTree tree(nullptr);
    bool ok = false;
    try {
        std::vector<PendingRead> reads;
        BuildObject(Json::parse(json), "", nullptr, 0, tree, reads, true);
        // Reached only if nothing threw. The objects themselves are not wanted, so they are
        // destroyed below in either case.
        ok = true;
    } catch (const Json::exception& e) {
        if (error)
            *error = std::string("not a JSON template: ") + e.what();
    } catch (const std::exception& e) {
        if (error)
            *error = e.what();
    }
    if (auto root = tree.Find(""))
        EngineObject::DestroyImmediate(root);
    return ok;
}

lang::Ref<GameObject> GameObjectTemplate::Read(std::string_view json, const AssetResolver& assets, std::string* error)
{
    // BuildObject looks directly into the registry, so the engine's readers have to be there
    // before it starts.
    RegisterEngineTemplateReaders();
    TemplateTree tree(&assets);
    try {
        // Must outlive `reads`, whose entries point into it.
        Json doc = Json::parse(json);
        std::vector<PendingRead> reads;
        auto root = BuildObject(doc, "", nullptr, 0, tree, reads, false);
        // Runs in the order the components were queued: an object's components in list order, then
        // those of its children, depth first. A reader may therefore refer to a later component,
        // but that one has not been filled yet.
        for (const PendingRead& r : reads)
            if (*r.reader)
                (*r.reader)(*r.component, TemplateFields(r.fields, tree, r.context));
        return root;
    } catch (const Json::exception& e) {
        if (error)
            *error = std::string("not a JSON template: ") + e.what();
    } catch (const TemplateError& e) {
        if (error)
            *error = e.what();
    } catch (const std::exception& e) {
        // The two handlers above come first because their types derive from std::exception too.
        // What arrives here is another exception, such as one thrown by a reader itself.
        if (error)
            *error = std::string("a component reader failed: ") + e.what();
    }
    // There is no root if parsing failed or the document is not an object, and then nothing needs
    // to be destroyed.
    if (auto root = tree.Find(""))
        EngineObject::DestroyImmediate(root); // cuts the links of the partial tree
    return nullptr;
}

} // namespace platform
