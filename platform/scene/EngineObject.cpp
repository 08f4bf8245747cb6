/*
 * Gives engine objects their identity and carries out their destruction. Destroy only queues an
 * object with a due time on the game clock; ProcessPendingDestroys later hands the due ones to
 * DestroyImmediate, which calls the object's own DestroyNow. The free functions at the end treat a
 * destroyed object as null by reading its flag.
 */
#include "platform/scene/EngineObject.h"

#include "lang/TextCodec.h"
#include "platform/loop/Time.h"

#include <vector>

namespace platform {

namespace {

int32_t g_nextInstanceId = 1;

struct PendingDestroy {
    // Weak, so a queued destroy does not keep its object alive.
    lang::WeakRef<EngineObject> object;
    double dueTime;
};

std::vector<PendingDestroy>& Pending()
{
    static std::vector<PendingDestroy> pending;
    return pending;
}

} // namespace

const lang::TypeInfo& EngineObject::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Engine", .name = "Object",
        .baseType = &lang::Object::StaticType() });
    return type;
}

EngineObject::EngineObject(std::u16string name)
    : m_name(std::move(name)), m_instanceId(g_nextInstanceId++)
{
}

// The destroyed flag is not copied: it starts false even when the source is destroyed.
EngineObject::EngineObject(const EngineObject& other)
    : lang::Object(other), m_name(other.m_name), m_instanceId(g_nextInstanceId++)
{
}

std::u16string EngineObject::ToString() const
{
    return GetName() + u" (" + lang::text::WidenAscii(GetType().FullName()) + u")";
}

void EngineObject::Destroy(const lang::Ref<EngineObject>& object, float delaySeconds)
{
    if (!object || object->IsDestroyed())
        return;
    // A negative delay counts as none: at time 10, a delay of 2.5 gives 12.5 and -1 gives 10.
    double due = Time::time() + (delaySeconds > 0.0f ? delaySeconds : 0.0f);
    Pending().push_back({ object, due });
}

void EngineObject::DestroyImmediate(const lang::Ref<EngineObject>& object)
{
    if (!object || object->IsDestroyed())
        return;
    object->DestroyNow();
}

void EngineObject::ProcessPendingDestroys()
{
    // Destroy callbacks may queue more destroys: those wait for the next frame.
    std::vector<PendingDestroy> due;
    auto& pending = Pending();
    double now = Time::time();
    std::vector<PendingDestroy> later;
    for (PendingDestroy& p : pending)
        (p.dueTime <= now ? due : later).push_back(std::move(p));
    // The queue is replaced before any callback runs, so what callbacks queue lands in the new
    // list and is kept.
    pending = std::move(later);
    // An object may be gone or already destroyed by now, for instance when it was queued twice;
    // DestroyImmediate ignores both.
    for (PendingDestroy& p : due)
        DestroyImmediate(p.object.lock());
}

void EngineObject::ClearPendingDestroys() { Pending().clear(); }

bool IsAlive(const lang::Ref<lang::Object>& object)
{
    if (!object)
        return false;
    auto* engineObject = dynamic_cast<const EngineObject*>(object.get());
    return !engineObject || !engineObject->IsDestroyed();
}

bool EngineEquals(const lang::Ref<lang::Object>& a, const lang::Ref<lang::Object>& b)
{
    bool aNull = !IsAlive(a);
    bool bNull = !IsAlive(b);
    if (aNull || bNull)
        return aNull && bNull;
    if (dynamic_cast<const EngineObject*>(a.get()))
        return a == b;
    return lang::ObjectEquals(a, b);
}

} // namespace platform
