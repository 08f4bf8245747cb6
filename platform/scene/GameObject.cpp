/*
 * Builds scene objects and templates, searches their trees, and tells components when their object
 * becomes active, inactive or destroyed. Activity is worked out on demand from the flags up the
 * parent chain and not stored, so a change compares the state before and after and reports the
 * difference down the tree. Component callbacks may alter objects while these methods run, so the
 * walks that call them use copies and check the state again. Whatever changes the component list
 * must also drop the kept GetComponent answers.
 */
#include "platform/scene/GameObject.h"

#include "platform/Log.h"
#include "platform/scene/ComponentTypes.h"
#include "platform/scene/SceneManager.h"

#include <algorithm>
#include <deque>

namespace platform {

const lang::TypeInfo& GameObject::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Engine", .name = "GameObject",
        .baseType = &EngineObject::StaticType() });
    return type;
}

GameObject::GameObject(PassKey, std::u16string name) : EngineObject(std::move(name)) {}

lang::Ref<GameObject> GameObject::Create(std::u16string name)
{
    auto go = lang::MakeRef<GameObject>(PassKey {}, std::move(name));
    go->m_transform = lang::MakeRef<Transform>();
    go->m_transform->Attach(go);
    // Added directly, since AddComponentInstance refuses a Transform.
    go->m_components.push_back(go->m_transform);
    SceneManager::Register(go);
    SceneManager::AddRoot(go, SceneManager::GetActiveScene().handle);
    return go;
}

lang::Ref<GameObject> GameObject::CreateTemplate(std::u16string name, const lang::Ref<GameObject>& templateRoot)
{
    auto go = lang::MakeRef<GameObject>(PassKey {}, std::move(name));
    go->m_isTemplate = true;
    go->m_sceneHandle = -1; // no scene has this handle
    go->m_transform = lang::MakeRef<Transform>();
    go->m_transform->Attach(go);
    go->m_components.push_back(go->m_transform);
    if (templateRoot)
        templateRoot->m_templateMembers.push_back(go);
    return go;
}

bool GameObject::activeInHierarchy() const
{
    // Up the parents without taking shares: the caller holds this object, which holds them.
    for (const GameObject* go = this;;) {
        // One failing link decides: with a root on, its child off and a grandchild on, the walk
        // from the grandchild passes its own flag, then stops with false at the child.
        if (go->IsDestroyed() || !go->m_activeSelf || go->m_isTemplate)
            return false;
        const Transform* parent = go->m_transform ? go->m_transform->ParentIfAlive() : nullptr;
        if (!parent)
            return true;
        go = parent->OwnerIfAlive();
        if (!go)
            return false;
    }
}

void GameObject::SetActive(bool active)
{
    if (IsDestroyed() || active == m_activeSelf)
        return;
    // Under an inactive parent only the flag changes: the state is false before and after, so no
    // component is told.
    ApplyActivationChange(*this, [&] { m_activeSelf = active; });
}

void GameObject::SetLayer(int32_t layer)
{
    if (layer < 0 || layer > 31) {
        Debug::LogError(u"A layer must be in the range 0 to 31.");
        return;
    }
    m_layer = layer;
}

Scene GameObject::scene() const
{
    if (IsDestroyed() || !m_transform)
        return {};
    const Transform* top = m_transform.get();
    while (const Transform* p = top->ParentIfAlive())
        top = p;
    const GameObject* owner = top->OwnerIfAlive();
    return { owner ? owner->m_sceneHandle : m_sceneHandle };
}

void GameObject::AddComponentInstance(const lang::Ref<Component>& component)
{
    if (IsDestroyed())
        lang::Throw<lang::NullReferenceException>(u"The GameObject has been destroyed.");
    lang::deref(component);
    if (component->gameObject() || component->IsDestroyed())
        lang::Throw<lang::ArgumentException>(u"The component already belongs to an object.");
    if (std::dynamic_pointer_cast<Transform>(component))
        lang::Throw<lang::ArgumentException>(u"An object has exactly one Transform.");
    auto self = SelfRef<GameObject>();
    component->Attach(self);
    m_components.push_back(component);
    // A kept answer of none may be wrong now that the list has grown.
    m_found.clear();
    component->OnAttached();
    if (activeInHierarchy())
        component->OnHierarchyActiveChanged(true);
}

