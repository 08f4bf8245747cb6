/*
 * Drives the native core through the life of the application: Awake shows the loading screen and
 * prepares rendering, Start boots the bindings, the frame steps forward updates, and quit closes
 * everything down. Static flags record how far this has come, and later steps consult them, so the
 * order in which they are set matters. Calls into the native core mostly run through Remembering,
 * which keeps the text of the first failure and lets the exception travel on.
 */
#include "host/HostMain.h"

#include "baselib/resources/TResourceFunctions.h"
#include "host/BootScript.h"
#include "host/HostModules.h"
#include "host/InternalExtensions.h"
#include "host/NativeTypedDelegates.h"
#include "host/UMorvaneHostBridge.h"
#include "lang/Cast.h"
#include "lang/TypeInfo.h"
#include "platform/app/Screen.h"
#include "platform/culture/CultureInfo.h"
#include "platform/culture/ZipStrings.h"

namespace host {

const lang::TypeInfo& HostMain::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Morvane", .name = "HostMain",
        .baseType = &platform::ScriptComponent::StaticType() });
    return type;
}

void HostMain::Trace(bool on, const char16_t* line)
{
    if (on)
        platform::Debug::Log(line);
}

template <class Step>
void HostMain::Remembering(Step&& step)
{
    try {
        step();
    } catch (...) {
        // Later failures do not overwrite the first text. Building the text can itself throw, so
        // the inner handler falls back to a fixed one.
        if (s_firstFailure.empty()) {
            try {
                s_firstFailure = lang::CurrentExceptionObject()->ToString();
            } catch (...) {
                s_firstFailure = u"unknown failure";
            }
        }
        // The inner handler has finished by now, so this rethrows the step's own exception, not
        // one raised while describing it.
        throw;
    }
}

void HostMain::Awake()
{
    InternalExtensions::ShowLoadingScreen(true);
    HostModules::CallRenderingOptionInit();
    Instance = SelfRef<HostMain>();
}

void HostMain::Start()
{
    Remembering([this] { StartSequence(); });
}

void HostMain::StartSequence()
{
    const bool webDebug = HostModules::IsRendererDebugWebGl();
    Trace(debughostawake, u"hostmain0");
    Trace(webDebug, u"HostMain start-up: begin");
    Trace(debughostawake, u"hostmain1");

    platform::ZipStrings::CodePage = 0;
    Trace(debughostawake, u"hostmain2");
    // Created before Boot but made current only after the native start, so the steps in between do
    // not yet run under it.
    lang::Ref<platform::CultureInfo> culture = platform::CultureInfo::CreateSpecificCulture(u"en-US");
    Trace(debughostawake, u"hostmain3");
    lang::deref(BootScript::Instance).Boot();
    // Set as soon as Boot returns: if a later step throws, quitting still calls DoQuit, whereas a
    // failed Boot leaves it out.
    s_nativeStarted = true;
    Trace(debughostawake, u"hostmain4");
    NativeTypedDelegates::SetStartServerAmberReach();
    Trace(debughostawake, u"hostmain5");
    platform::CultureInfo::SetCurrentCulture(culture);
    Trace(debughostawake, u"hostmain6");
    HostModules::CallRendererInit();
    Trace(debughostawake, u"hostmain7");
    baselib::TResourceFunctions::Init();
    Trace(debughostawake, u"hostmain8");
    Trace(webDebug, u"HostMain start-up: end");

    Trace(webDebug, u"HostMain start-up: sleep timeout");
    Trace(webDebug, u"HostMain start-up: loading screen");
    platform::Screen::SetSleepTimeout(platform::SleepTimeout::NeverSleep);
    InternalExtensions::ShowLoadingScreen(false);
    // An id of 0 means that no hook is installed, so a repeated start does not add a second one.
    // Lines logged by the steps above come too early for a hook added here.
    if (s_logHookId == 0)
        s_logHookId = platform::LogHooks::AddMessageHook(&HostMain::HandleLog);
    s_startCompleted = true;
}

void HostMain::Update()
{
    if (leavingApplication)
        return;
    // The count rises before the call, so it includes updates that throw; such a throw also skips
    // the sound check of that frame.
    if (UMorvaneHostBridge::MorvaneBridgeCreated) {
        ++s_updateCalls;
        Remembering(&NativeTypedDelegates::MorvaneUpdate);
    }
    HostModules::CallCheckSounds();
}

void HostMain::FixedUpdate()
{
    // Unconditionally: before the handshake, after a failed start and after quit alike.
    ++s_fixedUpdateCalls;
    Remembering(&NativeTypedDelegates::MorvaneFixedUpdate);
}

void HostMain::LateUpdate()
{
    if (leavingApplication)
        return;
    HostModules::CallRenderingPluginLateStep();
}

void HostMain::OnApplicationFocus(bool hasFocus)
{
    focused = hasFocus;
    Remembering([hasFocus] { NativeTypedDelegates::OnApplicationFocus(hasFocus); });
}

void HostMain::OnApplicationPause(bool pauseStatus)
{
    paused = pauseStatus;
    Remembering([pauseStatus] { NativeTypedDelegates::OnApplicationPause(pauseStatus); });
}

void HostMain::OnApplicationQuit()
{
    if (leavingApplication)
        return;
    // Set before any closing work, so a repeated quit returns at once and Update and LateUpdate
    // stop doing anything.
    leavingApplication = true;
    platform::Debug::Log(u"Quit");
    // The destructor marks the native side closed even if a closing call throws, and the inner
    // block makes that happen before the last log line.
    struct CloseMark {
        ~CloseMark() { s_nativeClosed = true; }
    };
    {
        CloseMark mark;
        if (s_nativeStarted)
            Remembering(&NativeTypedDelegates::DoQuit);
        lang::deref(BootScript::Instance).CloseBindings();
    }
    platform::Debug::Log(u"HostMain: quit done");
}

bool HostMain::IsRunning()
{
    // Focus and pause matter only when stopping in the background is enabled; then the application
    // must be both focused and not paused.
    if (!STOPINBACKGROUND)
        return true;
    return !paused && focused;
}

void HostMain::ExecuteRoutine(platform::Routine routine) { StartCoroutine(std::move(routine)); }

void HostMain::HandleLog(const std::u16string& text, const std::u16string& /*stackTrace*/, platform::LogType type)
{
    // Errors and exceptions are not forwarded; other types go on as text, without their stack
    // trace.
    if (type == platform::LogType::Error || type == platform::LogType::Exception)
        return;
    try {
        UMorvaneHostBridge::LogTOMorvane(lang::String::FromUtf16(text));
    } catch (...) {
        // A line that cannot reach the native core (no library yet) is only dropped: logging
        // must never fail the code that logged.
    }
}

void HostMain::ResetForTests()
{
    // Removal needs the id, so it comes before the id is zeroed; the zero then lets the next start
    // install the hook again.
    if (s_logHookId != 0)
        platform::LogHooks::Remove(s_logHookId);
    s_logHookId = 0;
    Instance = nullptr;
    debughostawake = false;
    leavingApplication = false;
    paused = false;
    focused = false;
    STOPINBACKGROUND = false;
    s_nativeStarted = false;
    s_nativeClosed = false;
    s_startCompleted = false;
    s_updateCalls = 0;
    s_fixedUpdateCalls = 0;
    s_firstFailure.clear();
}

} // namespace host
