// The level archive: a ZIP file whose entries are a map's JSON files under their stored names.
// ReadMap reads an archive whole into the one in-memory file table `loadedFromZip`, shared by
// every map, from which every later map-file read is answered. The editor builds archives from
// the JSON writes captured between StartZip and SaveZip (`savedToZip`), or from a folder
// (compressDirectory), and extracts them (ExtractZipContent).
// Limits: each entry is capped by the ZIP reader's limit and its declared size, and one
// archive by MaxArchiveBytes of decompressed data; beyond either the entry counts as damaged
// (the one error line of ReadMap, entries before it kept, nothing partial stored). Archives
// are written beside their target and renamed into place, so the old archive stays whole
// until a new one is complete. Extraction writes only inside its folder: names are checked
// component by component ('\' counts as a separator), drive and UNC names are skipped, and no
// symbolic link is followed. Traditional ZIP encryption keeps the format only; it is no
// protection. Main thread only, no lock.
#pragma once

#include "worldfiles/archive/FileTable.h"

#include <array>
#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <vector>

namespace baselib {
class ZipWriter;
}

namespace worldfiles {

class AtomicFile;

class CompressLevels {
public:
    // The archive being built between StartZip and SaveZip: its writer and its file beside the target.
    struct ArchiveOutput;

    static std::array<uint8_t, 8> key;
    static inline bool SAVEMAPTOZIPHACK = false;
    static inline std::u16string fullPath;
    static inline std::u16string password;
    static inline int32_t CompressionLevel = 0;
    static std::unique_ptr<ArchiveOutput> OutputStream;
    static FileTable savedToZip;
    static FileTable loadedFromZip;
    static inline bool LOADMAPTOZIPHACKFORALLMAPFILES = false;

    // What one ReadMap could not store. The read itself never fails for a damaged archive;
    // callers that need whole archives (the level load) look at this.
    struct ReadOutcome {
        bool opened = true;                 // false: the bytes are no readable archive (damaged or cut short)
        std::u16string failedEntry;         // the first file entry that did not read, else empty
        std::u16string why;                 // what was wrong with it
        std::vector<std::u16string> unread; // the file entries not stored: the failed one and every later one
        bool Complete() const { return opened && unread.empty(); }
    };

    // Reading into loadedFromZip. A damaged or unreadable archive costs one error line; the
    // file form fails with FileNotFoundException (or IOException) when the file cannot be read.
    static ReadOutcome ReadMap(const std::u16string& mapName, std::vector<uint8_t> bytes);
    static ReadOutcome ReadMap(const std::u16string& mapName, const std::u16string& fileZipPath);
    static ReadOutcome ReadMap(const std::u16string& mapName, std::istream& stream);
    // Everything left in the stream, read in blocks of 16,384 bytes; the stream stays open.
    static std::vector<uint8_t> ReadFully(std::istream& input);
    // Drops the bytes of that map's entries: its name followed exactly by a per-map suffix
    // and ".txt"; then asks for a garbage collection.
    static void UnloadMap(const std::u16string& mapName);

    // Building from captured writes. StartZip fails (and changes nothing) for a level outside
    // 0 to 9 or a target whose folder cannot take a file; SaveZip's failures leave the flag on.
    static void StartZip(const std::u16string& fullPath, const std::u16string& password, int32_t CompressionLevel);
    static void AddToZip(const std::u16string& filename, std::vector<uint8_t> bytes);
    static void SaveZip();

    // Never fails its caller: the outcome goes to the standard output.
    static void compressDirectory(const std::u16string& DirectoryPath, const std::u16string& OutputFilePath,
                                  const std::u16string& password, int32_t CompressionLevel);
    // Failures (an unreadable archive or entry, a wrong password, a failed write) reach the caller.
    static void ExtractZipContent(const std::u16string& FileZipPath, const std::u16string& password, const std::u16string& OutputFolder);

    // The decompressed bytes one ReadMap takes at most (512 MiB unless set).
    static uint64_t MaxArchiveBytes();
    static void SetMaxArchiveBytes(uint64_t bytes);

    static void ResetForTests();
};

} // namespace worldfiles
