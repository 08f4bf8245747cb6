/*
 * Stores local position, rotation and scale as the source of truth and derives world values from
 * them on demand. Setters change local values and call WorldChanged; the stale flags then make the
 * next read recompute through the parent chain. The matrix and the rotation with scale are cached
 * separately, each with its own flag. The child list may contain empty slots left by removals, so
 * code that needs positions or dereferences every entry compacts it first. SetParent ties both
 * halves together with the scene's root lists.
 */
#include "platform/scene/Transform.h"

#include "platform/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

#include <algorithm>

namespace platform {

const lang::TypeInfo& Transform::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Engine", .name = "Transform",
        .baseType = &Component::StaticType() });
    return type;
}

// A child's world values depend on this transform, so the change is passed down. The null test
// skips slots emptied by RemoveChild.
void Transform::MarkWorldStale()
{
    m_matrixStale = true;
    m_poseStale = true;
    for (const auto& child : m_children)
        if (child)
            child->WorldChanged();
}

void Transform::UpdateMatrix() const
{
    if (!m_matrixStale)
        return;
    const Matrix4x4 local = Matrix4x4::TRS(m_localPosition, m_localRotation, m_localScale);
    if (const Transform* p = ParentIfAlive()) {
        // The parent is brought up to date first, since its cached matrix is a factor of this one;
        // the recursion stops at the first ancestor that is not stale.
        p->UpdateMatrix();
        m_world = p->m_world * local;
    } else {
        m_world = local;
    }
    m_matrixStale = false;
    // The inverse is only marked here and computed when worldToLocalMatrix asks for it.
    m_inverseStale = true;
}

void Transform::UpdatePose() const
{
    if (!m_poseStale)
        return;
    if (const Transform* p = ParentIfAlive()) {
        p->UpdatePose();
        m_worldRotation = p->m_worldRotation * m_localRotation;
        // Scales multiply axis by axis: parent (2, 2, 2) and local (3, 1, 1) give (6, 2, 2). Shear
        // from a rotated child under an unevenly scaled parent does not show in this value.
        m_worldScale = Vector3::Scale(p->m_worldScale, m_localScale);
    } else {
        m_worldRotation = m_localRotation;
        m_worldScale = m_localScale;
    }
    m_poseStale = false;
}

Matrix4x4 Transform::localToWorldMatrix() const
{
    UpdateMatrix();
    return m_world;
}

Matrix4x4 Transform::worldToLocalMatrix() const
{
    UpdateMatrix();
    if (m_inverseStale) {
        m_worldInverse = m_world.Inverse();
        m_inverseStale = false;
    }
    return m_worldInverse;
}

Vector3 Transform::position() const
{
    const Transform* p = ParentIfAlive();
    // Needs only the parent's matrix, so this transform's own matrix is not computed; a root
    // returns its stored value unchanged.
    return p ? p->localToWorldMatrix().MultiplyPoint3x4(m_localPosition) : m_localPosition;
}

void Transform::SetPosition(Vector3 world)
{
    const Transform* p = ParentIfAlive();
    // The inverse of what position() does: the world point is taken into the parent's space, or
    // stored as it is for a root.
    m_localPosition = p ? p->worldToLocalMatrix().MultiplyPoint3x4(world) : world;
    WorldChanged();
}

Quaternion Transform::rotation() const
{
    UpdatePose();
    return m_worldRotation;
}

void Transform::SetRotation(Quaternion world)
{
    const Transform* p = ParentIfAlive();
    // Solves parent * local = world for local, matching the order of the product in UpdatePose.
    m_localRotation = p ? Quaternion::Inverse(p->rotation()) * world : world;
    WorldChanged();
}

Vector3 Transform::lossyScale() const
{
    UpdatePose();
    return m_worldScale;
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp)
{
    Vector3 direction = worldTarget - position();
    // A target at the transform's own position gives no direction, so the rotation is left alone.
    if (direction.SqrMagnitude() > 0.0f)
        SetRotation(Quaternion::LookRotation(direction, worldUp));
}

