// The stand-in for the platform engine's web requests: an HTTP or HTTPS GET with request
// headers, run over libcurl without blocking. The transfer advances whenever the request is
// polled (isDone, KeepWaiting), so a routine that waits on it with WaitFor steps it once per
// frame. It reports the result kind, the response code, the download progress and the body.
// Only http and https are allowed, also on redirects (followed, at most 10); certificates are
// checked as the platform does. Dispose aborts a running transfer. Main thread only.
#pragma once

#include "platform/routines/WaitCondition.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace platform {

class WebRequest : public WaitCondition {
    MORVANE_OBJECT_TYPE(WebRequest)
public:
    enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

    static lang::Ref<WebRequest> Get(std::string url);
    explicit WebRequest(std::string url);
    ~WebRequest() override;

    void SetRequestHeader(const std::string& name, const std::string& value);
    // Starts the transfer; a second call does nothing.
    void SendWebRequest();
    bool isDone();
    Result result();
    // 0 until a response is in; a redirection being followed reads 0 too.
    int64_t responseCode();
    float downloadProgress();
    const std::vector<uint8_t>& data() const { return m_body; }
    // Moves the body out (no copy of a large download); data() is empty afterwards.
    std::vector<uint8_t> TakeData() { return std::move(m_body); }
    const std::string& url() const { return m_url; }
    const std::string& error() const { return m_error; }
    void Dispose();
    bool KeepWaiting() override { return !isDone(); }

    // The engine's download cache is always ready in this stand-in.
    static bool IsCacheReady() { return true; }

private:
    void Poll();
    static size_t OnBody(char* data, size_t size, size_t count, void* self);

    std::string m_url;
    std::map<std::string, std::string> m_headers;
    void* m_multi = nullptr;
    void* m_easy = nullptr;
    void* m_headerList = nullptr;
    bool m_started = false;
    bool m_done = false;
    Result m_result = Result::InProgress;
    int64_t m_code = 0;
    double m_expected = -1;
    std::vector<uint8_t> m_body;
    std::string m_error;
};

} // namespace platform
