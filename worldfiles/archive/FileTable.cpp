/*
 * Entries sit in a vector in first-stored order, and a hash map from exact name to vector position
 * serves Set, Find and Unload. Positions stay valid because single entries are never erased, only
 * emptied, and Clear drops both containers together.
 */
#include "worldfiles/archive/FileTable.h"

#include "baselib/TString.h"

namespace worldfiles {

std::u16string FileTable::Lower(std::u16string_view text) { return std::u16string(baselib::TString(text).ToLower()->View()); }

void FileTable::Set(const std::u16string& name, std::vector<uint8_t> bytes)
{
    const auto it = m_index.find(name);
    if (it != m_index.end()) {
        m_entries[it->second].bytes = std::move(bytes);
        return;
    }
    // The size before the push is the position the new entry gets, so the index is filled first.
    m_index.emplace(name, m_entries.size());
    m_entries.push_back(Entry { name, Lower(name), std::move(bytes) });
}

const std::vector<uint8_t>* FileTable::Find(std::u16string_view name) const
{
    const auto it = m_index.find(std::u16string(name));
    if (it == m_index.end() || !m_entries[it->second].bytes)
        return nullptr;
    // The pointer leads into the table itself, so a later Set or Clear can leave it dangling.
    return &*m_entries[it->second].bytes;
}

const FileTable::Entry* FileTable::FindIgnoringCase(std::u16string_view name) const
{
    const std::u16string lower = Lower(name);
    for (const Entry& e : m_entries)
        if (e.bytes && e.lowerName == lower)
            return &e;
    return nullptr;
}

bool FileTable::Unload(std::u16string_view name)
{
    const auto it = m_index.find(std::u16string(name));
    if (it == m_index.end() || !m_entries[it->second].bytes)
        return false;
    m_entries[it->second].bytes.reset();
    return true;
}

void FileTable::Clear()
{
    m_entries.clear();
    m_index.clear();
}

} // namespace worldfiles