lang::Ref<Component> GameObject::AddComponent(const lang::TypeInfo& type)
{
    if (IsDestroyed())
        lang::Throw<lang::NullReferenceException>(u"The GameObject has been destroyed.");
    // Created first, so an unregistered type throws before the object gains any required
    // component. The new component is attached last, when those are in place.
    auto component = ComponentTypes::Create(type);
    ComponentTypes::AddRequiredComponents(type, *this);
    AddComponentInstance(component);
    return component;
}

lang::Ref<Component> GameObject::GetComponent(const lang::TypeInfo& type) const
{
    for (const auto& c : m_components)
        if (!c->IsDestroyed() && c->GetType().IsAssignableTo(type))
            return c;
    return nullptr;
}

std::vector<lang::Ref<GameObject>> GameObject::Hierarchy() const
{
    std::vector<lang::Ref<GameObject>> out;
    std::vector<lang::Ref<GameObject>> stack { SelfRef<GameObject>() };
    while (!stack.empty()) {
        auto go = std::move(stack.back());
        stack.pop_back();
        if (!go->m_transform)
            continue;
        const auto& children = go->m_transform->Children();
        // Pushed in reverse so that the first child is popped first. For A with children B and C,
        // and D under B: A pushes C then B, B is popped and pushes D, and the result is A, B, D,
        // C.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (auto child = (*it)->gameObject())
                stack.push_back(std::move(child));
        out.push_back(std::move(go));
    }
    return out;
}

namespace {

lang::Ref<GameObject> FindInTree(const lang::Ref<GameObject>& top, std::u16string_view name)
{
    for (auto& go : top->Hierarchy())
        if (go->activeInHierarchy() && go->GetName() == name)
            return go;
    return nullptr;
}

} // namespace

lang::Ref<GameObject> GameObject::Find(std::u16string_view name)
{
    bool rootAnchored = !name.empty() && name.front() == u'/';
    if (rootAnchored)
        name.remove_prefix(1);
    // "/a/b/c" is root-anchored and splits into first "a" and rest "b/c". Without a slash, first
    // is the whole name and rest is empty; "a/" also leaves rest empty, so it is searched like
    // "a".
    size_t slash = name.find(u'/');
    std::u16string_view first = name.substr(0, slash);
    std::u16string_view rest = slash == std::u16string_view::npos ? std::u16string_view {} : name.substr(slash + 1);
    for (auto& root : SceneManager::AllRootObjects()) {
        std::vector<lang::Ref<GameObject>> candidates;
        if (rootAnchored) {
            if (root->activeInHierarchy() && root->GetName() == first)
                candidates.push_back(root);
        } else if (rest.empty()) {
            if (auto found = FindInTree(root, first))
                return found;
            continue;
        } else {
            for (auto& go : root->Hierarchy())
                if (go->activeInHierarchy() && go->GetName() == first)
                    candidates.push_back(go);
        }
        // Names may repeat, so a failed candidate does not end the search: when one a has no
        // active match for the rest below it, a later a may still have one.
        for (auto& candidate : candidates) {
            if (rest.empty())
                return candidate;
            auto t = candidate->transform()->Find(rest);
            auto found = t ? t->gameObject() : nullptr;
            if (found && found->activeInHierarchy())
                return found;
        }
    }
    return nullptr;
}

void GameObject::RemoveComponent(const Component& component)
{
    std::erase_if(m_components, [&](const lang::Ref<Component>& c) { return c.get() == &component; });
    // The kept answers hold shares, which would keep the removed component alive.
    m_found.clear();
}

