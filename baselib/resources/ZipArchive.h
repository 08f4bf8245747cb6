// A ZIP archive opened for reading (libzip): its entries (full name, index, uncompressed size,
// folder flag, date), and the bytes of one entry. Entry dates are DOS dates without a zone and
// are read as UTC. Reading an entry is capped by its declared size and by a global limit, and
// libzip checks each entry's CRC, so a damaged or oversized entry reads as nothing (with an
// error line) rather than as wrong or unbounded bytes. One thread at a time per archive.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct zip;

namespace baselib {

class ZipArchive {
public:
    struct Entry {
        std::u16string name;  // full name inside the archive, '/' separated
        int64_t index = -1;
        uint64_t size = 0;    // declared uncompressed size
        uint32_t modtime = 0; // unix seconds
        bool isFolder = false;
    };

    // Nothing (and an error line naming the file) when the file is not a readable archive.
    static std::unique_ptr<ZipArchive> Open(const std::u16string& path);
    // An archive read from bytes in memory; `name` stands for it in error lines. The bytes are
    // kept by the archive. Nothing (and an error line) when they are not a readable archive.
    static std::unique_ptr<ZipArchive> OpenFromMemory(std::vector<uint8_t> bytes, const std::u16string& name);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    const std::vector<Entry>& Entries() const { return m_entries; }
    int64_t IndexOf(const std::u16string& name) const;
    std::optional<std::vector<uint8_t>> Read(int64_t index);

    // The largest entry that is ever read, in bytes (256 MiB unless set).
    static uint64_t MaxEntrySize();
    static void SetMaxEntrySize(uint64_t bytes);

private:
    ZipArchive(zip* archive, std::u16string path);
    std::vector<uint8_t> m_bytes;  // the archive's own bytes when read from memory
    zip* m_zip;
    std::u16string m_path;
    std::vector<Entry> m_entries;
};

} // namespace baselib
