// Template paths as table keys: texts of some sixty units that share a long prefix. They are
// compared as bytes, and a table of them is always hashed (with the standard hash of a text, a
// table of under twenty rows compares the key with every row, unit by unit), eight bytes a
// step (such tables are looked up for every tile shown or hidden).
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace world {

inline bool SamePath(std::u16string_view a, std::u16string_view b)
{
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0);
}

struct PathHash {
    // Not noexcept: the table then keeps each row's hash and compares it before the text.
    size_t operator()(const std::u16string& path) const
    {
        constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;
        const auto* bytes = reinterpret_cast<const unsigned char*>(path.data());
        size_t left = path.size() * sizeof(char16_t);
        uint64_t h = 0x243F6A8885A308D3ULL ^ left;
        for (; left >= 8; bytes += 8, left -= 8) {
            uint64_t word;
            std::memcpy(&word, bytes, 8);
            h = (h ^ word) * kMultiplier;
            h ^= h >> 31;
        }
        if (left > 0) {
            uint64_t word = 0;
            std::memcpy(&word, bytes, left);
            h = (h ^ word) * kMultiplier;
        }
        h ^= h >> 29;
        h *= 0xBF58476D1CE4E5B9ULL;
        return static_cast<size_t>(h ^ (h >> 32));
    }
};

struct PathEqual {
    bool operator()(const std::u16string& a, const std::u16string& b) const noexcept { return SamePath(a, b); }
};

} // namespace world
