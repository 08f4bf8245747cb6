// The base library's byte buffer with a cursor: a growable array of bytes, a read/write
// position and a size; big- and little-endian readers, the printable number encodings of
// the native core's network texts, Latin-1 text lines, and load and save to files.
// The size always equals the buffer's length as seen from outside; appends cost amortised
// O(1) per byte. Reads never fail at the end of the data: they give 0 or "". Saving writes
// a new file beside the old one and renames it into place, so a failed save never loses
// the old file. Operations on a disposed stream raise NullReferenceException.
// Not synchronised: one thread at a time.
#pragma once

#include "lang/Object.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace baselib {

class TStream : public lang::Object {
    MORVANE_OBJECT_TYPE(TStream)
public:
    static constexpr int32_t SAVEMODE_OVERWRITE = 0;
    static constexpr int32_t SAVEMODE_APPEND = 1;

    TStream() = default;
    // A zero-filled buffer of that length.
    explicit TStream(int32_t length);
    // Adopts the bytes without copying.
    explicit TStream(std::vector<uint8_t> data) : m_data(std::move(data)) {}
    // The Latin-1 bytes of the text ('?' for a unit above 255).
    explicit TStream(std::u16string_view str);

    int32_t Size() const { return static_cast<int32_t>(Data().size()); }
    // Cuts or zero-extends the buffer; a position beyond the new size moves to it.
    void Size(int32_t value);
    int32_t Length() const { return m_disposed ? 0 : static_cast<int32_t>(m_data.size()); }
    int32_t Position() const { return m_position; }
    void Position(int32_t value) { m_position = value < 0 ? 0 : value; }
    int32_t remaining() const { return Size() - m_position; }
    // IndexOutOfRangeException outside the buffer; a write stores the low 8 bits.
    uint8_t operator[](int32_t key) const;
    void Set(int32_t key, int32_t value);
    std::span<const uint8_t> Data() const;
    std::span<uint8_t> MutableData();

    void Clear();
    void Dispose();
    bool IsDisposed() const { return m_disposed; }
    lang::Ref<TStream> Clone() const;
    lang::Ref<TStream> MakeUnique() const { return Clone(); }
    lang::Ref<TStream> SubStream(int32_t debut) const { return SubStream(debut, Length()); }
    lang::Ref<TStream> SubStream(int32_t debut, int32_t fin) const;
    // Appends the first len bytes (all of them for -1); the position does not move.
    TStream& Concat(std::span<const uint8_t> data, int32_t len = -1);
    TStream& Concat(const TStream* stream, int32_t len = -1);
    void RemoveStart(int32_t offset);
    void Trim();
    bool StartsWith(const TStream& data) const;
    int32_t IndexOf(uint8_t data, int32_t debut = 0) const;
    std::u16string ToString() const override;
    std::u16string ToString(int32_t debut) const { return ToString(debut, Size()); }
    std::u16string ToString(int32_t debut, int32_t len) const;
    std::u16string toHexString() const;

    // A path that is not an existing file empties the stream. IOException when the file
    // exists but cannot be read.
    void LoadFromFile(const std::u16string& path);
    // Mode 0 replaces the file (written beside it, then renamed into place); any other
    // mode appends to an existing file. False, with an error line naming the path and the
    // error, when the save failed; the file's contents are never logged.
    bool SaveToFile(const std::u16string& path, int32_t typeWrite) const;

    // Reads: each returns 0 (or leaves the out value 0) without moving when too few bytes remain.
    uint8_t ReadByte();
    uint8_t ReadByteNoIncrement() const;
    int32_t Read(uint8_t& out);
    int32_t Read(bool& out);
    int32_t ReadInt();
    int32_t Read(int32_t& out);
    int32_t Read(int32_t& out, int32_t len);
    uint32_t ReadUint();
    int32_t Read(uint32_t& out);
    int32_t Read(uint16_t& out);
    int32_t Read(float& out);
    // Copies min(len, remaining) bytes, zero-fills the rest of the len bytes of data (made
    // len long when shorter), and returns the count copied.
    int32_t Read(std::vector<uint8_t>& data, int32_t len);
    std::u16string ReadString(int32_t len);
    int32_t Read(std::u16string& out, int32_t len);
    std::u16string ReadLine();
    int32_t Read1ByteFromNetString();
    int32_t Read2ByteFromNetString();
    int32_t Read3ByteFromNetString();
    uint32_t Read5ByteFromNetString();
    float ReadFloatFromNetString();

    // Writes at the position, growing the size to the end of what is written.
    void Write(uint8_t value);
    void Write(int32_t value);
    void Write(std::span<const uint8_t> data, int32_t len = -1);
    // ASCII bytes ('?' for a unit above 127).
    void Write(std::u16string_view str);

    // The whole-file reader behind LoadFromFile; the streaming-assets reader may replace it
    // to reach files packed inside the app. Nothing means the file could not be read.
    using FileReader = std::function<std::optional<std::vector<uint8_t>>(const std::u16string& path)>;
    static void SetFileReader(FileReader reader);

private:
    std::vector<uint8_t>& Bytes();
    const std::vector<uint8_t>& Bytes() const;
    // Bytes readable from the position, at least 0.
    int64_t Available() const;
    uint8_t* WriteSpan(int64_t count);

    std::vector<uint8_t> m_data;
    int32_t m_position = 0;
    bool m_disposed = false;
};

// Replaces a file with the bytes: written to a fresh file beside it, then renamed into
// place. False with the error's text in `error` on failure; the old file stays as it was.
bool ReplaceFileAtomically(const std::u16string& path, std::span<const uint8_t> bytes, std::string& error);

} // namespace baselib
