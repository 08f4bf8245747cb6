// Whole-file reads for the stand-in and the layers above it. Any thread may call them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The file's bytes, or nothing when it cannot be opened or read to its end.
std::optional<std::vector<uint8_t>> TryReadFileBytes(const std::filesystem::path& path);

// The same for a host text path (UTF-16, encoded as UTF-8 for the file system).
std::optional<std::vector<uint8_t>> TryReadFileBytes(const std::u16string& path);

} // namespace platform
