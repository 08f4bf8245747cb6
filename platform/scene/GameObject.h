// A scene object: a name, an own active flag (activeSelf) and the derived state
// activeInHierarchy (active itself and every parent active), a layer 0..31, a tag, its
// Transform and its other components in the order they were added. Objects are created
// with Create() as roots of the active scene and live until destroyed (the scene keeps
// them), not as long as references do.
// Lifecycle rules: a component added to an active object is awoken and enabled at once
// (Awake, then OnEnable when enabled); on an inactive object that waits for activation.
// Main thread only.
#pragma once

#include "lang/Cast.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace platform {

class GameObject final : public EngineObject {
    MORVANE_OBJECT_TYPE(GameObject)
    struct PassKey {
        explicit PassKey() = default;
    };

public:
    // Use Create(); the key keeps construction inside the kernel.
    GameObject(PassKey, std::u16string name);

    // A new active root object of the active scene, with its Transform.
    static lang::Ref<GameObject> Create(std::u16string name = u"New Game Object");
    // An object of a template (a "GameObject" asset): it belongs to no scene, finds never
    // see it, and it is never active in the hierarchy, so its components are neither awoken
    // nor enabled. Its copies (Instantiate) are ordinary scene objects. Whoever holds the
    // template's root keeps the whole template: the other objects of a template are created
    // with their root, which keeps them (no scene does).
    static lang::Ref<GameObject> CreateTemplate(std::u16string name, const lang::Ref<GameObject>& templateRoot = nullptr);
    bool isTemplate() const { return m_isTemplate; }
    // GetName without a copy.
    const std::u16string& Name() const { return StoredName(); }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const;
    // Activating awakes and enables the components of every object that becomes active in
    // the hierarchy; deactivating disables them and stops their routines.
    void SetActive(bool active);

    int32_t layer() const { return m_layer; }
    // Outside 0..31 logs an error and keeps the layer.
    void SetLayer(int32_t layer);
    const std::u16string& tag() const { return m_tag; }
    void SetTag(std::u16string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::u16string_view tag) const { return m_tag == tag; }
    // The editor's static flag (objects that never move; batching reads it).
    bool isStatic() const { return m_isStatic; }
    void SetStatic(bool isStatic) { m_isStatic = isStatic; }

    lang::Ref<Transform> transform() const { return m_transform; }
    // The same without taking a share (every object has its Transform for its whole life).
    const Transform& TransformRef() const { return *m_transform; }
    // The scene of the object's root.
    Scene scene() const;

    // Adds a component built from args, after the components its type requires that the
    // object lacks (RequiredComponents.h). Adding to a destroyed object raises
    // NullReferenceException.
    template <class T, class... Args>
    lang::Ref<T> AddComponent(Args&&... args);
    // Attaches a component made elsewhere (for instance by a factory); it must be fresh.
    void AddComponentInstance(const lang::Ref<Component>& component);
    // Adds a component of a type registered in ComponentTypes (ArgumentException otherwise),
    // after the components that type requires.
    lang::Ref<Component> AddComponent(const lang::TypeInfo& type);

    template <class T>
    lang::Ref<T> GetComponent() const;
    template <class T>
    std::vector<lang::Ref<T>> GetComponents() const;
    // This object first, then its descendants in hierarchy order; inactive objects are
    // skipped unless includeInactive.
    template <class T>
    lang::Ref<T> GetComponentInChildren(bool includeInactive = false) const;
    // The first component whose type is `type` or derives from it.
    lang::Ref<Component> GetComponent(const lang::TypeInfo& type) const;
    const std::vector<lang::Ref<Component>>& Components() const { return m_components; }

    // The first active object with this exact name, searching the active scene and then the
    // objects kept across loads, each in hierarchy order. "a/b" finds b below an object a;
    // "/a/b" requires a to be a root.
    static lang::Ref<GameObject> Find(std::u16string_view name);

    // This object and its descendants, parents before children.
    std::vector<lang::Ref<GameObject>> Hierarchy() const;

protected:
    void DestroyNow() override;

private:
    friend class Component;
    friend class Transform;
    friend class SceneManager;

