/*
 * Packs a map's files into one password-capable zip archive and reads such archives back into
 * memory. Saving goes through shared static state: StartZip opens the output, AddToZip gathers
 * files in savedToZip, and SaveZip builds the archive and commits it. Reading inflates the entries
 * into loadedFromZip, where they stay until UnloadMap or a reset. Two further functions pack a
 * folder on disk and unpack an archive to disk without touching those tables.
 */
#include "worldfiles/archive/CompressLevels.h"

#include "baselib/files/TFiles.h"
#include "baselib/resources/ZipArchive.h"
#include "baselib/resources/ZipWriter.h"
#include "lang/Exception.h"
#include "lang/TextCodec.h"
#include "platform/Log.h"
#include "platform/LogBuffer.h"
#include "platform/app/GC.h"
#include "platform/culture/CultureInfo.h"
#include "platform/culture/ZipStrings.h"
#include "platform/io/FileBytes.h"
#include "worldfiles/files/SafePath.h"
#include "worldfiles/files/Vell3DMapFileUtils.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace worldfiles {

namespace fs = std::filesystem;

// Members are built in the order declared, so a level the writer refuses throws before the output
// file is created.
struct CompressLevels::ArchiveOutput {
    ArchiveOutput(const std::u16string& target, int32_t level, const std::u16string& password)
        : writer(level, password), file(target) {}
    baselib::ZipWriter writer;
    AtomicFile file;
};

// Constant data; nothing reads it.
std::array<uint8_t, 8> CompressLevels::key = { 0x4D, 0x6F, 0x72, 0x76, 0x61, 0x6E, 0x65, 0x33 };
// Set from StartZip until a successful SaveZip; SaveZip takes a null here as a sign that no
// archive is being built.
std::unique_ptr<CompressLevels::ArchiveOutput> CompressLevels::OutputStream;
// Files waiting for SaveZip, under their bare names. StartZip empties the table; SaveZip leaves it
// filled.
FileTable CompressLevels::savedToZip;
// Inflated files of the maps read so far, under their entry names. All maps share this one table.
FileTable CompressLevels::loadedFromZip;

