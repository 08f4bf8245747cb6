// "GameObject" assets of the bundle container: templates of scene objects, written as a JSON
// object tree of our own (docs/BUNDLES.md has the form). Each object has a name, a layer, an
// active flag, a tag, a local transform, its components (by type name, with the fields the
// template sets) and its children. Field values may be plain JSON values, references to an
// object or component of the same tree by its path, or assets of the same bundle by name.
//
// Each component type registers, by its full type name, one reader of its template-set fields
// (TemplateReaders). Reading builds the tree from template objects (GameObject::CreateTemplate:
// outside every scene, never active, unseen by finds), creating every object and component
// first and then running the readers, so references may point anywhere in the tree.
// Instantiate copies it into the scene and points the references at the copy. Main thread only.
#pragma once

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/GameObject.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class TemplateTree;

// The fields of one component in a template, as its reader sees them. A getter answers the
// fallback when the field is absent; a field of the wrong form makes the whole template fail
// (the error names the object, the component and the field).
class TemplateFields {
public:
    TemplateFields(const void* json, const TemplateTree& tree, std::string context)
        : m_json(json), m_tree(tree), m_context(std::move(context)) {}

    bool Has(std::string_view key) const;
    bool GetBool(std::string_view key, bool fallback = false) const;
    int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::u16string GetString(std::string_view key, std::u16string fallback = {}) const;
    Vector2 GetVector2(std::string_view key, Vector2 fallback = {}) const;
    Vector3 GetVector3(std::string_view key, Vector3 fallback = {}) const;
    Quaternion GetQuaternion(std::string_view key, Quaternion fallback = Quaternion::Identity()) const;
    // [r, g, b] or [r, g, b, a].
    Color GetColor(std::string_view key, Color fallback = {}) const;
    std::vector<float> GetFloats(std::string_view key) const;
    std::vector<std::u16string> GetStrings(std::string_view key) const;

    // {"object": "path"}: an object of the tree ("" is the root, "a/b" the child b of the
    // root's child a). Null (JSON null) gives null; a path that names nothing fails.
    lang::Ref<GameObject> GetObject(std::string_view key) const;
    // A list of such references.
    std::vector<lang::Ref<GameObject>> GetObjects(std::string_view key) const;
    // {"object": "path", "component": "Type.Name"}: the first component of that type (or of a
    // type deriving from it) on that object.
    lang::Ref<Component> GetComponent(std::string_view key) const;
    template <class T>
    lang::Ref<T> GetComponent(std::string_view key) const { return CheckedCast<T>(GetComponent(key), key); }
    std::vector<lang::Ref<Component>> GetComponents(std::string_view key) const;
    // {"asset": "name"}: an asset of the same bundle (names as AssetBundle::LoadAsset takes).
    lang::Ref<EngineObject> GetAsset(std::string_view key) const;
    template <class T>
    lang::Ref<T> GetAsset(std::string_view key) const { return CheckedCast<T>(GetAsset(key), key); }
    std::vector<lang::Ref<EngineObject>> GetAssets(std::string_view key) const;
    template <class T>
    std::vector<lang::Ref<T>> GetAssets(std::string_view key) const
    {
        std::vector<lang::Ref<T>> out;
        for (auto& a : GetAssets(key))
            out.push_back(CheckedCast<T>(a, key));
        return out;
    }

    [[noreturn]] void Fail(std::string_view key, std::string_view what) const;

private:
    template <class T>
    lang::Ref<T> CheckedCast(const lang::Ref<EngineObject>& object, std::string_view key) const
    {
        if (!object)
            return nullptr;
        auto typed = std::dynamic_pointer_cast<T>(object);
        if (!typed)
            Fail(key, "is not a " + T::StaticType().FullName());
        return typed;
    }
    const void* Field(std::string_view key) const;

    const void* m_json;
    const TemplateTree& m_tree;
    std::string m_context;
};

// The one registry of component readers, by full type name ("Engine.MeshRenderer"). The
// engine's own types are in it from the start (EngineTemplateReaders.h).
class TemplateReaders {
public:
    using Factory = std::function<lang::Ref<Component>()>;
    using Reader = std::function<void(Component&, const TemplateFields&)>;

    static void Register(std::string typeName, Factory factory, Reader reader);
    template <class T>
    static void Register(std::function<void(T&, const TemplateFields&)> reader)
    {
        Register(
            T::StaticType().FullName(), [] { return lang::MakeRef<T>(); },
            [reader = std::move(reader)](Component& c, const TemplateFields& f) {
                if (reader)
                    reader(static_cast<T&>(c), f);
            });
    }
    static bool IsRegistered(std::string_view typeName);
};

class GameObjectTemplate {
public:
    // Finds another asset of the same bundle by name; null when there is none.
    using AssetResolver = std::function<lang::Ref<EngineObject>(std::u16string_view name)>;

    // The template's root object, or null with *error set when the text is not a template
    // (bad JSON, a field of the wrong form, an unregistered component type, a reference to
    // nothing). Nothing of a failed template stays behind.
    static lang::Ref<GameObject> Read(std::string_view json, const AssetResolver& assets, std::string* error = nullptr);
    // True when the text has the template's form (the JSON, the tree, the objects' own fields,
    // components with a type name), without looking at component types or their fields.
    static bool CheckForm(std::string_view json, std::string* error = nullptr);
};

} // namespace platform
