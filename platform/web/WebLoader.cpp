/*
 * Reads a file's bytes by address and keeps one process-wide list of the addresses requested.
 */
#include "platform/web/WebLoader.h"

#include "lang/TextCodec.h"
#include "platform/io/FileBytes.h"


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
    // Recorded before the read, so an address whose file cannot be read is listed too.
    Loaded().push_back(address);
    std::u16string_view path = address;
    if (path.starts_with(u"file://"))
        path.remove_prefix(7);
    return TryReadFileBytes(std::u16string(path));
}

const std::vector<std::u16string>& WebLoader::LoadedAddresses() { return Loaded(); }

void WebLoader::ResetForTests() { Loaded().clear(); }

} // namespace platform