namespace {

// 512 << 20 is 536870912 bytes, the most that the files of one ReadMap call may hold together once
// inflated.
constexpr uint64_t kDefaultMaxArchiveBytes = uint64_t(512) << 20;
std::atomic<uint64_t> s_maxArchiveBytes { kDefaultMaxArchiveBytes };

// These settings stay in force after the call; the earlier culture and code page are not put back.
void UseArchiveCulture()
{
    platform::ZipStrings::CodePage = 0;
    platform::CultureInfo::SetCurrentCulture(platform::CultureInfo::CreateSpecificCulture(u"en-US"));
}

// Both separators count, so "maps\\a/b.txt" gives "b.txt". A name without a separator comes back
// whole, and one that ends in a separator gives an empty text.
std::u16string FilePart(std::u16string_view name)
{
    const size_t at = name.find_last_of(u"/\\");
    return std::u16string(at == std::u16string_view::npos ? name : name.substr(at + 1));
}

void WriteOut(std::u16string_view text)
{
    const std::string line = lang::text::EncodeUtf8(text) + "\n";
    platform::LogBuffer::Flush(); // the log's lines first, in the order they were written
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

std::u16string Widen(const std::string& utf8) { return lang::text::DecodeUtf8Lossy(utf8); }

// The components of an entry name with '\' and '/' both as separators, "." and empty parts
// dropped and ".." resolved; nothing when the name is absolute, carries a drive or UNC
// prefix, holds NUL, or climbs above its folder.
std::optional<std::vector<std::u16string>> SafeEntryParts(std::u16string_view name)
{
    if (name.empty() || name.find(u'\0') != std::u16string_view::npos)
        return std::nullopt;
    if (name.front() == u'/' || name.front() == u'\\')
        return std::nullopt;
    if (name.size() >= 2 && name[1] == u':')
        return std::nullopt;
    // "a/./b/../c.txt" yields "a" and "c.txt": the dot is dropped and ".." takes back "b". For
    // "a/../../c.txt" the second ".." finds no part left to take back, and the name is refused.
    std::vector<std::u16string> parts;
    size_t start = 0;
    // Runs up to and including the name's size, so that a name ending in a separator has its empty
    // last piece handled like any other and dropped.
    while (start <= name.size()) {
        size_t end = name.find_first_of(u"/\\", start);
        if (end == std::u16string_view::npos)
            end = name.size();
        const std::u16string_view part = name.substr(start, end - start);
        if (part == u"..") {
            if (parts.empty())
                return std::nullopt;
            parts.pop_back();
        } else if (!part.empty() && part != u".") {
            if (part.find(u':') != std::u16string_view::npos)
                return std::nullopt; // a drive or stream name inside the path
            parts.emplace_back(part);
        }
        start = end + 1;
    }
    // Names such as "." or "a/.." come down to the folder itself and leave no file name to write
    // to.
    if (parts.empty())
        return std::nullopt;
    return parts;
}

} // namespace

uint64_t CompressLevels::MaxArchiveBytes() { return s_maxArchiveBytes.load(); }
void CompressLevels::SetMaxArchiveBytes(uint64_t bytes) { s_maxArchiveBytes.store(bytes); }

// Takes over the bytes and reports damage through the outcome instead of throwing. Entries read
// before a failure stay in loadedFromZip, so after a failed read the table may hold part of the
// map.
CompressLevels::ReadOutcome CompressLevels::ReadMap(const std::u16string& mapName, std::vector<uint8_t> bytes)
{
    UseArchiveCulture();
    ReadOutcome outcome;
    const auto fail = [&] { platform::Debug::LogError(u"error reading map levelbundle for map=" + mapName); };
    std::unique_ptr<baselib::ZipArchive> archive =
        baselib::ZipArchive::OpenFromMemory(std::move(bytes), u"level archive of " + mapName, baselib::ZipArchive::Errors::Quiet);
    if (!archive) {
        fail();
        outcome.opened = false;
        return outcome;
    }
    // This is the shared password that StartZip also sets, so starting an archive with another
    // password changes what later reads use.
    if (!password.empty())
        archive->SetPassword(password);
    const uint64_t budget = MaxArchiveBytes();
    uint64_t total = 0;
    const auto& entries = archive->Entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        const baselib::ZipArchive::Entry& entry = entries[i];
        if (entry.isFolder)
            continue;
        // The declared size is checked before anything is inflated; the reader holds the
        // entry to it and to its own limit.
        std::optional<std::vector<uint8_t>> data;
        // What is left of the budget shrinks with each entry. With a budget of 100 bytes, a
        // 60-byte entry leaves 40, and a following 50-byte entry is refused. As no entry may pass
        // the limit, the subtraction does not go below zero.
        const uint64_t limit = std::min(budget - total, baselib::ZipArchive::MaxEntrySize());
        if (entry.size > limit)
            outcome.why = u"declares " + Widen(std::to_string(entry.size)) + u" bytes, more than the limit of "
                + Widen(std::to_string(limit)) + u" bytes";
        else if (!(data = archive->Read(entry.index, baselib::ZipArchive::Errors::Quiet)))
            outcome.why = u"does not read (damaged data, a wrong checksum, or an encryption without its password)";
        // Both reasons for failure meet here: the entry was too large, so it was not read at all,
        // or the read returned nothing.
        if (!data) {
            fail();
            outcome.failedEntry = entry.name;
            // Starts at i, so the entry that failed is listed as unread along with the files after
            // it.
            for (size_t j = i; j < entries.size(); ++j)
                if (!entries[j].isFolder)
                    outcome.unread.push_back(entries[j].name);
            return outcome;
        }
        // The size has to be added before the next line moves the data away.
        total += data->size();
        loadedFromZip.Set(entry.name, std::move(*data));
    }
    return outcome;
}

// A missing or unreadable file throws, whereas a damaged archive comes back in the outcome;
// callers have to deal with both.
CompressLevels::ReadOutcome CompressLevels::ReadMap(const std::u16string& mapName, const std::u16string& fileZipPath)
{
    std::error_code ec;
    // With an error code, the test answers false instead of throwing, so a folder or a path that
    // cannot be examined also ends as file not found.
    if (!fs::is_regular_file(baselib::TFiles::ToPath(fileZipPath), ec))
        lang::Throw<lang::FileNotFoundException>(u"Could not find file \"" + fileZipPath + u"\"");
    std::optional<std::vector<uint8_t>> bytes = platform::TryReadFileBytes(fileZipPath);
    if (!bytes)
        lang::Throw<lang::IOException>(u"Could not read the file \"" + fileZipPath + u"\"");
    platform::Debug::Log(u"ReadMap at path=" + fileZipPath + u" stream length=" + Widen(std::to_string(bytes->size())));
    return ReadMap(mapName, std::move(*bytes));
}

