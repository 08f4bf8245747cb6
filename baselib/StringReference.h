// A window (begin, length) onto a StringBuffer's array, copied as a value: lets the hash
// lists and the number parser look at part of a text without making a new one. Reads
// outside the array give 0; nothing here fails. A default-made reference stands for null.
// Not synchronised: one thread at a time per array.
#pragma once

#include "baselib/StringBuffer.h"

#include <optional>

namespace baselib {

class StringReference {
public:
    // The null reference: length 0, no buffer.
    StringReference() = default;
    // A negative len means the rest of the array after begin and the buffer's offset.
    StringReference(const StringBuffer& buffer, int32_t begin, int32_t len);
    StringReference(const StringReference& reference, int32_t begin, int32_t len);
    // A reference over the whole of a text, in a buffer of its own.
    explicit StringReference(std::u16string_view text);

    bool IsNull() const { return !m_str.has_value(); }
    int32_t Begin() const { return m_begin; }
    int32_t Length() const { return m_len; }
    // The array character at begin + i (the buffer's offset is not added); 0 outside.
    char16_t operator[](int32_t i) const { return m_str ? m_str->At(static_cast<int64_t>(m_begin) + i) : u'\0'; }

    StringReference TrimStart() const;
    StringReference TrimEnd() const;
    StringReference Trim() const { return TrimStart().TrimEnd(); }
    bool StartsWith(std::u16string_view needle) const;
    // len -1 (any negative) means to the end of this reference.
    StringReference Substring(int32_t begin, int32_t len) const;

    explicit operator std::u16string() const { return ToString(); }
    std::u16string ToString() const;
    std::u16string ToString(int32_t begin) const;
    std::u16string ToString(int32_t begin, int32_t len) const;

    StringReference operator+(const StringReference& other) const;
    static bool IsNullOrEmpty(const StringReference& val) { return val.m_len == 0; }
    // Equal lengths and equal characters; a null text is unequal.
    bool Equals(const std::u16string* text) const;
    bool operator==(std::u16string_view text) const;

private:
    StringReference(std::optional<StringBuffer> buffer, int32_t begin, int32_t len, bool)
        : m_begin(begin), m_len(len), m_str(std::move(buffer)) {}

    int32_t m_begin = 0;
    int32_t m_len = 0;
    std::optional<StringBuffer> m_str;
};

} // namespace baselib