namespace {

// A zero divisor gives 0, so a collapsed parent axis does not bring infinity or NaN into the local
// scale.
float SafeDivide(float value, float by) { return by == 0.0f ? 0.0f : value / by; }

} // namespace

void Transform::SetParent(const lang::Ref<Transform>& newParent, bool worldPositionStays)
{
    auto owner = gameObject();
    if (IsDestroyed() || !owner)
        return;
    auto oldParent = parent();
    if (oldParent == newParent)
        return;
    // A cycle in the parent links would make every walk up the chain endless. IsChildOf is asked
    // of the new parent, which catches moving an object under its own descendant.
    if (newParent && (newParent->IsDestroyed() || newParent.get() == this || newParent->IsChildOf(*this))) {
        Debug::LogError(u"Cannot make \"" + owner->GetName() + u"\" a child of itself, of one of its descendants or of a destroyed object.");
        return;
    }
    // World values are read before the links change; afterwards they would be computed through the
    // new parent.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();
    // A reference of our own, needed for AddChild once the old parent has given up its slot.
    auto self = SelfRef<Transform>();
    // The scene a root object goes back to (read before the change).
    const int32_t sceneHandle = newParent ? 0 : owner->scene().handle;
    // The whole relinking is handed over as one step, so ApplyActivationChange surrounds it and
    // not just a part of it.
    GameObject::ApplyActivationChange(*owner, [&] {
        if (oldParent)
            oldParent->RemoveChild(*this);
        else
            SceneManager::RemoveRoot(*owner);
        // Both parent links are set before the world values are restored, because SetPosition and
        // SetRotation convert through the current parent.
        m_parent = newParent;
        m_parentRaw = newParent.get();
        WorldChanged();
        if (newParent)
            newParent->AddChild(self);
        else
            SceneManager::AddRoot(owner, sceneHandle);
        if (worldPositionStays) {
            SetPosition(worldPosition);
            SetRotation(worldRotation);
            Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3::One();
            // Written directly and not through a setter, hence the WorldChanged after it. A world
            // scale of 6 under a new parent of scale 3 becomes a local 2; a root divides by one.
            m_localScale = { SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                SafeDivide(worldScale.z, parentScale.z) };
            WorldChanged();
        }
    });
}

void Transform::AddChild(const lang::Ref<Transform>& child)
{
    // Records the slot the child is about to occupy, counting empty slots, so RemoveChild can
    // reach it without a search.
    child->m_placeInParent = m_children.size();
    m_children.push_back(child);
}

