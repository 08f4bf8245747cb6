/*
 * Forwards the component's lifecycle steps to native entry points through one helper, which turns
 * a raised failure into a stored message and a quit request. Frame and fixed steps look at that
 * message first and count only calls that went through.
 */
#include "app/NativeCoreDriver.h"

#include "app/NativeCall.h"
#include "host/NativeTypedDelegates.h"
#include "lang/TypeInfo.h"
#include "platform/loop/Engine.h"

namespace app {

const lang::TypeInfo& NativeCoreDriver::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Morvane",
        .name = "NativeCoreDriver", .baseType = &platform::ScriptComponent::StaticType() });
    return type;
}

bool NativeCoreDriver::Call(const char* symbol, void (*entry)())
{
    std::optional<std::string> failure = TryCallNative(symbol, entry);
    if (!failure)
        return true;
    // Later failures, such as one from DoQuit, neither replace the first message nor request the
    // quit again.
    if (!m_failure) {
        m_failure = std::move(failure);
        platform::Engine::RequestQuit();
    }
    return false;
}

void NativeCoreDriver::Start() { Call("SetStartServerAmberReach", &host::NativeTypedDelegates::SetStartServerAmberReach); }

void NativeCoreDriver::FixedUpdate()
{
    if (!m_failure && Call("MorvaneFixedUpdate", &host::NativeTypedDelegates::MorvaneFixedUpdate))
        ++m_fixedUpdates;
}

void NativeCoreDriver::Update()
{
    if (!m_failure && Call("MorvaneUpdate", &host::NativeTypedDelegates::MorvaneUpdate))
        ++m_updates;
}

void NativeCoreDriver::OnApplicationQuit()
{
    if (m_quitDone)
        return;
    // Set before the call, so a repeated quit notice cannot reach DoQuit twice, even if the first
    // call failed.
    m_quitDone = true;
    Call("DoQuit", &host::NativeTypedDelegates::DoQuit);
}

} // namespace app
