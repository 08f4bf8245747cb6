// The byte layout of the stand-in asset bundle (docs/BUNDLES.md): a header with a magic text,
// the entry count and a CRC-32 of the body, then the entries (name, kind, parent index, data).
// Encode builds a bundle; Decode checks the magic, the checksum and every length and answers
// nothing for bytes that do not form a bundle, so damaged or wrongly deciphered bytes never
// load. Pure functions; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

struct BundleEntry {
    std::string name;   // UTF-8, lower-case by convention ("assets/levels/x/sky.mat")
    std::string kind;   // the asset's type name
    int32_t parent = -1; // index of the main asset a sub-asset belongs to; -1 for a main asset
    std::vector<uint8_t> data;
};

class BundleFormat {
public:
    static constexpr char kMagic[9] = "MVBUNDL1";
    static constexpr size_t kHeaderSize = 16;
    // Upper bound of one name or kind, in bytes.
    static constexpr size_t kMaxTextSize = 4096;

    static std::vector<uint8_t> Encode(const std::vector<BundleEntry>& entries);
    // Nothing for bytes that are not a whole, undamaged bundle; error tells why.
    static std::optional<std::vector<BundleEntry>> Decode(std::span<const uint8_t> bytes, std::string* error = nullptr);
};

} // namespace platform
