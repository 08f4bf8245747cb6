/*
 * Keeps bytes, a position and a disposed flag, and moves numbers, text and files through them.
 * Bytes() guards access by raising on a disposed stream, while Clear and LoadFromFile put such a
 * stream back into use. Readers check Available() before they index the buffer; writers get their
 * room from WriteSpan(), which grows the buffer and advances the position. Signed 32-bit values
 * are big-endian, but the uint32_t, uint16_t and float readers are little-endian, so the overload
 * chosen decides the byte order. Saving goes through ReplaceFileAtomically unless it appends to an
 * existing file.
 */
#include "baselib/TStream.h"

#include "lang/Exception.h"
#include "lang/TextCodec.h"
#include "platform/Log.h"
#include "platform/io/FileBytes.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace baselib {

const lang::TypeInfo& TStream::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "", .name = "TStream",
                                                           .baseType = &lang::Object::StaticType() });
    return type;
}

namespace {

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::u16string& path)
{
    return platform::TryReadFileBytes(path);
}

// One reader shared by all streams. Being a function-local static, it is built on first use and so
// is ready even for a call made during static initialisation.
TStream::FileReader& Reader()
{
    static TStream::FileReader reader = &ReadWholeFile;
    return reader;
}

// Widens each byte to the UTF-16 unit of the same value, which is exactly Latin-1 decoding: byte
// 0xE9 becomes U+00E9.
std::u16string Latin1(std::span<const uint8_t> bytes)
{
    return std::u16string(bytes.begin(), bytes.end());
}

