// An in-memory table of files, entry name to bytes, that keeps the order in which names were
// first stored: storing a name again replaces its bytes in place. An entry may lose its bytes
// (Unload); it then reads as absent until it is stored again, and keeps its place. Lookups by
// exact name are hashed; the lookup ignoring case compares en-US lower-cased names in table
// order and answers the first present entry. Main thread only, no lock.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace worldfiles {

class FileTable {
public:
    struct Entry {
        std::u16string name;
        std::u16string lowerName;
        std::optional<std::vector<uint8_t>> bytes; // nothing once unloaded
    };

    void Set(const std::u16string& name, std::vector<uint8_t> bytes);
    // The bytes of a present entry; null when there is none or it was unloaded.
    const std::vector<uint8_t>* Find(std::u16string_view name) const;
    // The first present entry whose lower-cased name equals the lower-cased `name`.
    const Entry* FindIgnoringCase(std::u16string_view name) const;
    // Drops an entry's bytes; false when there is no such present entry.
    bool Unload(std::u16string_view name);

    const std::vector<Entry>& Entries() const { return m_entries; }
    size_t Size() const { return m_entries.size(); }
    bool Contains(std::u16string_view name) const { return Find(name) != nullptr; }
    void Clear();

    static std::u16string Lower(std::u16string_view text);

private:
    std::vector<Entry> m_entries;
    std::unordered_map<std::u16string, size_t> m_index;
};

} // namespace worldfiles
