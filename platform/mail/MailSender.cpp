/*
 * Records messages in a static list in place of sending them. A missing host or the failure switch
 * throws before the list is touched, so a failed send leaves no record.
 */
#include "platform/mail/MailSender.h"

#include "lang/Exception.h"

namespace platform {

void MailSender::Send(const MailServer& server, const MailMessage& message)
{
    if (server.host.empty())
        lang::Throw<lang::IOException>(u"Mail: no server is configured");
    if (s_failing)
        lang::Throw<lang::IOException>(u"Mail: the server " + server.host + u" refused the message");
    s_sent.push_back(Sent { message, server.host, server.port, server.enableSsl, server.userName, !server.password.empty() });
}

void MailSender::ResetForTests()
{
    s_sent.clear();
    s_failing = false;
}

} // namespace platform
