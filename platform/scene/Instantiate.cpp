/*
 * Builds a copy of an object tree in three stages: duplicate, re-point references, then place and
 * activate. CopyTree recurses through the hierarchy and records each original component with its
 * copy in a ComponentCopies map. InstantiateTree turns that map into a ReferenceMap, lets the
 * copied components remap themselves, sets the top transform according to the placement and
 * activates the top object last. The order matters because activation can run callbacks, which
 * must find a complete tree whose references and pose are already set.
 */
#include "platform/scene/Instantiate.h"

#include "lang/TextCodec.h"
#include "platform/Log.h"
#include "platform/scene/ReferenceMap.h"

namespace platform {

namespace {

[[noreturn]] void ThrowNullOriginal()
{
    lang::Throw<lang::ArgumentException>(u"The object to instantiate is null or destroyed.");
}

// Copies `original` and everything below it under `parent`. The top copy is built inactive,
// so no callback runs until the whole copy exists.
lang::Ref<GameObject> CopyTree(const GameObject& original, const lang::Ref<Transform>& parent, bool isTop,
    detail::ComponentCopies& copies)
{
    auto copy = GameObject::Create(original.GetName());
    // A child copy takes its own flag at once, yet stays inactive in the hierarchy because it is
    // parented under the inactive top before it receives any component.
    copy->SetActive(isTop ? false : original.activeSelf());
    copy->SetLayer(original.layer());
    copy->SetTag(original.tag());
    auto from = original.transform();
    auto t = copy->transform();
    // GameObject::Create already gave the copy a transform, so the pair is recorded by hand here
    // and the component loop below skips the original's transform.
    copies[from.get()] = t;
    if (parent)
        t->SetParent(parent, false);
    t->SetLocalPosition(from->localPosition());
    t->SetLocalRotation(from->localRotation());
    t->SetLocalScale(from->localScale());
    for (const auto& c : original.Components()) {
        if (c == from || c->IsDestroyed())
            continue;
        auto cloned = c->Clone();
        if (!cloned) {
            Debug::LogWarning(u"Instantiate: a component of type " + lang::text::WidenAscii(c->GetType().FullName())
                + u" cannot be copied; the copy of \"" + original.GetName() + u"\" goes without it.");
            continue;
        }
        // The caller's map is shared by the whole recursion; a component that could not be cloned
        // has no entry, so a lookup for it finds nothing.
        copies[c.get()] = cloned;
        copy->AddComponentInstance(cloned);
    }
    for (const auto& child : from->Children())
        if (auto childObject = child->gameObject())
            CopyTree(*childObject, t, false, copies);
    return copy;
}

} // namespace

// Checks the component itself as well as its object, since the tree copy only ever sees the
// object.
lang::Ref<GameObject> detail::OwnerForInstantiate(const lang::Ref<Component>& original)
{
    if (!original || original->IsDestroyed() || !original->gameObject())
        ThrowNullOriginal();
    return original->gameObject();
}

void detail::ThrowCopyDestroyed()
{
    lang::Throw<lang::Exception>(u"Instantiate failed: the copy was destroyed while it was being created.");
}

lang::Ref<GameObject> detail::InstantiateTree(const lang::Ref<GameObject>& original, const lang::Ref<Transform>& given,
    const InstantiatePlacement& placement, ComponentCopies& copies)
{
    if (!original || original->IsDestroyed())
        ThrowNullOriginal();
    // A destroyed parent counts as absent.
    const lang::Ref<Transform> parent = IsAlive(given) ? given : nullptr;
    auto top = CopyTree(*original, parent, true, copies);
    // References inside the original tree now point at the copy (before any callback runs).
    ReferenceMap map;
    // The map holds components only. Each transform entry also yields the pair of objects that own
    // the two transforms, which lets references to a GameObject be remapped too.
    for (const auto& [from, to] : copies) {
        map.Add(from, to);
        if (from->GetType().IsAssignableTo(Transform::StaticType()))
            if (const GameObject* owner = from->OwnerIfAlive())
                map.Add(owner, to->gameObject());
    }
    // A separate pass, because a component may refer to one that comes later in the iteration; the
    // map has to be complete before the first remap.
    for (const auto& [from, to] : copies)
        to->RemapReferences(map);
    // The name comes from the original, so copying "Box(Clone)" gives "Box(Clone)(Clone)".
    top->SetName(original->GetName() + u"(Clone)");
    auto from = original->transform();
    auto t = top->transform();
    if (placement.kind == InstantiatePlacement::Kind::AtPose) {
        // Without a parent the values become the local ones bit for bit.
        t->SetPosition(placement.position);
        t->SetRotation(placement.rotation);
        if (!parent)
            t->SetLocalScale(from->lossyScale());
    } else if (!parent) {
        // A root copy has no parent to supply the rest of the pose, so the original's world values
        // become its local ones. An original with local scale 2 under a parent of scale 3 gives a
        // root of scale 6.
        t->SetPosition(from->position());
        t->SetRotation(from->rotation());
        t->SetLocalScale(from->lossyScale());
    } else if (placement.kind == InstantiatePlacement::Kind::WorldPoseKept) {
        t->SetPosition(from->position());
        t->SetRotation(from->rotation());
        Vector3 world = from->lossyScale();
        Vector3 by = parent->lossyScale();
        // A parent axis of scale 0 cannot reproduce any world scale, so that axis becomes 0
        // instead of infinity or NaN. Otherwise a world scale of 6 under a parent of scale 3 gives
        // a local 2.
        auto divide = [](float v, float d) { return d == 0.0f ? 0.0f : v / d; };
        t->SetLocalScale({ divide(world.x, by.x), divide(world.y, by.y), divide(world.z, by.z) });
    }
    // With Kind::Original under a parent no branch above runs, and the local values set by
    // CopyTree stand. This activation comes last because its callbacks may read the pose or even
    // destroy the copy, hence the check after it.
    top->SetActive(original->activeSelf());
    if (top->IsDestroyed())
        ThrowCopyDestroyed();
    return top;
}

lang::Ref<GameObject> Instantiate(const lang::Ref<GameObject>& original, const lang::Ref<Transform>& parent,
    InstantiatePlacement placement)
{
    detail::ComponentCopies copies;
    return detail::InstantiateTree(original, parent, placement, copies);
}

lang::Ref<GameObject> Instantiate(const lang::Ref<GameObject>& original, Vector3 position, Quaternion rotation, const lang::Ref<Transform>& parent)
{
    auto copy = Instantiate(original, parent, InstantiatePlacement::AtPose(position, rotation));
    // InstantiateTree gives a root copy at a pose the original's world scale; this puts the local
    // scale back, for instance 2 instead of 6 for a scale 2 original under a scale 3 parent. It
    // runs after the copy was activated.
    copy->transform()->SetLocalScale(original->transform()->localScale());
    return copy;
}

} // namespace platform
