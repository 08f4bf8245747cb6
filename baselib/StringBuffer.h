// A character array shared between buffers, with a current offset: the pointer arithmetic
// of the native core's text code. Copies share the array (a write through one is seen by
// all); Realloc gives this buffer an array of its own. Every index is clamped: reads outside
// the array give 0 and writes there are ignored, so nothing here fails.
// Not synchronised: one thread at a time per array.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace baselib {

class StringBuffer {
public:
    StringBuffer() : m_str(std::make_shared<std::vector<char16_t>>()) {}
    explicit StringBuffer(std::u16string_view text) : m_str(std::make_shared<std::vector<char16_t>>(text.begin(), text.end())) {}
    // Uses the array itself (null gives an empty one) at the given offset.
    StringBuffer(std::shared_ptr<std::vector<char16_t>> array, int32_t index);

    int32_t Offset() const { return m_curpointer; }
    explicit operator int32_t() const { return m_curpointer; }
    int32_t Length() const { return BufferLength() - m_curpointer; }
    int32_t BufferLength() const { return static_cast<int32_t>(m_str->size()); }
    const std::shared_ptr<std::vector<char16_t>>& Array() const { return m_str; }

    // The character at offset + i; 0 outside the array.
    char16_t operator[](int32_t i) const { return At(static_cast<int64_t>(m_curpointer) + i); }
    // The array character at an absolute index; 0 outside the array.
    char16_t At(int64_t index) const;
    // Stores at offset + i; ignored outside the array.
    void Set(int32_t i, char16_t c);

    // A new buffer on the same array at min(offset + n, length).
    StringBuffer operator+(int32_t n) const;
    // A new buffer holding this text from its offset followed by the other's.
    StringBuffer operator+(const StringBuffer& other) const;
    // Moves this buffer on by one, not past the array length.
    StringBuffer& operator++();
    // Moves this buffer back by n, not below 0, and returns this same buffer (the engine's
    // subtraction changes its operand).
    StringBuffer& operator-(int32_t n);

    bool operator==(std::u16string_view text) const { return ToString() == text; }

    std::u16string ToString() const;
    std::u16string ToString(int32_t begin) const;
    std::u16string ToString(int32_t begin, int32_t len) const;

    void Realloc(int32_t newSize);
    // Copies len characters from start to to within the array; overlapping ranges allowed.
    void move(int32_t to, int32_t start, int32_t len);
    // Writes the first len characters of text from index to, stopping at the array's end.
    void copy(int32_t to, std::u16string_view text, int32_t len);

private:
    std::shared_ptr<std::vector<char16_t>> m_str;
    int32_t m_curpointer = 0;
};

} // namespace baselib
