#include "platform/web/WebLoader.h"

#include "lang/TextCodec.h"

#include <fstream>
#include <iterator>

namespace platform {

namespace {
std::vector<std::u16string>& Loaded()
{
    static std::vector<std::u16string> loaded;
    return loaded;
}
} // namespace

std::optional<std::vector<uint8_t>> WebLoader::LoadSync(const std::u16string& address)
{
    Loaded().push_back(address);
    std::u16string_view path = address;
    if (path.starts_with(u"file://"))
        path.remove_prefix(7);
    std::ifstream in(lang::text::EncodeUtf8(path), std::ios::binary);
    if (!in)
        return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return bytes;
}

const std::vector<std::u16string>& WebLoader::LoadedAddresses() { return Loaded(); }

void WebLoader::ResetForTests() { Loaded().clear(); }

} // namespace platform
