// A part of a scene object: every component belongs to exactly one GameObject for its whole
// life and shares its name. Components are created by GameObject::AddComponent (never
// directly) and copied by Instantiate through Clone(). Main thread only.
#pragma once

#include "platform/scene/DeclaredFields.h"
#include "platform/scene/EngineObject.h"
#include "platform/scene/Forward.h"

#include <vector>

namespace platform {

class Component : public EngineObject {
    MORVANE_OBJECT_TYPE(Component)
public:
    // Null once the object is gone (after destruction).
    lang::Ref<GameObject> gameObject() const { return m_gameObject.lock(); }
    // The owner without taking a share of it, for walks over a scene the caller holds (the
    // scene keeps its objects); null once the owner is gone. Main thread only.
    const GameObject* OwnerIfAlive() const { return m_gameObject.expired() ? nullptr : m_owner; }
    lang::Ref<Transform> transform() const;

    std::u16string GetName() const override;
    void SetName(std::u16string name) override;

    // Shortcuts to the same operations of the component's GameObject (defined in
    // GameObject.h).
    template <class T>
    lang::Ref<T> GetComponent() const;
    template <class T>
    std::vector<lang::Ref<T>> GetComponents() const;

    // A copy of this component for Instantiate, not yet attached; null when the component
    // cannot be copied (the copy of the object then goes without it). Derived types that
    // can be copied use MORVANE_COMPONENT_CLONE.
    virtual lang::Ref<Component> Clone() const { return nullptr; }

    // Copies, from `other` of exactly the same type, the fields that this component's own type
    // declares (not those of its bases). C++ has no field reflection: each type lists its
    // fields once with MORVANE_DECLARED_FIELDS (DeclaredFields.h); the default copies nothing.
    virtual void CopyDeclaredFieldsFrom(const Component& /*other*/) {}

    // After Instantiate has copied a whole tree, each copied component points the references
    // it holds into the original tree at the copy's own objects and components (references
    // to anything outside the tree stay as they are). The default holds no references.
    virtual void RemapReferences(const ReferenceMap& /*map*/) {}

protected:
    Component() = default;
    // A copy belongs to no object until Instantiate attaches it.
    Component(const Component& other) : EngineObject(other) {}

    // Called by the owning GameObject.
    friend class GameObject;
    void Attach(const lang::Ref<GameObject>& owner)
    {
        m_gameObject = owner;
        m_owner = owner.get();
    }
    // The component has just joined its object (before any activation callback).
    virtual void OnAttached() {}
    // The owner's active-in-hierarchy state became `active` (or the component was added to an
    // active object).
    virtual void OnHierarchyActiveChanged(bool /*active*/) {}
    // Destruction runs in two passes over a hierarchy: first every component is switched
    // off, then every component is told it is destroyed.
    virtual void BeginDestroy() {}
    virtual void EndDestroy() {}
    // Destroying a component alone detaches it from its object.
    void DestroyNow() override;
    void MarkDestroyedByOwner() { MarkDestroyed(); }

private:
    lang::WeakRef<GameObject> m_gameObject;
    const GameObject* m_owner = nullptr;
};

} // namespace platform

// Put in the public part of a copyable component: copies it with its copy constructor.
#define MORVANE_COMPONENT_CLONE(Self) \
    ::lang::Ref<::platform::Component> Clone() const override { return ::lang::MakeRef<Self>(*this); }