void Transform::RemoveChild(const Transform& child)
{
    const size_t place = child.m_placeInParent;
    if (place < m_children.size() && m_children[place].get() == &child) {
        lang::Ref<Transform> leaving = std::move(m_children[place]);
        // Leaves a hole instead of shifting the list, so the recorded places of the other children
        // stay right and a removal takes constant time.
        m_children[place] = nullptr;
        ++m_childHoles;
        // Compacts only when holes exceed both 32 and half of the slots: a list of 40 slots is
        // compacted at the 33rd hole, one of 100 at the 51st.
        if (m_childHoles > 32 && m_childHoles > m_children.size() / 2)
            CompactChildren();
        return;
    }
    // Reached when the recorded place does not lead to the child. Holes are removed first because
    // the renumbering below dereferences every entry.
    CompactChildren();
    std::erase_if(m_children, [&](const lang::Ref<Transform>& t) { return t.get() == &child; });
    for (size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->m_placeInParent = i;
}

// Drops the list only; the children's own parent links are not touched here.
void Transform::ClearChildren()
{
    m_children.clear();
    m_childHoles = 0;
}

// Keeps the order of the remaining children and renumbers their places. It is const so that
// readers can call it, yet it moves elements, so it must not run during a loop over m_children.
void Transform::CompactChildren() const
{
    if (m_childHoles == 0)
        return;
    std::erase_if(m_children, [](const lang::Ref<Transform>& t) { return !t; });
    m_childHoles = 0;
    for (size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->m_placeInParent = i;
}

lang::Ref<Transform> Transform::root() const
{
    const Transform* current = this;
    while (const Transform* p = current->ParentIfAlive())
        current = p;
    return current->SelfRef<Transform>();
}

lang::Ref<Transform> Transform::GetChild(int32_t index) const
{
    if (index < 0 || index >= childCount())
        lang::Throw<lang::IndexOutOfRangeException>(u"Transform child out of bounds");
    return m_children[static_cast<size_t>(index)];
}

// Compares direct children only and returns the first match in sibling order when names repeat.
lang::Ref<Transform> Transform::FindDirect(std::u16string_view name) const
{
    CompactChildren();
    for (const auto& child : m_children)
        if (child->GetName() == name)
            return child;
    return nullptr;
}

lang::Ref<Transform> Transform::Find(std::u16string_view name) const
{
    lang::Ref<Transform> current = SelfRef<Transform>();
    while (current) {
        // Each round resolves one path segment. For "Arm/Hand" the slash is at 3, so "Arm" is
        // looked up first and "Hand" remains; with no slash left, substr takes the rest and the
        // result is final. A missing segment makes current null and ends the loop.
        size_t slash = name.find(u'/');
        current = current->FindDirect(name.substr(0, slash));
        if (slash == std::u16string_view::npos)
            return current;
        name.remove_prefix(slash + 1);
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const
{
    // The walk starts at this transform, so it counts as a child of itself.
    for (const Transform* p = this; p; p = p->ParentIfAlive())
        if (p == &ancestor)
            return true;
    return false;
}

int32_t Transform::GetSiblingIndex() const
{
    if (auto p = parent()) {
        // The index is a distance within the list, so holes must go first or they would be counted
        // as siblings.
        p->CompactChildren();
        auto it = std::find_if(p->m_children.begin(), p->m_children.end(), [&](const auto& t) { return t.get() == this; });
        return static_cast<int32_t>(it - p->m_children.begin());
    }
    auto owner = gameObject();
    if (!owner)
        return 0;
    auto roots = owner->scene().GetRootGameObjects();
    auto it = std::find(roots.begin(), roots.end(), owner);
    return it == roots.end() ? 0 : static_cast<int32_t>(it - roots.begin());
}

void Transform::SetSiblingIndex(int32_t index)
{
    auto self = SelfRef<Transform>();
    if (auto p = parent()) {
        p->CompactChildren();
        std::erase(p->m_children, self);
        // Clamped after the transform was taken out, so the range is that of the remaining
        // siblings: with four children, index 9 becomes 3, the last place.
        index = std::clamp(index, 0, static_cast<int32_t>(p->m_children.size()));
        p->m_children.insert(p->m_children.begin() + index, self);
        for (size_t i = 0; i < p->m_children.size(); ++i)
            p->m_children[i]->m_placeInParent = i;
        return;
    }
    auto owner = gameObject();
    if (!owner || IsDestroyed())
        return;
    int32_t sceneHandle = owner->scene().handle;
    SceneManager::RemoveRoot(*owner);
    // A negative index is raised to 0 because AddRoot takes a negative one as a request to append;
    // an index past the end appends.
    SceneManager::AddRoot(owner, sceneHandle, std::max(index, 0));
}

// Only logs, so an object keeps its transform for as long as it lives.
void Transform::DestroyNow()
{
    Debug::LogError(u"A Transform cannot be destroyed on its own; destroy its GameObject instead.");
}

// Assigns the three fields directly and reports the change once, instead of once per setter;
// parent and children stay as they are.
void Transform::CopyLocalFrom(const Transform& other)
{
    m_localPosition = other.m_localPosition;
    m_localRotation = other.m_localRotation;
    m_localScale = other.m_localScale;
    WorldChanged();
}

} // namespace platform
