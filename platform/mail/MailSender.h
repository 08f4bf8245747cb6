// Mail sending (SMTP with TLS on a port, user name and password, one plain-text message). This
// system sends no mail: the stand-in records each message it is given, without the password,
// and can be told to fail. The settings it gets come from the deployment; none is built in.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct MailMessage {
    std::u16string fromAddress;
    std::u16string fromDisplayName;
    std::u16string toAddress;
    std::u16string subject;
    std::u16string body;
};

struct MailServer {
    std::u16string host;
    int32_t port = 587;
    bool enableSsl = true;
    std::u16string userName;
    std::u16string password;
};

class MailSender {
public:
    struct Sent {
        MailMessage message;
        std::u16string host;
        int32_t port = 0;
        bool enableSsl = false;
        std::u16string userName;
        bool hadPassword = false;
    };

    // IOException when told to fail or when the server has no host.
    static void Send(const MailServer& server, const MailMessage& message);

    static const std::vector<Sent>& SentMessages() { return s_sent; }
    static void SetFailing(bool failing) { s_failing = failing; }
    static void ResetForTests();

private:
    static inline std::vector<Sent> s_sent;
    static inline bool s_failing = false;
};

} // namespace platform
