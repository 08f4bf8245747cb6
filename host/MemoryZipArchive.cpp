#include "host/MemoryZipArchive.h"

#include "lang/Exception.h"
#include "lang/TextCodec.h"

#include <zip.h>

#include <ctime>

namespace host {

namespace {

// libzip turns the DOS fields into a local time; turn them back and read them as UTC.
uint32_t DosFieldsAsUtc(time_t local)
{
    struct tm fields {};
    if (localtime_r(&local, &fields) == nullptr)
        return 0;
    return static_cast<uint32_t>(timegm(&fields));
}

} // namespace

MemoryZipArchive::MemoryZipArchive(std::span<const uint8_t> bytes) : m_bytes(bytes.begin(), bytes.end())
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(m_bytes.empty() ? nullptr : m_bytes.data(), m_bytes.size(), 0, &error);
    if (source != nullptr) {
        m_zip = zip_open_from_source(source, ZIP_RDONLY, &error);
        if (m_zip == nullptr)
            zip_source_free(source);
    }
    if (m_zip == nullptr) {
        std::u16string why = lang::text::DecodeUtf8Lossy(zip_error_strerror(&error));
        zip_error_fini(&error);
        lang::Throw<lang::IOException>(u"The archive is not a readable ZIP archive: " + why);
    }
    zip_error_fini(&error);
    const zip_int64_t count = zip_get_num_entries(m_zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(m_zip, static_cast<zip_uint64_t>(i), 0, &st) != 0 || (st.valid & ZIP_STAT_NAME) == 0)
            continue;
        Entry e;
        e.name = lang::text::DecodeUtf8Lossy(st.name);
        e.index = i;
        e.isFolder = !e.name.empty() && e.name.back() == u'/';
        e.modtime = (st.valid & ZIP_STAT_MTIME) ? DosFieldsAsUtc(st.mtime) : 0;
        m_entries.push_back(std::move(e));
    }
}

MemoryZipArchive::~MemoryZipArchive()
{
    if (m_zip != nullptr)
        zip_discard(m_zip);
}

std::vector<uint8_t> MemoryZipArchive::ReadEntry(const Entry& entry, size_t chunk)
{
    zip_file_t* file = zip_fopen_index(m_zip, static_cast<zip_uint64_t>(entry.index), 0);
    if (file == nullptr)
        lang::Throw<lang::IOException>(u"Could not open the archive entry " + entry.name);
    std::vector<uint8_t> data;
    std::vector<uint8_t> buffer(chunk > 0 ? chunk : 4096);
    zip_int64_t n;
    while ((n = zip_fread(file, buffer.data(), buffer.size())) > 0)
        data.insert(data.end(), buffer.begin(), buffer.begin() + n);
    const bool damaged = n < 0;
    zip_fclose(file);
    if (damaged)
        lang::Throw<lang::IOException>(u"Could not read the archive entry " + entry.name);
    return data;
}

} // namespace host
