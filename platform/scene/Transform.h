// The position, rotation and scale of a scene object, and its place in the hierarchy: an
// optional parent and ordered children. Local values are stored; the world matrix, rotation and
// scale are computed through the parents when first read after a change of the transform or
// of one above it, and kept until the next. Every GameObject has exactly one Transform, its first
// component, which cannot be destroyed on its own. Scale composes per axis (a rotated,
// non-uniformly scaled parent gives an approximate lossy scale, as in any such engine).
// Main thread only.
#pragma once

#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

#include <string_view>
#include <vector>

namespace platform {

class Transform final : public Component {
    MORVANE_OBJECT_TYPE(Transform)
    MORVANE_DECLARED_FIELDS(Transform, m_localPosition, m_localRotation, m_localScale)
public:
    Transform() = default;

    Vector3 localPosition() const { return m_localPosition; }
    void SetLocalPosition(Vector3 v)
    {
        m_localPosition = v;
        WorldChanged();
    }
    Quaternion localRotation() const { return m_localRotation; }
    void SetLocalRotation(Quaternion q)
    {
        m_localRotation = q;
        WorldChanged();
    }
    Vector3 localScale() const { return m_localScale; }
    void SetLocalScale(Vector3 v)
    {
        m_localScale = v;
        WorldChanged();
    }
    Vector3 localEulerAngles() const { return m_localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 lossyScale() const;

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;

    Vector3 forward() const { return rotation() * Vector3::Forward(); }
    Vector3 right() const { return rotation() * Vector3::Right(); }
    Vector3 up() const { return rotation() * Vector3::Up(); }

    Vector3 TransformPoint(Vector3 local) const { return localToWorldMatrix().MultiplyPoint3x4(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return worldToLocalMatrix().MultiplyPoint3x4(world); }
    // Directions are rotated only (scale does not apply).
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }

    // Moves along the object's own axes.
    void Translate(Vector3 localOffset) { SetPosition(position() + TransformDirection(localOffset)); }
    // Turns about the object's own axes by Euler angles in degrees.
    void Rotate(Vector3 eulerDegrees) { SetLocalRotation(m_localRotation * Quaternion::Euler(eulerDegrees)); }
    // Turns the forward axis towards a world point.
    void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::Up());

    // Hierarchy.
    lang::Ref<Transform> parent() const { return m_parent.lock(); }
    // The parent without taking a share of it (walks up a scene the caller holds); null when
    // there is none or it is gone. Main thread only.
    const Transform* ParentIfAlive() const { return m_parent.expired() ? nullptr : m_parentRaw; }
    // worldPositionStays keeps the world position, rotation and scale; otherwise the local
    // values are kept. Parenting to itself or to one of its descendants, or to a destroyed
    // transform, logs an error and changes nothing.
    void SetParent(const lang::Ref<Transform>& newParent, bool worldPositionStays = true);
    lang::Ref<Transform> root() const;
    int32_t childCount() const
    {
        CompactChildren();
        return static_cast<int32_t>(m_children.size());
    }
    // Raises IndexOutOfRangeException outside 0..childCount-1.
    lang::Ref<Transform> GetChild(int32_t index) const;
    const std::vector<lang::Ref<Transform>>& Children() const
    {
        CompactChildren();
        return m_children;
    }
    // A direct child by exact name; "a/b" walks down a path of names. Null when missing.
    lang::Ref<Transform> Find(std::u16string_view name) const;
    bool IsChildOf(const Transform& ancestor) const;
    int32_t GetSiblingIndex() const;
    // Clamped to the sibling range; root objects reorder within their scene's roots.
    void SetSiblingIndex(int32_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(INT32_MAX); }

    // After a copy of the declared fields (an instantiation): the world values follow them.
    void DeclaredFieldsCopied() { WorldChanged(); }

protected:
    // A Transform goes only with its GameObject.
    void DestroyNow() override;

private:
    friend class GameObject;
    friend class SceneManager;
    void CopyLocalFrom(const Transform& other);
    lang::Ref<Transform> FindDirect(std::u16string_view name) const;
    // Children leave in O(1): their place is emptied (order kept) and the list squeezed before
    // it is next read, or when the empty places outnumber the children.
    void AddChild(const lang::Ref<Transform>& child);
    void RemoveChild(const Transform& child);
    void ClearChildren();
    void CompactChildren() const;
    // The kept world values are stale here and below. A stale transform's children are stale
    // too (a transform is brought up to date only after its parent), so the walk stops there.
    void WorldChanged()
    {
        if (!m_matrixStale || !m_poseStale)
            MarkWorldStale();
    }
    void MarkWorldStale();
    void UpdateMatrix() const;
    void UpdatePose() const;

    Vector3 m_localPosition = Vector3::Zero();
    Quaternion m_localRotation = Quaternion::Identity();
    Vector3 m_localScale = Vector3::One();
    lang::WeakRef<Transform> m_parent;
    Transform* m_parentRaw = nullptr; // set with m_parent
    mutable std::vector<lang::Ref<Transform>> m_children;
    mutable size_t m_childHoles = 0;
    // This transform's place in its parent's m_children.
    mutable size_t m_placeInParent = 0;
    // The world values as the parents give them: the matrix (and its inverse, made when first
    // asked for) while m_matrixStale is false, rotation and scale while m_poseStale is false.
    mutable Matrix4x4 m_world;
    mutable Matrix4x4 m_worldInverse;
    mutable Quaternion m_worldRotation;
    mutable Vector3 m_worldScale;
    mutable bool m_matrixStale = true;
    mutable bool m_inverseStale = true;
    mutable bool m_poseStale = true;
};

} // namespace platform
