/*
 * Implements a movable offset over a character array held by shared_ptr. Each buffer has its own
 * offset, so moving one leaves the others in place, while a write shows in each buffer that still
 * holds the array. Set and ToString count from the offset; At, move and copy take absolute
 * positions. Sums with the offset are formed in 64 bits before the range check, so they cannot
 * overflow.
 */
#include "baselib/StringBuffer.h"

#include <algorithm>

namespace baselib {

// The index is stored as given, even outside the array; the readers check the range.
StringBuffer::StringBuffer(std::shared_ptr<std::vector<char16_t>> array, int32_t index)
    : m_str(array ? std::move(array) : std::make_shared<std::vector<char16_t>>()), m_curpointer(index)
{
}

char16_t StringBuffer::At(int64_t index) const
{
    return (index >= 0 && index < static_cast<int64_t>(m_str->size())) ? (*m_str)[static_cast<size_t>(index)] : u'\0';
}

void StringBuffer::Set(int32_t i, char16_t c)
{
    const int64_t index = static_cast<int64_t>(m_curpointer) + i;
    if (index >= 0 && index < static_cast<int64_t>(m_str->size()))
        (*m_str)[static_cast<size_t>(index)] = c;
}

StringBuffer StringBuffer::operator+(int32_t n) const
{
    const int64_t target = std::min<int64_t>(static_cast<int64_t>(m_curpointer) + n, BufferLength());
    return StringBuffer(m_str, static_cast<int32_t>(target));
}

StringBuffer StringBuffer::operator+(const StringBuffer& other) const
{
    return StringBuffer(ToString() + other.ToString());
}

StringBuffer& StringBuffer::operator++()
{
    if (m_curpointer < BufferLength())
        ++m_curpointer;
    return *this;
}

StringBuffer& StringBuffer::operator-(int32_t n)
{
    m_curpointer = static_cast<int32_t>(std::max<int64_t>(static_cast<int64_t>(m_curpointer) - n, 0));
    return *this;
}

std::u16string StringBuffer::ToString() const
{
    // Realloc can shrink the array below the offset, and the iterators would then form an invalid
    // range.
    if (m_curpointer < 0 || m_curpointer > BufferLength())
        return {};
    return std::u16string(m_str->begin() + m_curpointer, m_str->end());
}

std::u16string StringBuffer::ToString(int32_t begin) const
{
    return ToString(begin, BufferLength());
}

std::u16string StringBuffer::ToString(int32_t begin, int32_t len) const
{
    if (len < 1)
        return {};
    const int64_t length = BufferLength();
    // With 10 characters, offset 3, begin 2 and len 8, from is 5 and to is min(13, 10) = 10, so
    // five characters come back.
    const int64_t from = std::clamp<int64_t>(static_cast<int64_t>(m_curpointer) + begin, 0, length);
    const int64_t to = std::min<int64_t>(from + len, length);
    return std::u16string(m_str->begin() + from, m_str->begin() + to);
}

void StringBuffer::Realloc(int32_t newSize)
{
    if (newSize < 0 || newSize == BufferLength())
        return;
    // Growth leaves zeros after the old text. Buffers that shared the old array keep it, and the
    // offset here does not change.
    auto fresh = std::make_shared<std::vector<char16_t>>(static_cast<size_t>(newSize), u'\0');
    std::copy_n(m_str->begin(), std::min<size_t>(m_str->size(), fresh->size()), fresh->begin());
    m_str = std::move(fresh);
}

void StringBuffer::move(int32_t to, int32_t start, int32_t len)
{
    const int64_t length = BufferLength();
    if (len <= 0 || start < 0 || to < 0 || start >= length || to >= length)
        return;
    const int64_t count = std::min<int64_t>({ len, length - start, length - to });
    // The temporary copy makes overlap work: move(2, 0, 4) on abcdef gives ababcd, where a forward
    // copy in place would give ababab.
    const std::vector<char16_t> taken(m_str->begin() + start, m_str->begin() + start + count);
    std::copy(taken.begin(), taken.end(), m_str->begin() + to);
}

void StringBuffer::copy(int32_t to, std::u16string_view text, int32_t len)
{
    const int64_t length = BufferLength();
    for (int64_t i = 0; i < len && i < static_cast<int64_t>(text.size()); ++i) {
        const int64_t index = static_cast<int64_t>(to) + i;
        if (index >= length)
            break;
        // A negative to drops leading characters: with to = -1, xyz stores y at index 0.
        if (index >= 0)
            (*m_str)[static_cast<size_t>(index)] = text[static_cast<size_t>(i)];
    }
}

} // namespace baselib
