// The HTTP download service of the native core: DownloadFile starts a download by URL (through
// the URL prefix aliases, the request address cut before "?t="), GetStatus polls it (0, progress
// to 1, or -1), GetBytesAndDispose hands the complete body to the native SendFileToHttpRequest
// under the URL as the native core gave it, Dispose abandons it.
// Rules of this host, where a plain reading would lose or hide data:
// - a download replaced under the same URL is not stopped: it runs to its end, its routine
//   keeping its record alive, so freeing an entry never frees a record under its routine;
// - the body handed over leaves its record before the call, so entries the native core calls
//   during SendFileToHttpRequest never free the bytes it reads;
// - GetStatus answers 1 only once the complete body is held, and GetBytesAndDispose hands
//   over only that body: before it is there it hands nothing, fails with a null reference and
//   keeps the download;
// - a disposed entry answers -1 from GetStatus without log or failure; GetBytesAndDispose and
//   Dispose do nothing for an unknown or disposed URL;
// - an alias with an empty prefix is refused (ArgumentException), since it would match every
//   URL and could not be replaced.
// An alias replaces every occurrence of its prefix in the URL, not only the leading one.
// Keys stay in the download table for the life of the process. Main thread only.
#pragma once

#include "baselib/http/FileToMorvane.h"
#include "lang/String.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace host {

class MorvaneDownloadFileHttp {
public:
    static void DownloadFile(const lang::Ref<lang::String>& url);
    static float GetStatus(const lang::Ref<lang::String>& url);
    static void GetBytesAndDispose(const lang::Ref<lang::String>& url);
    static void Dispose(const lang::Ref<lang::String>& url);
    static void AddAlias(const lang::Ref<lang::String>& from, const lang::Ref<lang::String>& to);
    static void ClearAliases();
    static std::u16string GetFinalURL(std::u16string_view url);

    // The download table: URL as given -> record, null once disposed.
    static const std::map<std::u16string, lang::Ref<baselib::FileToMorvane>>& downloaded();
    // The aliases in the order their prefixes were first added.
    static const std::vector<std::pair<std::u16string, std::u16string>>& aliases();

    static void ResetForTests();
};

} // namespace host
