/*
 * Turns activation, enabling and destruction of a component into its Awake, OnEnable, OnDisable
 * and OnDestroy callbacks. SyncEnabledState compares the wanted state with m_enabledSignalled and
 * signals only a difference, so repeated notifications are harmless. Flags are set before the
 * callback they guard, because a callback may re-enter this code.
 */
#include "platform/scene/ScriptComponent.h"

#include "platform/Log.h"
#include "platform/loop/Engine.h"
#include "platform/routines/RoutineRunner.h"

namespace platform {

namespace {

// Keeps an exception from one callback from reaching the engine code that called it.
template <class F>
void Guarded(F&& callback)
{
    try {
        callback();
    } catch (...) {
        Debug::LogException(lang::CurrentExceptionObject());
    }
}

} // namespace

const lang::TypeInfo& ScriptComponent::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Engine", .name = "ScriptComponent",
        .baseType = &Behaviour::StaticType() });
    return type;
}

RoutineHandle ScriptComponent::StartCoroutine(Routine routine)
{
    return RoutineRunner::Start(SelfRef<ScriptComponent>(), std::move(routine));
}

void ScriptComponent::StopCoroutine(const RoutineHandle& handle)
{
    RoutineRunner::Stop(handle, this);
}

void ScriptComponent::StopAllCoroutines() { RoutineRunner::StopAll(*this); }

void ScriptComponent::OnAttached() { Engine::RegisterScript(SelfRef<ScriptComponent>()); }

void ScriptComponent::OnHierarchyActiveChanged(bool active)
{
    if (IsDestroyed() || m_destroyBegun)
        return;
    if (active && !m_awoken) {
        m_awoken = true;
        Guarded([&] { Awake(); });
        // Awake may have destroyed this component, and then OnEnable must not follow.
        if (IsDestroyed() || m_destroyBegun)
            return;
    }
    // Deactivating the object ends its routines; merely disabling the component goes through
    // OnEnabledChanged, which leaves them running.
    if (!active)
        RoutineRunner::StopAll(*this);
    SyncEnabledState();
}

void ScriptComponent::OnEnabledChanged() { SyncEnabledState(); }

void ScriptComponent::SyncEnabledState()
{
    const GameObject* owner = OwnerIfAlive();
    bool want = m_awoken && !m_destroyBegun && !IsDestroyed() && enabled() && owner && owner->activeInHierarchy();
    if (want == m_enabledSignalled)
        return;
    // Recorded before the call, so an OnEnable that disables its own component gets a matching
    // OnDisable from the nested call.
    m_enabledSignalled = want;
    if (want)
        Guarded([&] { OnEnable(); });
    else
        Guarded([&] { OnDisable(); });
}

void ScriptComponent::BeginDestroy()
{
    if (m_destroyBegun)
        return;
    m_destroyBegun = true;
    RoutineRunner::StopAll(*this);
    if (m_enabledSignalled) {
        // Cleared first so that OnDisable cannot be signalled twice.
        m_enabledSignalled = false;
        Guarded([&] { OnDisable(); });
    }
}

void ScriptComponent::EndDestroy()
{
    if (m_destroyEnded)
        return;
    m_destroyEnded = true;
    // Catches routines started after the stop in BeginDestroy, for instance from OnDisable.
    RoutineRunner::StopAll(*this);
    if (m_awoken)
        Guarded([&] { OnDestroy(); });
}

// Does not ask enabled(), so disabled components get these messages too.
bool ScriptComponent::ReceivesAppMessages() const
{
    auto owner = gameObject();
    return m_awoken && !m_destroyBegun && !IsDestroyed() && owner && owner->activeInHierarchy();
}

} // namespace platform
