/*
 * Registers the component type, lets each woken component replace the previous one in Instance,
 * and supplies two routines that act only while something runs them.
 */
#include "host/WEBGLParamsFromOutside.h"

#include "lang/TypeInfo.h"
#include "platform/Log.h"
#include "platform/routines/Waits.h"

namespace host {

const lang::TypeInfo& WEBGLParamsFromOutside::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Morvane", .name = "WEBGLParamsFromOutside",
        .baseType = &platform::ScriptComponent::StaticType() });
    return type;
}

void WEBGLParamsFromOutside::Awake() { Instance = SelfRef<WEBGLParamsFromOutside>(); }

void WEBGLParamsFromOutside::SendTo(const std::u16string& evt) { platform::Debug::Log(u"javascript event=" + evt); }

platform::Routine WEBGLParamsFromOutside::AudioContextStartedAfterOneSecond()
{
    // The wait suspends this routine, so audioContextStarted() keeps its earlier answer until the
    // second has passed.
    co_await platform::WaitForSeconds(1.0f);
    yesAudioContextStarted = true;
}

platform::Routine WEBGLParamsFromOutside::UpdateFileSystem() { co_await platform::NextFrame(); }

} // namespace host
