/*
 * Writes and reads the binary form of a bundle. Encode lays the entries out one after another in a
 * body, then puts the magic, the entry count and the body's checksum in front. Decode goes the
 * other way and checks as it goes: magic, checksum, count, then each entry through a Reader that
 * refuses to pass the end. The field order in the two functions must stay the same.
 */
#include "platform/bundles/BundleFormat.h"

#include <zlib.h>

#include <cstring>

namespace platform {

namespace {

// Low byte first, as Reader::U16 expects: 300 is written as the bytes 44, 1.
void PutU16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void PutU32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

uint32_t Crc32(std::span<const uint8_t> bytes)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    size_t done = 0;
    while (done < bytes.size()) {
        // zlib takes the length as a uInt, which can be narrower than size_t, so a large body is
        // summed in pieces of at most 1 GiB, each continuing from the previous crc.
        const uInt chunk = static_cast<uInt>(std::min<size_t>(bytes.size() - done, 1U << 30));
        crc = crc32(crc, bytes.data() + done, chunk);
        done += chunk;
    }
    return static_cast<uint32_t>(crc);
}

// A cursor over borrowed bytes. m_at never exceeds the size, so the subtraction in the length
// checks cannot wrap, and a read that fails leaves the position where it was.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : m_bytes(bytes) {}
    bool U16(uint32_t& v)
    {
        if (m_bytes.size() - m_at < 2)
            return false;
        v = uint32_t(m_bytes[m_at]) | uint32_t(m_bytes[m_at + 1]) << 8;
        m_at += 2;
        return true;
    }
    bool U32(uint32_t& v)
    {
        if (m_bytes.size() - m_at < 4)
            return false;
        v = 0;
        for (int i = 0; i < 4; ++i)
            v |= uint32_t(m_bytes[m_at + i]) << (8 * i);
        m_at += 4;
        return true;
    }
    bool Take(size_t n, std::span<const uint8_t>& out)
    {
        if (m_bytes.size() - m_at < n)
            return false;
        // The part is a view into the input, not a copy, so Decode copies it into the entry.
        out = m_bytes.subspan(m_at, n);
        m_at += n;
        return true;
    }
    bool AtEnd() const { return m_at == m_bytes.size(); }

private:
    std::span<const uint8_t> m_bytes;
    size_t m_at = 0;
};

} // namespace

std::vector<uint8_t> BundleFormat::Encode(const std::vector<BundleEntry>& entries)
{
    std::vector<uint8_t> body;
    for (const BundleEntry& e : entries) {
        PutU16(body, static_cast<uint32_t>(e.name.size()));
        body.insert(body.end(), e.name.begin(), e.name.end());
        PutU16(body, static_cast<uint32_t>(e.kind.size()));
        body.insert(body.end(), e.kind.begin(), e.kind.end());
        PutU32(body, static_cast<uint32_t>(e.parent));
        PutU32(body, static_cast<uint32_t>(e.data.size()));
        body.insert(body.end(), e.data.begin(), e.data.end());
    }
    std::vector<uint8_t> out(kMagic, kMagic + 8);
    PutU32(out, static_cast<uint32_t>(entries.size()));
    PutU32(out, Crc32(body));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

std::optional<std::vector<BundleEntry>> BundleFormat::Decode(std::span<const uint8_t> bytes, std::string* error)
{
    auto fail = [&](const char* why) -> std::optional<std::vector<BundleEntry>> {
        if (error != nullptr)
            *error = why;
        return std::nullopt;
    };
    if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic, 8) != 0)
        return fail("not an asset bundle");
    // The size check above guarantees these 8 bytes, so the results of the two reads need no test.
    Reader header(bytes.subspan(8, 8));
    uint32_t count = 0;
    uint32_t crc = 0;
    header.U32(count);
    header.U32(crc);
    const std::span<const uint8_t> body = bytes.subspan(kHeaderSize);
    if (Crc32(body) != crc)
        return fail("the bundle is damaged (checksum mismatch)");
    // Every entry takes at least 12 bytes, which bounds the count before anything is reserved.
    if (count > body.size() / 12)
        return fail("the bundle's entry count is out of range");
    // By that bound, a body of 30 bytes can announce at most 2 entries.
    std::vector<BundleEntry> entries;
    entries.reserve(count);
    Reader r(body);
    for (uint32_t i = 0; i < count; ++i) {
        BundleEntry e;
        uint32_t len = 0;
        std::span<const uint8_t> part;
        if (!r.U16(len) || len > kMaxTextSize || !r.Take(len, part))
            return fail("a bundle entry name is cut");
        e.name.assign(part.begin(), part.end());
        if (!r.U16(len) || len > kMaxTextSize || !r.Take(len, part))
            return fail("a bundle entry kind is cut");
        e.kind.assign(part.begin(), part.end());
        uint32_t parent = 0;
        if (!r.U32(parent))
            return fail("a bundle entry is cut");
        e.parent = static_cast<int32_t>(parent);
        // A parent must be an earlier main asset, so sub-assets go one level deep. With entry 0
        // main and entry 1 having parent 0, an entry 2 may name 0 or -1; naming 1 fails because
        // entry 1 has a parent itself. The order of the tests keeps the index into entries valid.
        if (e.parent < -1 || e.parent >= static_cast<int32_t>(i) || (e.parent >= 0 && entries[static_cast<size_t>(e.parent)].parent != -1))
            return fail("a sub-asset names no main asset before it");
        if (!r.U32(len) || !r.Take(len, part))
            return fail("a bundle entry's data is cut");
        e.data.assign(part.begin(), part.end());
        entries.push_back(std::move(e));
    }
    if (!r.AtEnd())
        return fail("bytes follow the last bundle entry");
    return entries;
}

} // namespace platform
