#include "host/MorvaneDownloadFileHttp.h"

#include "host/HostMain.h"
#include "host/NativeTypedDelegates.h"
#include "lang/Cast.h"
#include "lang/Exception.h"
#include "platform/Log.h"

#include <algorithm>

namespace host {

namespace {

using Record = lang::Ref<baselib::FileToMorvane>;

struct State {
    std::map<std::u16string, Record> downloaded;
    std::vector<std::pair<std::u16string, std::u16string>> aliases;
};

State& S()
{
    static State state;
    return state;
}

// Every occurrence of `from` in the original text, left to right, without overlaps.
std::u16string ReplaceAll(std::u16string_view text, std::u16string_view from, std::u16string_view to)
{
    std::u16string out;
    size_t at = 0;
    for (size_t found = text.find(from); found != std::u16string_view::npos; found = text.find(from, at)) {
        out.append(text.substr(at, found - at));
        out.append(to);
        at = found + from.size();
    }
    out.append(text.substr(at));
    return out;
}

// The routine holds the record, so that a replaced or disposed entry never frees it under it.
platform::Routine Run(Record record, std::u16string tag) { co_await record->RetrieveFile(std::move(tag)); }

} // namespace

const std::map<std::u16string, Record>& MorvaneDownloadFileHttp::downloaded() { return S().downloaded; }
const std::vector<std::pair<std::u16string, std::u16string>>& MorvaneDownloadFileHttp::aliases() { return S().aliases; }

std::u16string MorvaneDownloadFileHttp::GetFinalURL(std::u16string_view url)
{
    for (const auto& [from, to] : S().aliases)
        if (url.starts_with(from))
            return ReplaceAll(url, from, to);
    return std::u16string(url);
}

void MorvaneDownloadFileHttp::DownloadFile(const lang::Ref<lang::String>& url)
{
    const std::u16string& key = lang::deref(url).Units();
    auto record = lang::MakeRef<baselib::FileToMorvane>(GetFinalURL(key), std::nullopt, nullptr);
    // An earlier download under this url goes on; its routine keeps it until it ends.
    S().downloaded[key] = record;
    lang::deref(HostMain::Instance).ExecuteRoutine(Run(record, key));
}

float MorvaneDownloadFileHttp::GetStatus(const lang::Ref<lang::String>& url)
{
    const std::u16string& key = lang::deref(url).Units();
    auto it = S().downloaded.find(key);
    if (it == S().downloaded.end()) {
        platform::Debug::Log(u"GetStatus=" + key + u" but file to morvane doesnot exists");
        return -1.0f;
    }
    if (!it->second)
        return -1.0f;
    const float status = it->second->GetStatus();
    if (status == -1.0f) {
        Record record = std::move(it->second);
        it->second = nullptr;
        record->Dispose();
    }
    return status;
}

void MorvaneDownloadFileHttp::GetBytesAndDispose(const lang::Ref<lang::String>& url)
{
    const lang::String& text = lang::deref(url);
    auto it = S().downloaded.find(text.Units());
    if (it == S().downloaded.end() || !it->second)
        return;
    Record record = it->second;
    if (!record->bytes)
        lang::Throw<lang::NullReferenceException>(u"GetBytesAndDispose: the download of " + text.Units() + u" has not finished");
    // The native core reads the body in place, during the call only; the body leaves the
    // record first, so an entry it calls meanwhile (9816, 9821 for this url) cannot free it.
    std::vector<uint8_t> bytes = std::move(*record->bytes);
    record->bytes.reset();
    NativeTypedDelegates::SendFileToHttpRequest(url, text.LengthInUnits(), bytes.empty() ? nullptr : bytes.data(),
                                                static_cast<int32_t>(bytes.size()));
    auto again = S().downloaded.find(text.Units()); // the native core may have started another meanwhile
    if (again != S().downloaded.end() && again->second == record)
        again->second = nullptr;
    record->Dispose();
}

void MorvaneDownloadFileHttp::Dispose(const lang::Ref<lang::String>& url)
{
    auto it = S().downloaded.find(lang::deref(url).Units());
    if (it == S().downloaded.end() || !it->second)
        return;
    Record record = std::move(it->second);
    it->second = nullptr;
    record->Dispose();
}

void MorvaneDownloadFileHttp::AddAlias(const lang::Ref<lang::String>& from, const lang::Ref<lang::String>& to)
{
    const std::u16string& prefix = lang::deref(from).Units();
    const std::u16string& replacement = lang::deref(to).Units();
    if (prefix.empty())
        lang::Throw<lang::ArgumentException>(u"AddAlias: the prefix is empty");
    auto& aliases = S().aliases;
    auto it = std::find_if(aliases.begin(), aliases.end(), [&](const auto& a) { return a.first == prefix; });
    if (it != aliases.end())
        it->second = replacement;
    else
        aliases.emplace_back(prefix, replacement);
}

void MorvaneDownloadFileHttp::ClearAliases()
{
    platform::Debug::Log(u"ClearAliases");
    S().aliases.clear();
}

void MorvaneDownloadFileHttp::ResetForTests()
{
    for (auto& [key, record] : S().downloaded)
        if (record)
            record->Dispose();
    S() = State {};
}

} // namespace host