// Runs after top has changed, so the earlier states are rebuilt on the way down: a child was
// active if its parent was and its own flag is on. This works only because the change touches
// nothing below top. Under a top that was active, a child switched off itself gets a before of
// false, is still inactive now, and hears nothing.
void GameObject::NotifyActivationChanged(GameObject& top, bool topBefore)
{
    // Each object's state before the change, from its parent's, in the order of Hierarchy().
    struct Entry {
        lang::Ref<GameObject> go;
        bool before;
    };
    // Tells the object's components when its activeInHierarchy is no longer `before`.
    const auto report = [](const lang::Ref<GameObject>& go, bool before) {
        const bool now = go->activeInHierarchy();
        if (now == before || go->IsDestroyed())
            return;
        // Callbacks may add or remove components: walk a copy, skip the removed. The copies
        // live in buffers kept for each depth of reports within reports (a deque: growing it
        // leaves the outer ones where they are).
        static std::deque<std::vector<lang::Ref<Component>>> copies;
        static size_t depth = 0;
        if (copies.size() <= depth)
            copies.resize(depth + 1);
        // Gives the buffer back on every way out, an exception included. The outermost report uses
        // copies[0]; if one of its callbacks activates another object, that report uses copies[1]
        // and leaves the outer list alone.
        struct Level {
            std::vector<lang::Ref<Component>>& components;
            ~Level()
            {
                components.clear();
                --depth;
            }
        } level { copies[depth++] };
        level.components.assign(go->m_components.begin(), go->m_components.end());
        for (size_t i = 0; i < level.components.size(); ++i) {
            Component& c = *level.components[i];
            if (c.IsDestroyed() || c.OwnerIfAlive() != go.get())
                continue;
            // A callback may have flipped the state again; only report the current one.
            if (go->activeInHierarchy() != now)
                break;
            c.OnHierarchyActiveChanged(now);
        }
    };
    // An object without children (a pooled tile, say) is its whole tree.
    if (!top.m_transform)
        return;
    if (top.m_transform->childCount() == 0) {
        report(top.SelfRef<GameObject>(), topBefore);
        return;
    }
    // The whole tree is gathered before the first report, since callbacks may move, add or destroy
    // objects. The shares in the list keep its objects alive until the end.
    std::vector<Entry> tree;
    std::vector<Entry> stack { { top.SelfRef<GameObject>(), topBefore } };
    while (!stack.empty()) {
        Entry entry = std::move(stack.back());
        stack.pop_back();
        if (!entry.go->m_transform)
            continue;
        const auto& children = entry.go->m_transform->Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (auto child = (*it)->gameObject()) {
                const bool before = entry.before && !child->IsDestroyed() && child->m_activeSelf && !child->m_isTemplate;
                stack.push_back({ std::move(child), before });
            }
        tree.push_back(std::move(entry));
    }
    for (auto& [go, before] : tree)
        report(go, before);
}

// Makes two passes, so BeginDestroy has reached the components of the whole tree before the first
// EndDestroy. Links are cut and objects marked only after both. Each component list is copied
// because callbacks may change it.
void GameObject::DestroyNow()
{
    if (IsDestroyed())
        return;
    // Unlinking may drop the last other share, so this one keeps the object alive until the method
    // returns.
    auto self = SelfRef<GameObject>();
    auto tree = Hierarchy();
    for (auto& go : tree)
        for (auto c : std::vector<lang::Ref<Component>>(go->m_components))
            if (!c->IsDestroyed())
                c->BeginDestroy();
    for (auto& go : tree)
        for (auto c : std::vector<lang::Ref<Component>>(go->m_components))
            if (!c->IsDestroyed())
                c->EndDestroy();
    if (IsDestroyed())
        return; // a callback destroyed it already
    // Read only after the callbacks, which may have moved the object to another parent.
    auto parent = m_transform->parent();
    if (parent)
        parent->RemoveChild(*m_transform);
    else
        SceneManager::RemoveRoot(*this);
    MarkTreeDestroyed(*this);
}

void GameObject::MarkTreeDestroyed(GameObject& top)
{
    // Collected again, since callbacks may have added or moved objects after DestroyNow made its
    // list.
    auto tree = top.Hierarchy();
    for (auto& go : tree) {
        for (auto& c : go->m_components)
            c->MarkDestroyedByOwner();
        go->MarkDestroyed();
        SceneManager::Unregister(*go);
    }
    // Cut the links so that nothing keeps the destroyed tree alive.
    for (auto& go : tree) {
        go->m_transform->ClearChildren();
        go->m_transform->m_parent.reset();
        // Reset together with the reference, since a raw pointer does not keep the parent alive.
        go->m_transform->m_parentRaw = nullptr;
        go->m_transform->WorldChanged();
        go->m_templateMembers.clear();
    }
}

} // namespace platform