CompressLevels::ReadOutcome CompressLevels::ReadMap(const std::u16string& mapName, std::istream& stream) { return ReadMap(mapName, ReadFully(stream)); }

std::vector<uint8_t> CompressLevels::ReadFully(std::istream& input)
{
    std::vector<uint8_t> bytes;
    char block[16384];
    while (input) {
        input.read(block, sizeof block);
        // The last block is usually short, and read then marks the stream as failed although bytes
        // arrived. Of 20000 bytes, the first pass brings 16384 and the second 3616; the loop ends
        // after those are stored.
        const std::streamsize n = input.gcount();
        if (n <= 0)
            break;
        bytes.insert(bytes.end(), block, block + n);
    }
    return bytes;
}

// Drops the map's files by building each name from map name, suffix and ".txt". Entries under
// names outside that pattern stay loaded.
void CompressLevels::UnloadMap(const std::u16string& mapName)
{
    for (std::u16string_view suffix : Vell3DMapFileUtils::PerMapSuffixes)
        loadedFromZip.Unload(mapName + std::u16string(suffix) + u".txt");
    // One collection after the loop covers all the files dropped by it.
    platform::GC::Collect();
}

// Begins a new archive. If another one was still being built, its output is destroyed without
// being committed and its gathered files are dropped.
void CompressLevels::StartZip(const std::u16string& fullPath_, const std::u16string& password_, int32_t level)
{
    UseArchiveCulture();
    // The writer checks the level and the output file is made beside the target before any
    // state changes, so a failed start leaves the flag and the old archive as they were.
    auto output = std::make_unique<ArchiveOutput>(fullPath_, level, password_);
    SAVEMAPTOZIPHACK = true;
    // Files have to be added after this call; whatever AddToZip stored earlier is lost here.
    savedToZip.Clear();
    fullPath = fullPath_;
    password = password_;
    CompressionLevel = level;
    OutputStream = std::move(output);
}

// Holds the bytes in memory until SaveZip and writes nothing to disk. The folder part is cut off,
// so "a/x.txt" and "b/x.txt" come under the same name, "x.txt".
void CompressLevels::AddToZip(const std::u16string& filename, std::vector<uint8_t> bytes)
{
    savedToZip.Set(FilePart(filename), std::move(bytes));
}

void CompressLevels::SaveZip()
{
    if (!OutputStream)
        lang::Throw<lang::InvalidOperationException>(u"No level archive is being built (StartZip was not called)");
    // Taken once, so that the entries of an archive carry the same time.
    const std::time_t now = std::time(nullptr);
    // A fresh writer each time, so a failed save can be tried again with the same entries.
    baselib::ZipWriter writer(CompressionLevel, password);
    // An entry of the table may have no bytes; such entries are left out of the archive.
    for (const FileTable::Entry& entry : savedToZip.Entries())
        if (entry.bytes)
            writer.Add(entry.name, *entry.bytes, now);
    // The archive is complete in memory before the file is touched. If building or committing it
    // throws, the output and the flag stay set and the call can be repeated.
    const std::vector<uint8_t> archive = writer.Finish();
    OutputStream->file.Commit(archive);
    OutputStream.reset();
    platform::Debug::Log(u"Files =" + fullPath + u"  compressed");
    SAVEMAPTOZIPHACK = false;
}

