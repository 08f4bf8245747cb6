// The contact record of a physics contact, as the receiving side sees it: the other collider
// (the one being touched), its scene object, the relative velocity and the contact points.
// A new record is made for every notice. Main thread.
#pragma once

#include "lang/Object.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Forward.h"

#include <vector>

namespace platform {

class Collider;

class Collision final : public lang::Object {
    MORVANE_OBJECT_TYPE(Collision)
public:
    explicit Collision(lang::Ref<Collider> other) : m_collider(std::move(other)) {}

    const lang::Ref<Collider>& collider() const { return m_collider; }
    // The other collider's scene object; null when it is gone.
    lang::Ref<GameObject> gameObject() const;

    Vector3 relativeVelocity {};
    std::vector<Vector3> contactPoints;

private:
    lang::Ref<Collider> m_collider;
};

} // namespace platform
