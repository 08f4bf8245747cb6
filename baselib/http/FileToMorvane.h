// One HTTP GET download of one file, driven as a resumable routine on the main thread: it
// sends the request (with an optional "AUTHORIZATION" header), exposes a status to poll
// (0 before the request, progress 0 to 1, -1 on failure) and hands the body to a callback.
// A file name put into the address is percent-encoded, so it cannot change the request's path
// or query. The authorization header is only sent over https or to a loopback address (else
// the download fails with a warning, the header never logged). Only a complete 200 response
// reaches the callback: an error response is never delivered as the file. Every download
// ends: `done` is set after the callback, and also after a failure (GetStatus then reads -1),
// so whoever waits for `done` stops waiting; `bytes` is set only for a complete body. The
// status reads 1 only once the body has been taken over, never while the routine has yet to
// hand it on (set done). A disposed download that has not sent its request yet never sends it.
// Main thread only; the creator owns the object.
#pragma once

#include "lang/Object.h"
#include "platform/routines/Routine.h"
#include "platform/web/WebRequest.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace baselib {

class FileToMorvane : public lang::Object {
    MORVANE_OBJECT_TYPE(FileToMorvane)
public:
    using OnLoaded = std::function<void(const std::u16string& filename, const std::vector<uint8_t>& bytes)>;

    FileToMorvane(std::u16string filename, std::u16string url, std::optional<std::u16string> authorization, OnLoaded onLoaded);
    FileToMorvane(std::u16string url, std::optional<std::u16string> authorization, OnLoaded onLoaded);
    ~FileToMorvane() override;

    std::u16string filename;
    std::u16string URL;
    std::optional<std::u16string> authorization;
    OnLoaded onLoaded;
    lang::Ref<platform::WebRequest> webRequest;
    std::optional<std::vector<uint8_t>> bytes;
    bool done = false;
    bool isDisposed = false;

    // The tag only tells routines apart.
    platform::Routine RetrieveFile(std::u16string tag = {});
    float GetStatus();
    void Dispose();

    static std::u16string authenticate(std::u16string_view username, std::u16string_view password);
    // Every byte of the UTF-8 name outside the unreserved set becomes %XX.
    static std::u16string PercentEncode(std::u16string_view name);
    // True for https, and for http to localhost or a 127.x.x.x / [::1] address.
    static bool MaySendCredentials(std::u16string_view url);

private:
    bool m_refused = false;
};

} // namespace baselib