// write() may take only part of the data, so the loop resumes at the first unwritten byte, and a
// call interrupted by a signal is repeated. On false, errno still holds the cause for the caller.
bool WriteAll(int fd, std::span<const uint8_t> bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

bool ReplaceFileAtomically(const std::u16string& path, std::span<const uint8_t> bytes, std::string& error)
{
    const std::string target = lang::text::EncodeUtf8(path);
    // The temporary file sits in the target's own directory because rename() cannot cross file
    // systems. mkstemp overwrites the six X characters in this string, which then names the file
    // for the rename or unlink below.
    std::string temp = target + ".tmp-XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    // The data is flushed to disk before the rename; otherwise a crash could leave the new name
    // pointing at incomplete contents.
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Kept at once, since the later close and unlink calls may change errno.
    int savedErrno = ok ? 0 : errno;
    // New files get the usual permissions, not mkstemp's private ones.
    if (ok) {
        // The mask can be read only by setting it, so it is set to 0 and put straight back. A mask
        // of 022 gives 0666 & ~022 = 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    // close() can report a delayed write error, so it counts as a failure too, but it never
    // replaces an earlier error.
    if (::close(fd) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        error = std::strerror(savedErrno);
    }
    return ok;
}

// A negative length counts as 0.
TStream::TStream(int32_t length) : m_data(static_cast<size_t>(length < 0 ? 0 : length), 0) {}

TStream::TStream(std::u16string_view str)
{
    const std::string bytes = lang::text::EncodeLatin1(str);
    m_data.assign(bytes.begin(), bytes.end());
}

// The reference stays valid as an object, but pointers and spans into it end as soon as the vector
// reallocates.
std::vector<uint8_t>& TStream::Bytes()
{
    if (m_disposed)
        lang::Throw<lang::NullReferenceException>();
    return m_data;
}

const std::vector<uint8_t>& TStream::Bytes() const
{
    if (m_disposed)
        lang::Throw<lang::NullReferenceException>();
    return m_data;
}

std::span<const uint8_t> TStream::Data() const { return Bytes(); }
std::span<uint8_t> TStream::MutableData() { return Bytes(); }

void TStream::Size(int32_t value)
{
    std::vector<uint8_t>& data = Bytes();
    const size_t size = static_cast<size_t>(value < 0 ? 0 : value);
    if (size != data.size())
        data.resize(size, 0);
    if (m_position > static_cast<int32_t>(size))
        m_position = static_cast<int32_t>(size);
}

uint8_t TStream::operator[](int32_t key) const
{
    const std::vector<uint8_t>& data = Bytes();
    if (key < 0 || static_cast<size_t>(key) >= data.size())
        lang::Throw<lang::IndexOutOfRangeException>();
    return data[static_cast<size_t>(key)];
}

// Keeps the value modulo 256: 300 is stored as 44 and -1 as 255.
void TStream::Set(int32_t key, int32_t value)
{
    std::vector<uint8_t>& data = Bytes();
    if (key < 0 || static_cast<size_t>(key) >= data.size())
        lang::Throw<lang::IndexOutOfRangeException>();
    data[static_cast<size_t>(key)] = static_cast<uint8_t>(value & 0xFF);
}

// Also revives a disposed stream, which is then empty and usable; Dispose differs only in the flag
// it leaves.
void TStream::Clear()
{
    m_data = {};
    m_disposed = false;
    m_position = 0;
}

void TStream::Dispose()
{
    m_data = {};
    m_disposed = true;
    m_position = 0;
}

// The copy starts at position 0, whatever the position here.
lang::Ref<TStream> TStream::Clone() const
{
    const std::vector<uint8_t>& data = Bytes();
    return lang::MakeRef<TStream>(std::vector<uint8_t>(data));
}

// Takes the half-open range from debut to fin, clamped to the buffer. With 10 bytes, (-2, 4) gives
// bytes 0 to 3, and a reversed or empty range gives an empty stream.
lang::Ref<TStream> TStream::SubStream(int32_t debut, int32_t fin) const
{
    const std::vector<uint8_t>& data = Bytes();
    const int64_t from = std::max<int64_t>(debut, 0);
    const int64_t to = std::min<int64_t>(fin, static_cast<int64_t>(data.size()));
    if (to <= from)
        return lang::MakeRef<TStream>();
    return lang::MakeRef<TStream>(std::vector<uint8_t>(data.begin() + from, data.begin() + to));
}

TStream& TStream::Concat(std::span<const uint8_t> data, int32_t len)
{
    std::vector<uint8_t>& bytes = Bytes();
    const size_t count = (len < 0) ? data.size() : std::min(data.size(), static_cast<size_t>(len));
    // Sizes and positions are reported as int32_t, so growth stops at that type's maximum.
    if (bytes.size() + count > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        lang::Throw<lang::OutOfMemoryException>(u"TStream would exceed 2 GiB.");
    bytes.insert(bytes.end(), data.begin(), data.begin() + static_cast<std::ptrdiff_t>(count));
    return *this;
}

TStream& TStream::Concat(const TStream* stream, int32_t len)
{
    if (stream == nullptr)
        return *this;
    // Appending may reallocate the buffer and leave a span over it dangling, so a stream added to
    // itself is copied first.
    if (stream == this) {
        const std::vector<uint8_t> copy = Bytes();
        return Concat(std::span<const uint8_t>(copy), len);
    }
    return Concat(stream->Data(), len);
}

void TStream::RemoveStart(int32_t offset)
{
    if (offset < 1)
        return;
    std::vector<uint8_t>& data = Bytes();
    const size_t n = std::min(data.size(), static_cast<size_t>(offset));
    data.erase(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(n));
    // The position follows the bytes it pointed at: removing 4 bytes with the position at 6 leaves
    // it at 2. A position inside the removed part becomes 0.
    m_position = std::max(m_position - offset, 0);
}

// Drops everything from the position on; a position at or past the end changes nothing.
void TStream::Trim()
{
    std::vector<uint8_t>& data = Bytes();
    if (static_cast<size_t>(m_position) < data.size())
        data.resize(static_cast<size_t>(m_position));
}

// An empty prefix gives false, unlike the usual string convention.
bool TStream::StartsWith(const TStream& data) const
{
    const std::span<const uint8_t> other = data.Data();
    const std::span<const uint8_t> own = Data();
    return !other.empty() && other.size() <= own.size() && std::equal(other.begin(), other.end(), own.begin());
}

int32_t TStream::IndexOf(uint8_t data, int32_t debut) const
{
    const std::span<const uint8_t> own = Data();
    for (size_t i = static_cast<size_t>(std::max(debut, 0)); i < own.size(); ++i)
        if (own[i] == data)
            return static_cast<int32_t>(i);
    return -1;
}

std::u16string TStream::ToString() const { return Latin1(Data()); }

// The end is debut + len before debut is clamped, so a negative start shortens the result: (-2, 5)
// on a long buffer gives its first 3 bytes. The sum is made in 64 bits to avoid overflow.
std::u16string TStream::ToString(int32_t debut, int32_t len) const
{
    const std::span<const uint8_t> own = Data();
    const int64_t from = std::max<int64_t>(debut, 0);
    const int64_t to = std::min<int64_t>(static_cast<int64_t>(own.size()), static_cast<int64_t>(debut) + len);
    if (from >= to)
        return {};
    return Latin1(own.subspan(static_cast<size_t>(from), static_cast<size_t>(to - from)));
}

// Writes each byte in decimal with a comma after it, the last included: bytes 10 and 255 give
// "10,255,".
std::u16string TStream::toHexString() const
{
    std::u16string out;
    for (uint8_t b : Data()) {
        const std::string digits = std::to_string(b);
        out.append(digits.begin(), digits.end());
        out.push_back(u',');
    }
    return out;
}

// An empty function restores the plain file reader.
void TStream::SetFileReader(FileReader reader) { Reader() = reader ? std::move(reader) : FileReader(&ReadWholeFile); }

void TStream::LoadFromFile(const std::u16string& path)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::path(lang::text::EncodeUtf8(path)), ec)) {
        Clear();
        return;
    }
    // Reading into a local first means that a failed read leaves the stream's old contents,
    // position and disposed flag untouched.
    std::optional<std::vector<uint8_t>> bytes = Reader()(path);
    if (!bytes)
        lang::Throw<lang::IOException>(u"Could not read the file " + path);
    m_data = std::move(*bytes);
    m_disposed = false;
    m_position = 0;
}

