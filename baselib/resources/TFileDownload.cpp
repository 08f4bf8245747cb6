#include "baselib/resources/TFileDownload.h"

#include "lang/TextCodec.h"
#include "platform/native/NativeEntryPoint.h"

#include <cstdint>
#include <string>

namespace baselib {

namespace {

// The base library does not depend on the host's import table; it imports the three entry
// points it needs itself, from the same native core.
platform::NativeEntryPoint<void(const char*, int32_t)> s_download("TFileDownload_Download");
platform::NativeEntryPoint<void(const char*, int32_t)> s_update("TFileDownload_Update");
platform::NativeEntryPoint<int32_t()> s_canDownload("TFileDownload_CanDownload");

} // namespace

void TFileDownload::Download(std::u16string_view filename)
{
    const std::string utf8 = lang::text::EncodeUtf8(filename);
    s_download(utf8.c_str(), static_cast<int32_t>(filename.size()));
}

void TFileDownload::Update(std::u16string_view filename)
{
    const std::string utf8 = lang::text::EncodeUtf8(filename);
    s_update(utf8.c_str(), static_cast<int32_t>(filename.size()));
}

bool TFileDownload::CanDownload() { return s_canDownload() != 0; }

} // namespace baselib
