/*
 * Runs one HTTP GET on libcurl's non-blocking multi interface. SendWebRequest sets up the handles
 * and makes the first step; after that the transfer moves only when Poll runs, which isDone,
 * result, responseCode and downloadProgress each do first. Poll lets libcurl deliver body bytes to
 * OnBody and records the outcome once. Dispose frees the handles and ends an unfinished request as
 * aborted.
 */
#include "platform/web/WebRequest.h"

#include <curl/curl.h>

#include <mutex>

namespace platform {

namespace {
// libcurl's global set-up must come before its other calls; the constructor runs this, and
// call_once keeps simultaneous constructions from repeating it.
void InitCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
} // namespace

const lang::TypeInfo& WebRequest::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Engine.Networking", .name = "WebRequest",
                                                           .baseType = &WaitCondition::StaticType() });
    return type;
}

lang::Ref<WebRequest> WebRequest::Get(std::string url) { return lang::MakeRef<WebRequest>(std::move(url)); }

WebRequest::WebRequest(std::string url) : m_url(std::move(url)) { InitCurlOnce(); }

WebRequest::~WebRequest() { Dispose(); }

void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) { m_headers[name] = value; }

size_t WebRequest::OnBody(char* data, size_t size, size_t count, void* self)
{
    auto* request = static_cast<WebRequest*>(self);
    // One allocation for a body of announced length (within a sane bound), not a doubling series.
    if (request->m_body.empty() && request->m_body.capacity() == 0) {
        curl_off_t length = -1;
        curl_easy_getinfo(static_cast<CURL*>(request->m_easy), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        if (length > 0 && length <= (curl_off_t(1) << 30))
            request->m_body.reserve(static_cast<size_t>(length));
    }
    // libcurl passes the body in pieces, so each is appended. Returning any other count than the
    // one received would make it stop with a write error.
    request->m_body.insert(request->m_body.end(), data, data + size * count);
    return size * count;
}

void WebRequest::SendWebRequest()
{
    if (m_started)
        return;
    m_started = true;
    CURL* easy = curl_easy_init();
    CURLM* multi = curl_multi_init();
    if (easy == nullptr || multi == nullptr) {
        if (easy)
            curl_easy_cleanup(easy);
        if (multi)
            curl_multi_cleanup(multi);
        m_done = true;
        m_result = Result::ConnectionError;
        m_error = "the request could not be set up";
        return;
    }
    m_easy = easy;
    m_multi = multi;
    curl_easy_setopt(easy, CURLOPT_URL, m_url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequest::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_slist* list = nullptr;
    // The header list is built here once, so a header set after sending does not reach this
    // request.
    for (const auto& [name, value] : m_headers)
        list = curl_slist_append(list, (name + ": " + value).c_str());
    m_headerList = list;
    if (list != nullptr)
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);
    curl_multi_add_handle(multi, easy);
    Poll();
}

void WebRequest::Poll()
{
    if (!m_started || m_done || m_multi == nullptr)
        return;
    auto* multi = static_cast<CURLM*>(m_multi);
    int running = 0;
    curl_multi_perform(multi, &running);
    curl_off_t length = -1;
    curl_easy_getinfo(static_cast<CURL*>(m_easy), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    // Stays at -1 while the length is unknown, which downloadProgress reports as 0.
    m_expected = static_cast<double>(length);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
        if (msg->msg != CURLMSG_DONE)
            continue;
        long code = 0;
        curl_easy_getinfo(static_cast<CURL*>(m_easy), CURLINFO_RESPONSE_CODE, &code);
        m_code = code;
        const CURLcode rc = msg->data.result;
        // An HTTP error status is still a completed transfer for libcurl: a 404 arrives with
        // CURLE_OK, becomes ProtocolError and leaves m_error untouched.
        if (rc == CURLE_OK)
            m_result = code >= 400 ? Result::ProtocolError : Result::Success;
        else if (rc == CURLE_WRITE_ERROR || rc == CURLE_BAD_CONTENT_ENCODING || rc == CURLE_PARTIAL_FILE)
            m_result = Result::DataProcessingError;
        else
            m_result = Result::ConnectionError;
        if (rc != CURLE_OK)
            m_error = curl_easy_strerror(rc);
        m_done = true;
    }
}

bool WebRequest::isDone()
{
    Poll();
    return m_done;
}

WebRequest::Result WebRequest::result()
{
    Poll();
    return m_result;
}

int64_t WebRequest::responseCode()
{
    Poll();
    // While the transfer runs, the status is read live from the handle; once done, the code saved
    // by Poll is used.
    if (!m_done && m_easy != nullptr) {
        long code = 0;
        curl_easy_getinfo(static_cast<CURL*>(m_easy), CURLINFO_RESPONSE_CODE, &code);
        // A redirection that is being followed is not the response yet.
        return code >= 300 && code < 400 ? 0 : code;
    }
    return m_code;
}

float WebRequest::downloadProgress()
{
    Poll();
    if (m_done)
        return 1.0f;
    if (!m_started)
        return 0.0f;
    if (m_expected <= 0)
        return 0.0f;
    const double p = static_cast<double>(m_body.size()) / m_expected;
    // 50 of 200 bytes gives 0.25. Before completion the value is held at 0.99, so 1 is reported
    // only when the request is done.
    return static_cast<float>(p < 1.0 ? p : 0.99);
}

void WebRequest::Dispose()
{
    if (m_multi != nullptr) {
        // The easy handle must leave the multi handle before either is freed. Clearing both
        // pointers makes a second Dispose skip this block and later Polls return at once.
        curl_multi_remove_handle(static_cast<CURLM*>(m_multi), static_cast<CURL*>(m_easy));
        curl_easy_cleanup(static_cast<CURL*>(m_easy));
        curl_multi_cleanup(static_cast<CURLM*>(m_multi));
        m_multi = nullptr;
        m_easy = nullptr;
    }
    if (m_headerList != nullptr) {
        // libcurl does not copy the header list, so it is freed only after the easy handle that
        // refers to it.
        curl_slist_free_all(static_cast<curl_slist*>(m_headerList));
        m_headerList = nullptr;
    }
    // A request that already finished keeps its result; one still running is marked done, so a
    // caller waiting on isDone stops waiting.
    if (!m_done && m_started) {
        m_done = true;
        m_result = Result::ConnectionError;
        m_error = "aborted";
    }
}

} // namespace platform
