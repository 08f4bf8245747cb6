/*
 * Compresses entries one at a time and later has libzip assemble them into an archive held in
 * memory. Add deflates the bytes and records their size and CRC; nothing reaches libzip before
 * Finish, which registers one EntrySource callback per entry. zip_close then pulls the compressed
 * bytes through these callbacks into a memory buffer, and Finish copies that buffer out. Failures
 * are thrown, so each path first releases the zlib or libzip objects it holds.
 */
#include "baselib/resources/ZipWriter.h"

#include "lang/Exception.h"
#include "lang/TextCodec.h"

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace baselib {

// One entry, already deflated: libzip writes these bytes as they are (no second compression)
// and puts the encryption, when asked, over them.
struct ZipWriter::Entry {
    std::string name;
    std::vector<uint8_t> compressed;
    // Size and CRC describe the uncompressed bytes, although only the compressed ones are kept.
    uint64_t size = 0;
    uint32_t crc = 0;
    std::time_t modified = 0;
    // Read cursor into compressed, moved by EntrySource alone.
    size_t position = 0;
};

namespace {

std::u16string Text(const char* s) { return lang::text::DecodeUtf8Lossy(s != nullptr ? s : ""); }

[[noreturn]] void Fail(const std::u16string& message) { lang::Throw<lang::IOException>(message); }

std::vector<uint8_t> Deflate(std::span<const uint8_t> bytes, int32_t level)
{
    // avail_in is a 32-bit count, so a longer input would be cut silently by the cast below.
    if (bytes.size() > 0xFFFFFFFFu)
        Fail(u"An archive entry of 4 GiB or more cannot be written");
    z_stream zs {};
    // Raw deflate (no zlib header), as ZIP entries hold it.
    if (deflateInit2(&zs, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        Fail(u"Could not start compressing an archive entry");
    std::vector<uint8_t> out(deflateBound(&zs, static_cast<uLong>(bytes.size())));
    zs.next_in = const_cast<Bytef*>(bytes.data());
    zs.avail_in = static_cast<uInt>(bytes.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    // There is one call and no loop, so deflate must take all the input and finish within the
    // output buffer; any result but Z_STREAM_END is a failure.
    const int rc = deflate(&zs, Z_FINISH);
    const size_t produced = zs.total_out;
    // Comes before the check, since Fail throws and the zlib state would leak.
    deflateEnd(&zs);
    if (rc != Z_STREAM_END)
        Fail(u"Could not compress an archive entry");
    out.resize(produced);
    return out;
}

// The callback through which libzip reads one entry; userdata is the Entry, which stays owned by
// the writer, so ZIP_SOURCE_FREE has nothing to release.
zip_int64_t EntrySource(void* userdata, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto& entry = *static_cast<ZipWriter::Entry*>(userdata);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        entry.position = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        // Hands out what is left, at most length bytes. With 20000 compressed bytes and reads of
        // 8192, the results are 8192, 8192, 3616 and then 0, which libzip takes as the end.
        const size_t n = static_cast<size_t>(std::min<zip_uint64_t>(length, entry.compressed.size() - entry.position));
        if (n > 0)
            std::memcpy(data, entry.compressed.data() + entry.position, n);
        entry.position += n;
        return static_cast<zip_int64_t>(n);
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* st = static_cast<zip_stat_t*>(data);
        zip_stat_init(st);
        st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC | ZIP_STAT_MTIME | ZIP_STAT_ENCRYPTION_METHOD;
        st->size = entry.size;
        st->comp_size = entry.compressed.size();
        st->comp_method = ZIP_CM_DEFLATE;
        st->crc = entry.crc;
        st->mtime = entry.modified;
        // Describes the bytes as supplied here; a password is applied later by libzip, from the
        // setting made in Finish.
        st->encryption_method = ZIP_EM_NONE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return static_cast<zip_int64_t>(2 * sizeof(int));
    case ZIP_SOURCE_FREE:
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        // Seeking is not offered, so libzip must read each entry from front to back.
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        return -1;
    }
}

// The end record of an archive without entries (libzip writes nothing at all for one).
std::vector<uint8_t> EmptyArchive()
{
    std::vector<uint8_t> bytes(22, 0);
    bytes[0] = 'P';
    bytes[1] = 'K';
    bytes[2] = 5;
    bytes[3] = 6;
    return bytes;
}

} // namespace

ZipWriter::ZipWriter(int32_t level, const std::u16string& password) : m_level(level), m_password(lang::text::EncodeUtf8(password))
{
    // This also refuses -1, zlib's own code for its default level.
    if (level < 0 || level > 9)
        lang::Throw<lang::ArgumentOutOfRangeException>(u"The compression level must lie between 0 and 9, not " + lang::text::WidenAscii(std::to_string(level)));
}

ZipWriter::~ZipWriter() = default;

void ZipWriter::Add(const std::u16string& name, std::span<const uint8_t> bytes, std::time_t modified)
{
    if (m_finished)
        lang::Throw<lang::InvalidOperationException>(u"The archive is already finished");
    auto entry = std::make_unique<Entry>();
    entry->name = lang::text::EncodeUtf8(name);
    // Names are compared as exact UTF-8 bytes, so names differing only in case are both accepted.
    // A throw here or in Deflate leaves the writer unchanged.
    if (m_names.count(entry->name) != 0)
        Fail(u"The archive already holds an entry named " + name);
    entry->compressed = Deflate(bytes, m_level);
    entry->size = bytes.size();
    entry->crc = static_cast<uint32_t>(crc32(0, bytes.data(), static_cast<uInt>(bytes.size())));
    entry->modified = modified;
    m_names.insert(entry->name);
    m_entries.push_back(std::move(entry));
}

std::vector<uint8_t> ZipWriter::Finish()
{
    if (m_finished)
        lang::Throw<lang::InvalidOperationException>(u"The archive is already finished");
    // Set before any work, so a Finish that throws also spends the writer.
    m_finished = true;
    if (m_entries.empty())
        return EmptyArchive();

    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (buffer == nullptr) {
        zip_error_fini(&error);
        Fail(u"Could not create an archive in memory");
    }
    // The archive takes over one reference and drops it when closed or discarded. This second one
    // keeps the buffer alive for reading back after zip_close.
    zip_source_keep(buffer);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (archive == nullptr) {
        const std::u16string why = Text(zip_error_strerror(&error));
        zip_error_fini(&error);
        zip_source_free(buffer);
        Fail(u"Could not create an archive in memory: " + why);
    }
    zip_error_fini(&error);

    auto abandon = [&](const std::u16string& message) {
        // The error text belongs to the archive, so it is copied before the discard. Fail throws,
        // so control never returns to the caller of this lambda.
        const std::u16string why = Text(zip_strerror(archive));
        zip_discard(archive);
        zip_source_free(buffer);
        Fail(message + u": " + why);
    };
    for (const auto& entry : m_entries) {
        // libzip keeps the raw pointer until zip_close, so m_entries must not change before then.
        zip_source_t* source = zip_source_function(archive, &EntrySource, entry.get());
        if (source == nullptr)
            abandon(u"Could not add an archive entry");
        const zip_int64_t index = zip_file_add(archive, entry->name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // The archive owns the source only once zip_file_add succeeds.
            zip_source_free(source);
            abandon(u"Could not add the archive entry " + lang::text::DecodeUtf8Lossy(entry->name));
        }
        const auto i = static_cast<zip_uint64_t>(index);
        // The method must match the one EntrySource reports, or libzip would recompress the data.
        if (zip_set_file_compression(archive, i, ZIP_CM_DEFLATE, static_cast<zip_uint32_t>(m_level)) != 0
            || (!m_password.empty() && zip_file_set_encryption(archive, i, ZIP_EM_TRAD_PKWARE, m_password.c_str()) != 0))
            abandon(u"Could not set up the archive entry " + lang::text::DecodeUtf8Lossy(entry->name));
    }
    // The callbacks are read and the archive is written here. On failure the archive stays open,
    // so abandon can still discard it; on success the handle is gone.
    if (zip_close(archive) != 0)
        abandon(u"Could not write the archive");

    std::vector<uint8_t> bytes;
    zip_stat_t st;
    zip_stat_init(&st);
    // Kept apart from ok, so that a failed read still closes the buffer while a failed open does
    // not.
    const bool opened = zip_source_open(buffer) == 0;
    bool ok = opened;
    // The size only saves reallocations; without it the loop still collects everything.
    if (ok && zip_source_stat(buffer, &st) == 0 && (st.valid & ZIP_STAT_SIZE) != 0)
        bytes.reserve(static_cast<size_t>(st.size));
    uint8_t block[16384];
    while (ok) {
        const zip_int64_t n = zip_source_read(buffer, block, sizeof block);
        if (n < 0)
            ok = false;
        else if (n == 0)
            break;
        else
            bytes.insert(bytes.end(), block, block + n);
    }
    if (opened)
        zip_source_close(buffer);
    zip_source_free(buffer);
    m_entries.clear();
    m_names.clear();
    // Checked last, when the buffer is already released.
    if (!ok)
        Fail(u"Could not read back the archive written in memory");
    return bytes;
}

} // namespace baselib
