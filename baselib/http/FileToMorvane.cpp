/*
 * Downloads one file by HTTP GET. The constructors settle the address; RetrieveFile then waits for
 * the cache, checks whether credentials may go out, sends the request and delivers the body.
 * GetStatus and Dispose may run between those steps and share webRequest, done, isDisposed and
 * m_refused with the routine, which therefore tests isDisposed after each wait. The routine reads
 * this object's fields when it resumes, so the object must live as long as the routine can still
 * be resumed.
 */
#include "baselib/http/FileToMorvane.h"

#include "baselib/bundles/Cipher.h"
#include "lang/TextCodec.h"
#include "platform/Log.h"
#include "platform/routines/Waits.h"

namespace baselib {

namespace {

// Drops everything from the first "?t=", later parameters included: "a.zip?t=5&v=2" becomes
// "a.zip".
std::u16string CutAtTimestamp(std::u16string url)
{
    const size_t at = url.find(u"?t=");
    if (at != std::u16string::npos)
        url.resize(at);
    return url;
}

std::u16string ReplaceAll(std::u16string text, std::u16string_view from, std::u16string_view to)
{
    // The search resumes behind the inserted text, so a replacement that itself contains the
    // searched text is not replaced again and the loop ends.
    for (size_t at = text.find(from); at != std::u16string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

} // namespace

const lang::TypeInfo& FileToMorvane::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "", .name = "FileToMorvane",
                                                           .baseType = &lang::Object::StaticType() });
    return type;
}

FileToMorvane::FileToMorvane(std::u16string name, std::u16string url, std::optional<std::u16string> auth, OnLoaded callback)
    : filename(std::move(name)), authorization(std::move(auth)), onLoaded(std::move(callback))
{
    // Uses the member, since the parameter "name" has been moved from. A "?" in the file name is
    // already "%3F" here, so the cut finds only a "?t=" of the address itself.
    URL = CutAtTimestamp(ReplaceAll(std::move(url), u"Assets.zip", PercentEncode(filename)));
}

// Without a separate name, the callback receives the whole address as filename, "?t=" part
// included; only URL is cut.
FileToMorvane::FileToMorvane(std::u16string url, std::optional<std::u16string> auth, OnLoaded callback)
    : filename(url), URL(CutAtTimestamp(url)), authorization(std::move(auth)), onLoaded(std::move(callback))
{
}

FileToMorvane::~FileToMorvane()
{
    if (webRequest)
        webRequest->Dispose();
}

std::u16string FileToMorvane::PercentEncode(std::u16string_view name)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::u16string out;
    // The bytes must be unsigned, or those above 127 could give a negative index into kHex. For
    // example "é" is C3 A9 in UTF-8: C3 >> 4 is 12 and C3 & 15 is 3, giving "%C3", then "%A9".
    for (unsigned char c : lang::text::EncodeUtf8(name)) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out.push_back(c);
        } else {
            out.push_back(u'%');
            out.push_back(static_cast<char16_t>(kHex[c >> 4]));
            out.push_back(static_cast<char16_t>(kHex[c & 15]));
        }
    }
    // "." and ".." alone would still climb the path.
    if (out == u"." || out == u"..")
        out = out == u"." ? u"%2E" : u"%2E%2E";
    return out;
}

bool FileToMorvane::MaySendCredentials(std::u16string_view url)
{
    if (url.starts_with(u"https://"))
        return true;
    if (!url.starts_with(u"http://"))
        return false;
    std::u16string_view rest = url.substr(7);
    const size_t end = rest.find_first_of(u"/?#");
    std::u16string_view authority = rest.substr(0, end);
    // With user info the text before a colon is not the host, as in "localhost:1@other", so such
    // an authority is refused whole.
    if (authority.find(u'@') != std::u16string_view::npos)
        return false;
    std::u16string_view host = authority;
    if (host.starts_with(u"[")) {
        // Drops a port after the bracket. Without a closing bracket, npos + 1 wraps to 0, the host
        // becomes empty and the comparison fails.
        host = host.substr(0, host.find(u']') + 1);
        return host == u"[::1]";
    }
    host = host.substr(0, host.find(u':'));
    if (host == u"localhost")
        return true;
    if (!host.starts_with(u"127."))
        return false;
    int dots = 0;
    for (char16_t c : host) {
        if (c == u'.')
            ++dots;
        else if (c < u'0' || c > u'9')
            return false;
    }
    return dots == 3;
}

platform::Routine FileToMorvane::RetrieveFile(std::u16string)
{
    while (!platform::WebRequest::IsCacheReady())
        co_await platform::NextFrame();
    // Dispose finds no webRequest to stop during the cache wait, so this flag alone keeps the
    // request from being sent.
    if (isDisposed)
        co_return;
    const bool withHeader = authorization && !authorization->empty();
    // Without a header to send, the address is not checked and plain http to any host is allowed.
    if (withHeader && !MaySendCredentials(URL)) {
        platform::Debug::LogWarning(u"FileToMorvane refused to send credentials over an unencrypted connection to " + URL);
        m_refused = true;
        done = true;
        co_return;
    }
    webRequest = platform::WebRequest::Get(lang::text::EncodeUtf8(URL));
    if (withHeader)
        webRequest->SetRequestHeader("AUTHORIZATION", lang::text::EncodeLatin1(*authorization));
    webRequest->SendWebRequest();
    co_await platform::WaitFor(webRequest);
    if (isDisposed || !webRequest)
        co_return;
    if (webRequest->result() != platform::WebRequest::Result::Success || webRequest->responseCode() != 200) {
        done = true; // GetStatus reads -1; an error page is not the file
        co_return;
    }
    bytes = webRequest->TakeData();
    if (onLoaded) {
        try {
            onLoaded(filename, *bytes);
        } catch (...) {
            done = true; // the download itself is over; the callback's failure is logged by the routine
            throw;
        }
    }
    done = true;
}

float FileToMorvane::GetStatus()
{
    // Must come before the webRequest test: a refused download never creates a request and would
    // otherwise read 0, as if still waiting.
    if (m_refused)
        return -1.0f;
    if (!webRequest)
        return 0.0f;
    const auto result = webRequest->result();
    if (result == platform::WebRequest::Result::ConnectionError || result == platform::WebRequest::Result::ProtocolError
        || result == platform::WebRequest::Result::DataProcessingError)
        return -1.0f;
    // A code of 0 is not counted as a failure, so a request without a response yet goes on to
    // report its progress; a 404 gives -1.
    const int64_t code = webRequest->responseCode();
    if (code != 0 && code != 200)
        return -1.0f;
    const float progress = webRequest->downloadProgress();
    // The request may end inside this very poll; until the routine has taken the body, the
    // download is not complete.
    if (progress >= 1.0f && !done)
        return 0.99f;
    return progress;
}

void FileToMorvane::Dispose()
{
    bytes.reset();
    isDisposed = true;
    if (webRequest)
        webRequest->Dispose();
}

// Builds the value for the authorization argument: "a" and "b" are joined to "a:b" and give "Basic
// YTpi". The user name must not contain a colon, because the first colon marks where the password
// starts.
std::u16string FileToMorvane::authenticate(std::u16string_view username, std::u16string_view password)
{
    const std::string latin1 = lang::text::EncodeLatin1(std::u16string(username) + u":" + std::u16string(password));
    return u"Basic " + lang::text::WidenAscii(Cipher::ToBase64(std::span(reinterpret_cast<const uint8_t*>(latin1.data()), latin1.size())));
}

} // namespace baselib
