// A ZIP archive opened for reading (libzip): its entries (full name, index, uncompressed size,
// folder flag, date), and the bytes of one entry. Entry dates are DOS dates without a zone and
// are read as UTC. Entry names are taken as stored and read as UTF-8, the system's default
// code page (invalid bytes become U+FFFD), never guessed as another code page. Entries under
// the format's traditional password encryption read with the archive's password; a missing or
// wrong one reads as a damaged entry, and an entry under a method libzip cannot read is refused
// before it is opened. Reading an entry is capped by its declared size and by a global limit,
// and each entry's CRC is checked (by libzip, or here with libdeflate's for a large stored
// entry), so a damaged or oversized entry reads as nothing (with an error line, unless the
// caller reports failures itself) rather than as wrong or unbounded bytes. An entry whose
// directory record cannot be read is left out, with an error line naming the archive and the
// entry's index. One thread at a time per archive.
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
    // Whether a failure writes its own error line, or is left to the caller to report.
    enum class Errors { Log, Quiet };

    struct Entry {
        std::u16string name;  // full name inside the archive, '/' separated
        int64_t index = -1;
        uint64_t size = 0;    // declared uncompressed size
        uint32_t modtime = 0; // unix seconds
        bool isFolder = false;
    };

    // Nothing (and an error line naming the file) when the file is not a readable archive.
    static std::unique_ptr<ZipArchive> Open(const std::u16string& path, Errors errors = Errors::Log);
    // An archive read from bytes in memory; `name` stands for it in error lines. The bytes are
    // kept by the archive. Nothing (and an error line) when they are not a readable archive.
    static std::unique_ptr<ZipArchive> OpenFromMemory(std::vector<uint8_t> bytes, const std::u16string& name, Errors errors = Errors::Log);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    const std::vector<Entry>& Entries() const { return m_entries; }
    int64_t IndexOf(const std::u16string& name) const;
    std::optional<std::vector<uint8_t>> Read(int64_t index, Errors errors = Errors::Log);
    // The password of encrypted entries (UTF-8 bytes); empty for none.
    void SetPassword(const std::u16string& password);

    // The largest entry that is ever read, in bytes (256 MiB unless set).
    static uint64_t MaxEntrySize();
    static void SetMaxEntrySize(uint64_t bytes);

private:
    ZipArchive(zip* archive, std::u16string path, Errors errors);
    std::vector<uint8_t> m_bytes;  // the archive's own bytes when read from memory
    zip* m_zip;
    std::u16string m_path;
    std::vector<Entry> m_entries;
};

} // namespace baselib
