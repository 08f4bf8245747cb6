// Template paths as table keys: texts of some sixty units that share a long prefix. They are
// compared as bytes, and a table of them is always hashed (with the standard hash of a text, a
// table of under twenty rows compares the key with every row, unit by unit).
#pragma once

#include <cstring>
#include <functional>
#include <string>
#include <string_view>

namespace world {

inline bool SamePath(std::u16string_view a, std::u16string_view b)
{
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0);
}

struct PathHash {
    // Not noexcept: the table then keeps each row's hash and compares it before the text.
    size_t operator()(const std::u16string& path) const { return std::hash<std::u16string> {}(path); }
};

struct PathEqual {
    bool operator()(const std::u16string& a, const std::u16string& b) const noexcept { return SamePath(a, b); }
};

} // namespace world