// Packs the regular files directly inside a folder, without going into subfolders. Every exception
// is caught and printed to standard output, so the caller gets no sign of failure from the call
// itself.
void CompressLevels::compressDirectory(const std::u16string& DirectoryPath, const std::u16string& OutputFilePath,
                                       const std::u16string& password_, int32_t level)
{
    try {
        baselib::ZipWriter writer(level, password_);
        const std::time_t now = std::time(nullptr);
        std::error_code ec;
        for (fs::directory_iterator it(baselib::TFiles::ToPath(DirectoryPath), ec), end; !ec && it != end; it.increment(ec)) {
            // Kept apart from ec, so that a file whose kind cannot be read is skipped without
            // ending the walk over the folder.
            std::error_code kindError;
            if (!it->is_regular_file(kindError))
                continue;
            std::ifstream in(it->path(), std::ios::binary);
            if (!in)
                lang::Throw<lang::IOException>(u"Could not open " + baselib::TFiles::FromPath(it->path()));
            std::vector<uint8_t> bytes;
            char block[4096];
            // The second condition keeps the short last block: 5000 bytes come as 4096 and then
            // 904, and the next read brings 0 and ends the loop. The test of bad() after it
            // separates a read error from the normal end of file.
            while (in.read(block, sizeof block) || in.gcount() > 0)
                bytes.insert(bytes.end(), block, block + in.gcount());
            if (in.bad())
                lang::Throw<lang::IOException>(u"Could not read " + baselib::TFiles::FromPath(it->path()));
            writer.Add(baselib::TFiles::FromPath(it->path().filename()), bytes, now);
        }
        // Checked after the loop because a failure to open the folder and a failure while stepping
        // through it both end the loop with ec set.
        if (ec)
            lang::Throw<lang::DirectoryNotFoundException>(u"Could not find a part of the path \"" + DirectoryPath + u"\"");
        // Reached when every file has been read, so a failure above leaves an existing output file
        // as it was.
        WriteFileAtomically(OutputFilePath, writer.Finish());
        WriteOut(u"Files successfully compressed");
    } catch (...) {
        WriteOut(u"Exception during processing " + lang::CurrentExceptionObject()->ToString());
    }
}

// Unpacks the archive below a folder. Entries with an unusable path are skipped with a warning,
// but one that cannot be read or written throws, and the files extracted before it remain on disk.
void CompressLevels::ExtractZipContent(const std::u16string& FileZipPath, const std::u16string& password_, const std::u16string& OutputFolder)
{
    std::unique_ptr<baselib::ZipArchive> archive = baselib::ZipArchive::Open(FileZipPath, baselib::ZipArchive::Errors::Quiet);
    if (!archive)
        lang::Throw<lang::IOException>(u"Could not open the archive \"" + FileZipPath + u"\"");
    if (!password_.empty())
        archive->SetPassword(password_);
    const fs::path root = baselib::TFiles::ToPath(OutputFolder);
    for (const baselib::ZipArchive::Entry& entry : archive->Entries()) {
        if (entry.isFolder)
            continue;
        const std::optional<std::vector<std::u16string>> parts = SafeEntryParts(entry.name);
        if (!parts) {
            platform::Debug::LogWarning(u"Skipped the archive entry \"" + entry.name + u"\" of " + FileZipPath + u": it leads out of " + OutputFolder);
            continue;
        }
        // No part of the way may be a link, so nothing is written through one.
        fs::path target = root;
        bool throughLink = false;
        // Tests each step below the output folder: for "a/b.txt" first "a", then "a/b.txt". A part
        // that does not exist yet is no link and passes.
        for (const std::u16string& part : *parts) {
            target /= baselib::TFiles::ToPath(part);
            std::error_code ec;
            if (fs::is_symlink(fs::symlink_status(target, ec)))
                throughLink = true;
        }
        if (throughLink) {
            platform::Debug::LogWarning(u"Skipped the archive entry \"" + entry.name + u"\" of " + FileZipPath + u": its way passes a link");
            continue;
        }
        // Done after the path checks, so a skipped entry is not inflated at all.
        std::optional<std::vector<uint8_t>> bytes = archive->Read(entry.index, baselib::ZipArchive::Errors::Quiet);
        if (!bytes)
            lang::Throw<lang::IOException>(u"Could not read the archive entry \"" + entry.name + u"\" of " + FileZipPath
                                           + u" (damaged, too large, or a wrong password)");
        std::error_code ec;
        // A folder that already exists is not an error here, so several files can share one.
        if (target.has_parent_path())
            fs::create_directories(target.parent_path(), ec);
        if (ec)
            lang::Throw<lang::IOException>(u"Could not create the folder of " + baselib::TFiles::FromPath(target) + u": " + Widen(ec.message()));
        WriteFileAtomically(baselib::TFiles::FromPath(target), *bytes);
    }
}

// Drops an archive that is being built without committing it, empties both tables and restores the
// default size limit. The culture set by UseArchiveCulture stays.
void CompressLevels::ResetForTests()
{
    SAVEMAPTOZIPHACK = false;
    fullPath.clear();
    password.clear();
    CompressionLevel = 0;
    OutputStream.reset();
    savedToZip.Clear();
    loadedFromZip.Clear();
    LOADMAPTOZIPHACKFORALLMAPFILES = false;
    s_maxArchiveBytes.store(kDefaultMaxArchiveBytes);
}

} // namespace worldfiles