bool TStream::SaveToFile(const std::u16string& path, int32_t typeWrite) const
{
    const std::span<const uint8_t> bytes = Data();
    std::string error;
    bool ok = false;
    const std::string target = lang::text::EncodeUtf8(path);
    std::error_code ec;
    // Appending to a path that does not exist takes the other branch, which creates the file.
    if (typeWrite != SAVEMODE_OVERWRITE && std::filesystem::exists(std::filesystem::path(target), ec)) {
        const int fd = ::open(target.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        ok = fd >= 0 && WriteAll(fd, bytes);
        // The text is taken before close(), which could overwrite errno.
        if (!ok)
            error = std::strerror(errno);
        if (fd >= 0 && ::close(fd) != 0 && ok) {
            ok = false;
            error = std::strerror(errno);
        }
    } else {
        ok = ReplaceFileAtomically(path, bytes, error);
    }
    if (!ok)
        platform::Debug::LogError(u"fail to write :" + path + u" : " + lang::text::DecodeLatin1(error));
    return ok;
}

// The position may lie past the end, because its setter has no upper limit; the result is then 0.
// Going through Bytes() also gives the readers that call this their disposed check before they
// touch m_data.
int64_t TStream::Available() const
{
    return std::max<int64_t>(static_cast<int64_t>(Bytes().size()) - m_position, 0);
}

uint8_t TStream::ReadByte()
{
    if (Available() < 1)
        return 0;
    return m_data[static_cast<size_t>(m_position++)];
}

uint8_t TStream::ReadByteNoIncrement() const
{
    return Available() < 1 ? 0 : m_data[static_cast<size_t>(m_position)];
}

// The returned count tells a stored 0 (returns 1) from the end of the data (returns 0).
int32_t TStream::Read(uint8_t& out)
{
    out = 0;
    if (Available() < 1)
        return 0;
    out = m_data[static_cast<size_t>(m_position++)];
    return 1;
}

int32_t TStream::Read(bool& out)
{
    uint8_t b = 0;
    const int32_t n = Read(b);
    out = b != 0;
    return n;
}

int32_t TStream::ReadInt()
{
    int32_t v = 0;
    Read(v);
    return v;
}

int32_t TStream::Read(int32_t& out)
{
    out = 0;
    if (Available() < 4)
        return 0;
    const uint8_t* p = m_data.data() + m_position;
    // The most significant byte comes first: 00 00 01 02 gives 258. Shifting unsigned values keeps
    // a set top bit well defined until the final cast.
    out = static_cast<int32_t>((uint32_t{ p[0] } << 24) | (uint32_t{ p[1] } << 16) | (uint32_t{ p[2] } << 8) | p[3]);
    m_position += 4;
    return 4;
}

int32_t TStream::Read(int32_t& out, int32_t len)
{
    out = 0;
    if (len <= 0)
        return len;
    if (Available() < len)
        return 0;
    // At most 4 bytes fit the result. They are joined big-endian without sign extension, so FF FE
    // with len 2 gives 65534, not -2.
    const int32_t count = std::min(len, 4);
    uint32_t v = 0;
    for (int32_t i = 0; i < count; ++i)
        v = (v << 8) | m_data[static_cast<size_t>(m_position + i)];
    out = static_cast<int32_t>(v);
    m_position += count;
    return len;
}

uint32_t TStream::ReadUint()
{
    uint32_t v = 0;
    Read(v);
    return v;
}

int32_t TStream::Read(uint32_t& out)
{
    out = 0;
    if (Available() < 4)
        return 0;
    const uint8_t* p = m_data.data() + m_position;
    // The least significant byte comes first, the reverse of the int32_t reader: 02 01 00 00 gives
    // 258.
    out = uint32_t{ p[0] } | (uint32_t{ p[1] } << 8) | (uint32_t{ p[2] } << 16) | (uint32_t{ p[3] } << 24);
    m_position += 4;
    return 4;
}

int32_t TStream::Read(uint16_t& out)
{
    out = 0;
    if (Available() < 2)
        return 0;
    const uint8_t* p = m_data.data() + m_position;
    out = static_cast<uint16_t>(p[0] | (p[1] << 8));
    m_position += 2;
    return 2;
}

int32_t TStream::Read(float& out)
{
    uint32_t bits = 0;
    out = 0;
    if (Read(bits) == 0)
        return 0;
    // Copies the bit pattern, since reading the integer through a float pointer would break the
    // aliasing rules.
    std::memcpy(&out, &bits, sizeof out);
    return 4;
}

int32_t TStream::Read(std::vector<uint8_t>& data, int32_t len)
{
    if (len < 0)
        len = 0;
    if (data.size() < static_cast<size_t>(len))
        data.resize(static_cast<size_t>(len));
    const int32_t count = static_cast<int32_t>(std::min<int64_t>(len, Available()));
    if (count > 0)
        std::memcpy(data.data(), m_data.data() + m_position, static_cast<size_t>(count));
    // Bytes of data beyond len, when it was longer to begin with, keep their values.
    std::fill(data.begin() + count, data.begin() + len, 0);
    m_position += count;
    return count;
}

std::u16string TStream::ReadString(int32_t len)
{
    std::u16string out;
    Read(out, len);
    return out;
}

int32_t TStream::Read(std::u16string& out, int32_t len)
{
    out.clear();
    if (len < 1)
        return 0;
    // A short buffer gives the text that is left, whereas the fixed-size number readers take
    // nothing.
    const int32_t count = static_cast<int32_t>(std::min<int64_t>(len, Available()));
    // Nothing remains when the position lies at or past the end: no pointer is formed there.
    if (count <= 0)
        return 0;
    out = Latin1(std::span<const uint8_t>(m_data.data() + m_position, static_cast<size_t>(count)));
    m_position += count;
    return count;
}

// Consumes the line feed without returning it and drops every carriage return, even inside a line.
// A last line without a line feed is still returned. A blank line and the end of the data both
// give "", so callers must check the remaining size to tell them apart.
std::u16string TStream::ReadLine()
{
    std::u16string line;
    const std::vector<uint8_t>& data = Bytes();
    while (m_position < static_cast<int32_t>(data.size())) {
        const uint8_t b = data[static_cast<size_t>(m_position++)];
        if (b == '\n')
            break;
        if (b != '\r')
            line.push_back(static_cast<char16_t>(b));
    }
    return line;
}

// Digits are stored with 32 added, which keeps them out of the control characters: byte 33 reads
// as 1. Too few bytes also read as 0.
int32_t TStream::Read1ByteFromNetString()
{
    if (Available() < 1)
        return 0;
    return static_cast<int32_t>(m_data[static_cast<size_t>(m_position++)]) - 32;
}

int32_t TStream::Read2ByteFromNetString()
{
    if (Available() < 2)
        return 0;
    const uint8_t* p = m_data.data() + m_position;
    m_position += 2;
    // Two base-128 digits, high one first. The constant removes both offsets at once: 32 * 128 +
    // 32 = 4128. Bytes 33 and 34 give 4224 + 34 - 4128 = 130, that is 1 * 128 + 2.
    return p[0] * 128 + p[1] - 4128;
}

int32_t TStream::Read3ByteFromNetString()
{
    if (Available() < 3)
        return 0;
    const uint8_t* p = m_data.data() + m_position;
    m_position += 3;
    // The same with three digits: 32 * 16384 + 4128 = 528416.
    return p[0] * 16384 + p[1] * 128 + p[2] - 528416;
}

uint32_t TStream::Read5ByteFromNetString()
{
    if (Available() < 5)
        return 0;
    const uint8_t* p = m_data.data() + m_position;
    m_position += 5;
    // The offsets of the last four digits add up to 67637280. The first digit's offset, 32 << 28,
    // is 2^33 and vanishes modulo 2^32, so it needs no term. Only the low 4 bits of the first byte
    // survive the shift.
    return (uint32_t{ p[0] } << 28) + (uint32_t{ p[1] } << 21) + (uint32_t{ p[2] } << 14) + (uint32_t{ p[3] } << 7) + p[4] - 67637280u;
}

float TStream::ReadFloatFromNetString()
{
    if (Available() < 2)
        return 0;
    const int32_t v = Read2ByteFromNetString();
    // The lowest bit is the sign and the rest counts sixteenths: 33 gives 16 * 0.0625 = 1, negated
    // to -1, while 32 gives 1.
    const float magnitude = static_cast<float>(v >> 1) * 0.0625f;
    return (v & 1) != 0 ? -magnitude : magnitude;
}

// Makes count bytes writable at the position and moves past them. A position beyond the end leaves
// a zero-filled gap. The limit is checked before anything changes, and the pointer must be filled
// before the buffer grows again.
uint8_t* TStream::WriteSpan(int64_t count)
{
    std::vector<uint8_t>& data = Bytes();
    const int64_t end = static_cast<int64_t>(m_position) + count;
    if (end > std::numeric_limits<int32_t>::max())
        lang::Throw<lang::OutOfMemoryException>(u"TStream would exceed 2 GiB.");
    if (end > static_cast<int64_t>(data.size()))
        data.resize(static_cast<size_t>(end), 0);  // amortised: the vector keeps spare capacity
    uint8_t* at = data.data() + m_position;
    m_position = static_cast<int32_t>(end);
    return at;
}

void TStream::Write(uint8_t value) { *WriteSpan(1) = value; }

void TStream::Write(int32_t value)
{
    // Unsigned, so the shifts bring in zeros; the byte order matches the int32_t reader.
    const uint32_t v = static_cast<uint32_t>(value);
    uint8_t* p = WriteSpan(4);
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
}

void TStream::Write(std::span<const uint8_t> data, int32_t len)
{
    const size_t count = (len < 0) ? data.size() : std::min(data.size(), static_cast<size_t>(len));
    if (count == 0) {
        // Every write grows the size to its end, an empty one too (to the position).
        WriteSpan(0);
        return;
    }
    const uint8_t* own = m_data.data();
    // The source may lie inside this buffer, where growth could free it and memcpy forbids
    // overlap, so it is copied before WriteSpan runs.
    if (data.data() >= own && data.data() < own + m_data.capacity()) {
        const std::vector<uint8_t> copy(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(count));
        std::memcpy(WriteSpan(static_cast<int64_t>(count)), copy.data(), count);
        return;
    }
    std::memcpy(WriteSpan(static_cast<int64_t>(count)), data.data(), count);
}

// Stores neither a length nor a terminator, so a reader must know the length or rely on a line
// feed in the text.
void TStream::Write(std::u16string_view str)
{
    const std::string bytes = lang::text::EncodeAscii(str);
    Write(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

} // namespace baselib
