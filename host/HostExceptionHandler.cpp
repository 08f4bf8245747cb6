#include "host/HostExceptionHandler.h"

#include "host/HostMain.h"
#include "lang/TypeInfo.h"

#include <cstdio>
#include <ctime>

namespace host {

namespace {

// Failures carry no stack trace in this host; the report keeps its layout with an empty one.
std::u16string StackTraceOf(const lang::Exception&) { return {}; }

} // namespace

const lang::TypeInfo& HostExceptionHandler::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Morvane",
        .name = "HostExceptionHandler", .baseType = &platform::ScriptComponent::StaticType() });
    return type;
}

void HostExceptionHandler::Awake() { toLogFile = false; }

void HostExceptionHandler::Start()
{
    sendByMail = false;
    Instance = SelfRef<HostExceptionHandler>();
    Init();
}

void HostExceptionHandler::OnDestroy()
{
    if (Instance.get() == this)
        OnQuit();
}

void HostExceptionHandler::Init()
{
    if (toLogFile && s_hookId == 0)
        s_hookId = platform::LogHooks::AddThreadedHook(&HostExceptionHandler::HandleLog);
}

void HostExceptionHandler::AppendBounded(std::u16string& buffer, const std::u16string& text)
{
    buffer += text;
    buffer += u'\n';
    if (buffer.size() > kCaptureLimit)
        buffer.erase(0, buffer.size() - kCaptureLimit);
}

void HostExceptionHandler::HandleLog(const std::u16string& line, const std::u16string& stackTrace, platform::LogType /*type*/)
{
    if (HostMain::leavingApplication)
        return;
    std::lock_guard lock(s_captureLock);
    AppendBounded(s_output, line);
    AppendBounded(s_stack, stackTrace);
}

std::u16string HostExceptionHandler::FormatException(const lang::Ref<lang::Exception>& failure)
{
    const lang::Exception& outer = lang::deref(failure);
    std::u16string text;
    if (const lang::Ref<lang::Exception>& inner = outer.InnerException())
        text += inner->Message() + u"--\n" + StackTraceOf(*inner) + u"--\nat --\n";
    text += outer.Message() + u"--\n" + StackTraceOf(outer) + u"--\n--\n\n\n\n";
    return text;
}

void HostExceptionHandler::Application_ExceptionAbstract(const std::u16string& report)
{
    if (HostMain::leavingApplication)
        return;
    if (Instance && Instance->sendByMail) {
        if (errorAlreadyCatched)
            return;
        errorAlreadyCatched = true;
        platform::MailMessage message;
        message.fromAddress = mailAddress;
        message.fromDisplayName = mailDisplayName;
        message.toAddress = mailAddress;
        message.subject = u"Morvane mcode exception report";
        message.body = report + Output() + u"\n" + std::u16string(96, u'=') + u"\n";
        platform::MailServer server { mailServer, 587, true, mailAddress, mailPassword };
        platform::MailSender::Send(server, message);
        platform::Debug::Log(u"should have sent an excpetion mail !!");
        return;
    }
    if (Instance && Instance->toLogFile)
        return;
    platform::Debug::LogError(report);
}

void HostExceptionHandler::Application_OtherException(const lang::Ref<lang::Exception>& failure)
{
    if (HostMain::leavingApplication || !Instance)
        return;
    Application_ExceptionAbstract(FormatException(failure));
}

void HostExceptionHandler::Application_Exception(const lang::Ref<lang::Object>& /*sender*/, const lang::Ref<lang::Object>& failure)
{
    if (HostMain::leavingApplication || !Instance)
        return;
    Application_ExceptionAbstract(failure ? failure->ToString() : std::u16string());
}

void HostExceptionHandler::SendMail() { Application_ExceptionAbstract(u"debug to send"); }

void HostExceptionHandler::OnQuit()
{
    if (!Instance)
        return;
    if (Instance->toLogFile && s_hookId != 0) {
        platform::LogHooks::Remove(s_hookId);
        s_hookId = 0;
    }
}

std::u16string HostExceptionHandler::GetTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    static const char* const months[] = { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
    static const char* const days[] = { "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat" };
    char text[64];
    std::snprintf(text, sizeof text, "%s %s %d %02d:%02d %04d", months[local.tm_mon], days[local.tm_wday], local.tm_mday,
                  local.tm_hour, local.tm_min, local.tm_year + 1900);
    std::u16string result;
    for (const char* p = text; *p != '\0'; ++p)
        result += static_cast<char16_t>(*p);
    return result;
}

void HostExceptionHandler::LogTest() { platform::Debug::Log(u"static void LogTest()"); }

std::u16string HostExceptionHandler::Output()
{
    std::lock_guard lock(s_captureLock);
    return s_output;
}

std::u16string HostExceptionHandler::Stack()
{
    std::lock_guard lock(s_captureLock);
    return s_stack;
}

void HostExceptionHandler::ResetForTests()
{
    if (s_hookId != 0)
        platform::LogHooks::Remove(s_hookId);
    s_hookId = 0;
    Instance = nullptr;
    errorAlreadyCatched = false;
    mailServer.clear();
    mailAddress.clear();
    mailDisplayName.clear();
    mailPassword.clear();
    std::lock_guard lock(s_captureLock);
    s_output.clear();
    s_stack.clear();
}

} // namespace host