    void RemoveComponent(const Component& component);
    // Runs `change` (which may set top's own active flag or parent, nothing below it) and then
    // tells every object below `top` whose activeInHierarchy changed. The objects below follow
    // top: when its state holds, none changed.
    template <class F>
    static void ApplyActivationChange(GameObject& top, F&& change)
    {
        const bool before = top.activeInHierarchy();
        change();
        if (top.activeInHierarchy() != before)
            NotifyActivationChanged(top, before);
    }
    static void NotifyActivationChanged(GameObject& top, bool topBefore);
    static void MarkTreeDestroyed(GameObject& top);

    bool m_activeSelf = true;
    bool m_isStatic = false;
    bool m_isTemplate = false;
    int32_t m_layer = 0;
    std::u16string m_tag = u"Untagged";
    int32_t m_sceneHandle = 0; // meaningful on root objects
    lang::Ref<Transform> m_transform;
    std::vector<lang::Ref<Component>> m_components; // the Transform first
    // GetComponent<T>'s answers, dropped whenever the list changes: the first component of a
    // type, or none. A component once destroyed never lives again, so a kept one stays the
    // first while it lives, and a kept none stays none.
    struct FoundComponent {
        const void* type; // ComponentTypeTag<T>
        lang::Ref<Component> component;
        void* typed;
    };
    mutable std::vector<FoundComponent> m_found;
    template <class T>
    static inline const char ComponentTypeTag = 0;
    std::vector<lang::Ref<GameObject>> m_templateMembers; // on a template's root: its other objects
};

template <class T, class... Args>
lang::Ref<T> GameObject::AddComponent(Args&&... args)
{
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    static_assert(!std::is_same_v<T, Transform>, "every object has exactly one Transform");
    if (IsDestroyed())
        lang::Throw<lang::NullReferenceException>(u"The GameObject has been destroyed.");
    if constexpr (requires { typename T::RequiredComponents; })
        T::RequiredComponents::AddMissing(*this);
    auto component = lang::MakeRef<T>(std::forward<Args>(args)...);
    AddComponentInstance(component);
    return component;
}

template <class T>
lang::Ref<T> GameObject::GetComponent() const
{
    for (const FoundComponent& f : m_found)
        if (f.type == &ComponentTypeTag<T>) {
            if (!f.component)
                return nullptr;
            if (!f.component->IsDestroyed())
                return lang::Ref<T>(f.component, static_cast<T*>(f.typed));
            break; // destroyed since: looked for again
        }
    // The cast on the bare pointer: a share is taken only of the one found.
    for (const auto& c : m_components)
        if (T* typed = dynamic_cast<T*>(c.get()); typed && !c->IsDestroyed()) {
            std::erase_if(m_found, [](const FoundComponent& f) { return f.type == &ComponentTypeTag<T>; });
            m_found.push_back({ &ComponentTypeTag<T>, c, typed });
            return lang::Ref<T>(c, typed);
        }
    std::erase_if(m_found, [](const FoundComponent& f) { return f.type == &ComponentTypeTag<T>; });
    m_found.push_back({ &ComponentTypeTag<T>, nullptr, nullptr });
    return nullptr;
}

template <class T>
std::vector<lang::Ref<T>> GameObject::GetComponents() const
{
    std::vector<lang::Ref<T>> out;
    for (const auto& c : m_components)
        if (auto typed = std::dynamic_pointer_cast<T>(c); typed && !c->IsDestroyed())
            out.push_back(std::move(typed));
    return out;
}

template <class T>
lang::Ref<T> GameObject::GetComponentInChildren(bool includeInactive) const
{
    for (const auto& go : Hierarchy())
        if (includeInactive || go->activeInHierarchy())
            if (auto c = go->GetComponent<T>())
                return c;
    return nullptr;
}

template <class T>
lang::Ref<T> Component::GetComponent() const
{
    const GameObject* owner = OwnerIfAlive();
    return owner ? owner->template GetComponent<T>() : nullptr;
}

template <class T>
std::vector<lang::Ref<T>> Component::GetComponents() const
{
    auto owner = gameObject();
    return owner ? owner->template GetComponents<T>() : std::vector<lang::Ref<T>> {};
}

} // namespace platform
