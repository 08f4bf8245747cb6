/*
 * Describes a stretch of a StringBuffer by start and length, where the start counts from the
 * buffer's own offset. Trimming and Substring hand the same buffer on with new bounds, while
 * ToString and operator+ produce separate text.
 */
#include "baselib/StringReference.h"

#include <algorithm>

namespace baselib {

namespace {

// For 10 characters, offset 3 and begin 2 the rest is 5; a start past the end gives 0.
int32_t RestLength(const StringBuffer& buffer, int32_t begin)
{
    const int64_t rest = static_cast<int64_t>(buffer.BufferLength()) - begin - buffer.Offset();
    return static_cast<int32_t>(std::max<int64_t>(rest, 0));
}

} // namespace

StringReference::StringReference(const StringBuffer& buffer, int32_t begin, int32_t len)
    : m_begin(begin), m_len(len < 0 ? RestLength(buffer, begin) : len), m_str(buffer)
{
}

StringReference::StringReference(const StringReference& reference, int32_t begin, int32_t len)
    : m_begin(reference.m_begin + begin), m_str(reference.m_str.value_or(StringBuffer()))
{
    m_len = len < 0 ? RestLength(*m_str, begin) : len;
}

StringReference::StringReference(std::u16string_view text)
    : m_begin(0), m_len(static_cast<int32_t>(text.size())), m_str(StringBuffer(text))
{
}

StringReference StringReference::TrimStart() const
{
    int32_t k = 0;
    // Only the space character is trimmed, not tabs or line ends. Text made of spaces alone ends
    // with length 0.
    while (k < m_len && (*this)[k] == u' ')
        ++k;
    return StringReference(m_str, m_begin + k, m_len - k, true);
}

StringReference StringReference::TrimEnd() const
{
    int32_t len = m_len;
    while (len > 0 && (*this)[len - 1] == u' ')
        --len;
    return StringReference(m_str, m_begin, len, true);
}

bool StringReference::StartsWith(std::u16string_view needle) const
{
    // An empty needle gives false, unlike the standard starts_with.
    if (needle.empty() || static_cast<int64_t>(needle.size()) > m_len)
        return false;
    for (size_t i = 0; i < needle.size(); ++i)
        if ((*this)[static_cast<int32_t>(i)] != needle[i])
            return false;
    return true;
}

StringReference StringReference::Substring(int32_t begin, int32_t len) const
{
    return StringReference(m_str, m_begin + begin, len < 0 ? m_len - begin : len, true);
}

std::u16string StringReference::ToString() const
{
    return ToString(0, m_len);
}

std::u16string StringReference::ToString(int32_t begin) const
{
    // A begin past m_len makes the length negative, which the next overload turns into an empty
    // text.
    return ToString(begin, m_len - begin);
}

std::u16string StringReference::ToString(int32_t begin, int32_t len) const
{
    if (!m_str || len <= 0)
        return {};
    // The buffer adds its own offset to this start and limits the result to the array, not to
    // m_len.
    return m_str->ToString(m_begin + begin, len);
}

StringReference StringReference::operator+(const StringReference& other) const
{
    return StringReference(ToString() + other.ToString());
}

bool StringReference::Equals(const std::u16string* text) const
{
    return text != nullptr && *this == std::u16string_view(*text);
}

bool StringReference::operator==(std::u16string_view text) const
{
    if (static_cast<int64_t>(text.size()) != m_len)
        return false;
    // The length check above keeps both indexes in range. Going backwards finds a difference
    // sooner in names that share a long prefix.
    for (int32_t i = m_len - 1; i >= 0; --i)
        if ((*this)[i] != text[static_cast<size_t>(i)])
            return false;
    return true;
}

} // namespace baselib
