#include "baselib/resources/ZipArchive.h"

#include "lang/TextCodec.h"
#include "platform/Log.h"

#include <libdeflate.h>
#include <zip.h>

#include <algorithm>
#include <atomic>
#include <ctime>

namespace baselib {

namespace {

std::atomic<uint64_t> s_maxEntrySize { uint64_t(256) << 20 };

// libzip turns the DOS fields into a time with the local zone; turn them back and read them
// as UTC.
uint32_t DosFieldsAsUtc(time_t local)
{
    struct tm fields {};
    if (localtime_r(&local, &fields) == nullptr)
        return 0;
    return static_cast<uint32_t>(timegm(&fields));
}

std::u16string Text(const char* s) { return lang::text::DecodeUtf8Lossy(s != nullptr ? s : ""); }

// libzip's own error text for a code.
std::u16string ErrorText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::u16string text = Text(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

// Whether libzip can read the entry's encryption method (none included). Opening an entry
// under one it cannot read fails and, with a password set, leaks inside libzip. An entry
// without a stat is left to the open, which reports what the stat could not.
bool EncryptionReadable(const zip_stat_t* st)
{
    return st == nullptr || (st->valid & ZIP_STAT_ENCRYPTION_METHOD) == 0 || zip_encryption_method_supported(st->encryption_method, 0) != 0;
}

// Stored entries from this size on are read without libzip's CRC check and checked here with
// libdeflate's CRC-32, about three times as fast as zlib's, which libzip uses; the check is
// most of the cost of reading a stored entry.
constexpr uint64_t kOwnCheckFrom = 64 * 1024;

bool StoredPlain(const zip_stat_t& st, uint64_t size)
{
    constexpr zip_uint64_t kNeeded = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC | ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD;
    return (st.valid & kNeeded) == kNeeded && st.comp_method == ZIP_CM_STORE && st.encryption_method == ZIP_EM_NONE && st.size == size
        && st.comp_size == size && size >= kOwnCheckFrom;
}

// len bytes of a stored entry from start, through libzip's own reading of the entry's place
// (local header included). libzip checks a read of the whole entry only, so none of these is
// checked. True when all len bytes came.
bool ReadPart(zip* archive, int64_t index, uint64_t start, uint64_t len, uint8_t* out)
{
    zip_source_t* source = zip_source_zip(archive, archive, static_cast<zip_uint64_t>(index), 0, start, static_cast<zip_int64_t>(len));
    if (source == nullptr)
        return false;
    uint64_t total = 0;
    if (zip_source_open(source) == 0) {
        while (total < len) {
            const zip_int64_t n = zip_source_read(source, out + total, len - total);
            if (n <= 0)
                break;
            total += static_cast<uint64_t>(n);
        }
        zip_source_close(source);
    }
    zip_source_free(source);
    return total == len;
}

// The bytes of a stored, unencrypted entry of at least kOwnCheckFrom bytes, read in two parts
// (neither the whole entry) and checked against the directory's CRC. False for any fault,
// which the checked read then meets and reports as before.
bool ReadStoredAndCheck(zip* archive, int64_t index, const zip_stat_t& st, std::vector<uint8_t>& bytes)
{
    const uint64_t last = bytes.size() - 1;
    return ReadPart(archive, index, 0, last, bytes.data()) && ReadPart(archive, index, last, 1, bytes.data() + last)
        && libdeflate_crc32(0, bytes.data(), bytes.size()) == st.crc;
}

} // namespace

uint64_t ZipArchive::MaxEntrySize() { return s_maxEntrySize.load(); }
void ZipArchive::SetMaxEntrySize(uint64_t bytes) { s_maxEntrySize.store(bytes); }

std::unique_ptr<ZipArchive> ZipArchive::Open(const std::u16string& path, Errors errors)
{
    int error = 0;
    zip* archive = zip_open(lang::text::EncodeUtf8(path).c_str(), ZIP_RDONLY, &error);
    if (archive == nullptr && errors == Errors::Quiet)
        return nullptr;
    if (archive == nullptr) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, error);
        platform::Debug::LogError(u"Could not open the archive " + path + u": " + Text(zip_error_strerror(&ze)));
        zip_error_fini(&ze);
        return nullptr;
    }
    return std::unique_ptr<ZipArchive>(new ZipArchive(archive, path, errors));
}

std::unique_ptr<ZipArchive> ZipArchive::OpenFromMemory(std::vector<uint8_t> bytes, const std::u16string& name, Errors errors)
{
    zip_error_t error;
    zip_error_init(&error);
    zip* archive = nullptr;
    zip_source_t* source = zip_source_buffer_create(bytes.empty() ? nullptr : bytes.data(), bytes.size(), 0, &error);
    if (source != nullptr) {
        archive = zip_open_from_source(source, ZIP_RDONLY, &error);
        if (archive == nullptr)
            zip_source_free(source);
    }
    if (archive == nullptr) {
        if (errors == Errors::Log)
            platform::Debug::LogError(u"Could not open the archive " + name + u": " + Text(zip_error_strerror(&error)));
        zip_error_fini(&error);
        return nullptr;
    }
    zip_error_fini(&error);
    // The source points into the vector's buffer, which a move keeps in place.
    std::unique_ptr<ZipArchive> result(new ZipArchive(archive, name, errors));
    result->m_bytes = std::move(bytes);
    return result;
}

