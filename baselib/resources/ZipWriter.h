// Builds a ZIP archive in memory (libzip over zlib): entries named as given (UTF-8, flagged
// as such when not plain ASCII), each with a modification time written as a local DOS date,
// deflate at a level from 0 (stored blocks, still the deflate method) to 9, and the format's
// traditional password encryption when a password is given. Finish answers the archive's
// bytes, so the caller decides where and how they are written. Each entry is compressed when
// it is added; the archive keeps the compressed bytes until Finish. An entry name given twice
// is a failure of the second Add. One thread at a time.
// Traditional encryption only keeps compatibility with the format; it protects nothing.
#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

namespace baselib {

class ZipWriter {
public:
    // ArgumentOutOfRangeException for a level outside 0 to 9.
    ZipWriter(int32_t level, const std::u16string& password);
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // IOException when the entry cannot be added (a repeated name, no memory for zlib).
    void Add(const std::u16string& name, std::span<const uint8_t> bytes, std::time_t modified);
    // The archive's bytes; IOException when libzip cannot write it. The writer is spent.
    std::vector<uint8_t> Finish();

    int32_t level() const { return m_level; }

    struct Entry; // one compressed entry, kept until Finish

private:
    int32_t m_level;
    std::string m_password;
    std::vector<std::unique_ptr<Entry>> m_entries;
    std::unordered_set<std::string> m_names;
    bool m_finished = false;
};

} // namespace baselib
