#include "platform/io/FileBytes.h"

#include "lang/TextCodec.h"

#include <fstream>

namespace platform {

std::optional<std::vector<uint8_t>> TryReadFileBytes(const std::filesystem::path& path)
{
    // A folder opens as a stream on this system but has no bytes to give.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return std::nullopt;
    std::streamoff size = in.tellg();
    if (size < 0)
        return std::nullopt;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    in.seekg(0);
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size))
        return std::nullopt;
    // A file that grew while it was read: take the rest too.
    for (char c; in.get(c);)
        bytes.push_back(static_cast<uint8_t>(c));
    if (in.bad())
        return std::nullopt;
    return bytes;
}

std::optional<std::vector<uint8_t>> TryReadFileBytes(const std::u16string& path)
{
    return TryReadFileBytes(std::filesystem::path(lang::text::EncodeUtf8(path)));
}

} // namespace platform