ZipArchive::ZipArchive(zip* archive, std::u16string path, Errors errors) : m_zip(archive), m_path(std::move(path))
{
    const zip_int64_t count = zip_get_num_entries(m_zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        // The stored bytes of the name, read as UTF-8 whatever the format's flag says.
        if (zip_stat_index(m_zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW, &st) != 0 || (st.valid & ZIP_STAT_NAME) == 0) {
            if (errors == Errors::Log)
                platform::Debug::LogError(u"Could not read the directory record of entry " + lang::text::WidenAscii(std::to_string(i)) + u" of the archive "
                                          + m_path + u": " + Text(zip_strerror(m_zip)));
            continue;
        }
        Entry e;
        e.name = Text(st.name);
        e.index = i;
        e.size = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
        e.modtime = (st.valid & ZIP_STAT_MTIME) ? DosFieldsAsUtc(st.mtime) : 0;
        e.isFolder = !e.name.empty() && e.name.back() == u'/';
        m_entries.push_back(std::move(e));
    }
}

ZipArchive::~ZipArchive()
{
    if (m_zip != nullptr)
        zip_discard(m_zip);
}

int64_t ZipArchive::IndexOf(const std::u16string& name) const
{
    for (const Entry& e : m_entries)
        if (e.name == name)
            return e.index;
    return -1;
}

void ZipArchive::SetPassword(const std::u16string& password)
{
    const std::string bytes = lang::text::EncodeUtf8(password);
    zip_set_default_password(m_zip, bytes.empty() ? nullptr : bytes.c_str());
}

std::optional<std::vector<uint8_t>> ZipArchive::Read(int64_t index, Errors errors)
{
    const bool log = errors == Errors::Log;
    // Entries are kept in index order, most often one per index.
    const Entry* entry = nullptr;
    if (index >= 0 && static_cast<uint64_t>(index) < m_entries.size() && m_entries[static_cast<size_t>(index)].index == index) {
        entry = &m_entries[static_cast<size_t>(index)];
    } else {
        const auto it = std::lower_bound(m_entries.begin(), m_entries.end(), index, [](const Entry& e, int64_t i) { return e.index < i; });
        if (it != m_entries.end() && it->index == index)
            entry = &*it;
    }
    if (entry == nullptr)
        return std::nullopt;
    if (entry->size > MaxEntrySize()) {
        if (log)
            platform::Debug::LogError(u"The archive entry " + entry->name + u" of " + m_path + u" is larger than the read limit");
        return std::nullopt;
    }
    zip_stat_t st;
    zip_stat_init(&st);
    const bool stated = zip_stat_index(m_zip, static_cast<zip_uint64_t>(index), 0, &st) == 0;
    if (!EncryptionReadable(stated ? &st : nullptr)) {
        if (log)
            platform::Debug::LogError(u"Could not open the archive entry " + entry->name + u" of " + m_path + u": " + ErrorText(ZIP_ER_ENCRNOTSUPP));
        return std::nullopt;
    }
    // Straight into the result, in as few reads as libzip needs (it reads on until the size
    // asked for or the end), never past the declared size; one more byte then tells an entry
    // that holds more than it declares. The result is made before libzip's own buffers, which
    // keeps it apart from them in the heap (it reads measurably faster so).
    std::vector<uint8_t> bytes(static_cast<size_t>(entry->size));
    if (stated && StoredPlain(st, entry->size)) {
        if (ReadStoredAndCheck(m_zip, index, st, bytes))
            return bytes;
        zip_error_clear(m_zip); // the checked read below says what is wrong
    }
    zip_file_t* file = zip_fopen_index(m_zip, static_cast<zip_uint64_t>(index), 0);
    if (file == nullptr) {
        if (log)
            platform::Debug::LogError(u"Could not open the archive entry " + entry->name + u" of " + m_path + u": " + Text(zip_strerror(m_zip)));
        return std::nullopt;
    }
    size_t total = 0;
    bool failed = false;
    while (total < bytes.size()) {
        const zip_int64_t n = zip_fread(file, bytes.data() + total, bytes.size() - total);
        if (n < 0) {
            failed = true;
            break;
        }
        if (n == 0)
            break;
        total += static_cast<size_t>(n);
    }
    uint8_t extra = 0;
    if (!failed && (total != bytes.size() || zip_fread(file, &extra, 1) != 0))
        failed = true;
    if (failed && log)
        platform::Debug::LogError(u"The archive entry " + entry->name + u" of " + m_path + u" is damaged: " + Text(zip_file_strerror(file)));
    zip_fclose(file);
    if (failed)
        return std::nullopt;
    return bytes;
}

} // namespace baselib
