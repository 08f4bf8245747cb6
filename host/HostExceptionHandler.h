// The host's failure reporting: formats a failure with its inner failure, and reports it as
// one error line in the log or, when sendByMail is on, as one crash-report mail per run
// (server, mailbox and password are settings of the deployment: none is built in, and the
// password is never logged). It can also capture every log line of every thread into two
// text buffers (toLogFile). The component switches mail and capture off itself, so in the
// running system a report is an error line, which the main component does not forward.
// The crash switch (makeAnErrorNow) is kept as a field but does nothing: the host never ends
// the process on purpose.
// Threads: HandleLog may run on any thread; it appends under a lock and keeps only the last
// kCaptureLimit units of each buffer. Everything else is main-thread only.
#pragma once

#include "lang/Exception.h"
#include "platform/Log.h"
#include "platform/mail/MailSender.h"
#include "platform/scene/ScriptComponent.h"

#include <cstddef>
#include <mutex>
#include <string>

namespace host {

class HostExceptionHandler : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(HostExceptionHandler)
    MORVANE_DECLARED_FIELDS(HostExceptionHandler, makeAnErrorNow, sendByMail, toLogFile)
public:
    static inline lang::Ref<HostExceptionHandler> Instance;
    static inline bool errorAlreadyCatched = false;
    // Each capture buffer keeps at most this many UTF-16 units: the newest lines.
    static constexpr size_t kCaptureLimit = 256 * 1024;

    bool makeAnErrorNow = false;
    bool sendByMail = false;
    bool toLogFile = false;

    // Settings of the crash-report mail; empty unless the deployment sets them.
    static inline std::u16string mailServer;
    static inline std::u16string mailAddress;
    static inline std::u16string mailDisplayName;
    static inline std::u16string mailPassword;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Init();
    static void HandleLog(const std::u16string& line, const std::u16string& stackTrace, platform::LogType type);
    static std::u16string FormatException(const lang::Ref<lang::Exception>& failure);
    static void Application_ExceptionAbstract(const std::u16string& report);
    static void Application_OtherException(const lang::Ref<lang::Exception>& failure);
    // The handler of the process's unhandled-failure event; nothing subscribes it.
    static void Application_Exception(const lang::Ref<lang::Object>& sender, const lang::Ref<lang::Object>& failure);
    static void SendMail();
    static void OnQuit();
    static std::u16string GetTime();
    static void LogTest();

    static std::u16string Output();
    static std::u16string Stack();
    static void ResetForTests();

private:
    static void AppendBounded(std::u16string& buffer, const std::u16string& text);

    static inline std::mutex s_captureLock;
    static inline std::u16string s_output;
    static inline std::u16string s_stack;
    static inline int s_hookId = 0;
};

} // namespace host
