// A ZIP archive read from bytes in memory (libzip): its entries in archive order, each with
// its full name, folder flag and date (the DOS fields read as UTC, unix seconds), and the data
// of one entry read in chunks. The bytes are copied in, so the archive does not depend on the
// caller's buffer. One thread at a time per archive.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct zip;
struct zip_file;

namespace host {

class MemoryZipArchive {
public:
    struct Entry {
        std::u16string name;
        int64_t index = -1;
        bool isFolder = false;
        uint32_t modtime = 0;
    };

    // IOException when the bytes are not a ZIP archive.
    explicit MemoryZipArchive(std::span<const uint8_t> bytes);
    ~MemoryZipArchive();
    MemoryZipArchive(const MemoryZipArchive&) = delete;
    MemoryZipArchive& operator=(const MemoryZipArchive&) = delete;

    const std::vector<Entry>& Entries() const { return m_entries; }

    // Reads the entry's data through a buffer of `chunk` bytes until a read gives less than
    // one byte; IOException when the entry cannot be opened or its data is damaged.
    std::vector<uint8_t> ReadEntry(const Entry& entry, size_t chunk = 4096);

private:
    std::vector<uint8_t> m_bytes;
    zip* m_zip = nullptr;
    std::vector<Entry> m_entries;
};

} // namespace host
