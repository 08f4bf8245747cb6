/*
 * Converts between UTF-16 units and UTF-8, Latin-1 and ASCII bytes. Both UTF-8 decoders step
 * through the input with DecodeOne and write scalars with AppendScalar; when a step fails, the
 * strict one gives up and the lossy one writes U+FFFD and goes on. AppendUtf8 holds the UTF-8
 * encoder, which copies a leading ASCII run in blocks before it encodes unit by unit. The
 * single-byte codecs map one unit to one byte, so their output is sized up front.
 */
#include "lang/TextCodec.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lang::text {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// Decodes one scalar at `i`; returns false for an invalid sequence and advances `i`
// past the maximal invalid prefix, so lossy decoding replaces it with one U+FFFD.
bool DecodeOne(std::string_view s, size_t& i, char32_t& out)
{
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    // Needs i < s.size(); both callers test this in their loop condition.
    uint8_t b0 = byte(i);
    if (b0 < 0x80) {
        out = b0;
        ++i;
        return true;
    }
    int need;
    char32_t cp;
    // The range is narrowed for the first continuation byte alone. After E0 or F0 a raised lower
    // bound shuts out overlong forms, after ED a lowered upper bound shuts out surrogates, and
    // after F4 it keeps the value at or below U+10FFFF.
    uint8_t lo = 0x80, hi = 0xBF;
    // C0 and C1 could begin nothing but overlong ASCII, so they fall to the last branch together
    // with stray continuation bytes and F5 to FF.
    if (b0 >= 0xC2 && b0 <= 0xDF) { need = 1; cp = b0 & 0x1F; }
    else if (b0 == 0xE0) { need = 2; cp = b0 & 0x0F; lo = 0xA0; }
    else if (b0 >= 0xE1 && b0 <= 0xEC) { need = 2; cp = b0 & 0x0F; }
    else if (b0 == 0xED) { need = 2; cp = b0 & 0x0F; hi = 0x9F; }
    else if (b0 >= 0xEE && b0 <= 0xEF) { need = 2; cp = b0 & 0x0F; }
    else if (b0 == 0xF0) { need = 3; cp = b0 & 0x07; lo = 0x90; }
    else if (b0 >= 0xF1 && b0 <= 0xF3) { need = 3; cp = b0 & 0x07; }
    else if (b0 == 0xF4) { need = 3; cp = b0 & 0x07; hi = 0x8F; }
    else { ++i; return false; }
    // The lead byte is consumed before any check, so a failed step still moves i and the callers'
    // loops end.
    ++i;
    for (int k = 0; k < need; ++k) {
        if (i >= s.size())
            return false;
        uint8_t b = byte(i);
        // The offending byte is not consumed and starts the next call: E2 41 decodes lossily to
        // U+FFFD, then 'A'.
        if (b < lo || b > hi)
            return false;
        lo = 0x80;
        hi = 0xBF;
        // Each byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
        ++i;
    }
    out = cp;
    return true;
}

void AppendScalar(std::u16string& out, char32_t cp)
{
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        // Leaves 20 bits, ten for each half of the pair: U+1F600 becomes 0xF600, giving D83D and
        // DE00.
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

} // namespace

std::optional<std::u16string> TryDecodeUtf8Strict(std::string_view bytes)
{
    std::u16string out;
    // No sequence gives more units than it has bytes, so this room is enough for the whole output.
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) {
        char32_t cp;
        if (!DecodeOne(bytes, i, cp))
            return std::nullopt;
        AppendScalar(out, cp);
    }
    return out;
}

std::u16string DecodeUtf8Lossy(std::string_view bytes)
{
    std::u16string out;
    DecodeUtf8LossyInto(out, bytes);
    return out;
}

void DecodeUtf8LossyInto(std::u16string& out, std::string_view bytes)
{
    // The leading ASCII, most texts whole, is its own units: widened without decoding.
    size_t ascii = 0;
    while (ascii < bytes.size() && static_cast<unsigned char>(bytes[ascii]) < 0x80)
        ++ascii;
    // Also cuts off longer old content; the loop then overwrites what is left of it.
    out.resize(ascii);
    for (size_t i = 0; i < ascii; ++i)
        out[i] = static_cast<char16_t>(bytes[i]);
    if (ascii == bytes.size())
        return;
    out.reserve(bytes.size());
    for (size_t i = ascii; i < bytes.size();) {
        char32_t cp;
        if (DecodeOne(bytes, i, cp))
            AppendScalar(out, cp);
        else
            out.push_back(kReplacement);
    }
}

std::string EncodeUtf8(std::u16string_view units)
{
    std::string out;
    AppendUtf8(out, units);
    return out;
}

void AppendUtf8(std::string& out, std::u16string_view units)
{
    // The leading ASCII, the common text, first: one byte a unit, sixteen units a step where
    // the processor has 128-bit vectors, then eight.
    const size_t start = out.size();
    // One byte a unit is exact for text that is all ASCII, so the early return below needs no
    // trimming.
    out.resize(start + units.size());
    char* p = out.data() + start;
    size_t i = 0;
#if defined(__SSE2__)
    // Selects bits 7 to 15 of a unit, which are all zero exactly when the unit is below 0x80.
    const __m128i nonAscii = _mm_set1_epi16(static_cast<int16_t>(0xFF80));
    for (; i + 16 <= units.size(); i += 16, p += 16) {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units.data() + i));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units.data() + i + 8));
        const __m128i ascii = _mm_cmpeq_epi16(_mm_and_si128(_mm_or_si128(low, high), nonAscii), _mm_setzero_si128());
        // The mask has two bits for each 16-bit lane, so 0xFFFF means that all eight lanes passed.
        // One wider unit among the sixteen leaves the whole block to the loops below.
        if (_mm_movemask_epi8(ascii) != 0xFFFF)
            break;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(low, high)); // each unit below 0x80 is its byte
    }
#endif
    for (; i + 8 <= units.size(); i += 8, p += 8) {
        uint64_t low, high;
        std::memcpy(&low, units.data() + i, sizeof low);
        std::memcpy(&high, units.data() + i + 4, sizeof high);
        // The same test, four units to a word. The mask is alike in every lane, so byte order does
        // not matter.
        if (((low | high) & 0xFF80FF80FF80FF80ULL) != 0)
            break;
        for (size_t k = 0; k < 8; ++k)
            p[k] = static_cast<char>(units[i + k]);
    }
    for (; i < units.size() && units[i] < 0x80; ++i)
        *p++ = static_cast<char>(units[i]);
    if (i == units.size())
        return;
    // The rest through a pointer into room for its longest form (3 bytes a unit; a surrogate
    // pair takes 4 bytes for 2 units), then cut to what was written.
    const size_t written = static_cast<size_t>(p - out.data());
    out.resize(written + 3 * (units.size() - i));
    // The resize may have moved the storage, so the pointer is rebuilt from its offset.
    p = out.data() + written;
    for (; i < units.size(); ++i) {
        char32_t cp = units[i];
        if (cp < 0x80) {
            *p++ = static_cast<char>(cp);
            continue;
        }
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            // Goes on through the three-byte branch as EF BF BD, within the room kept for one
            // unit.
            cp = kReplacement;
        }
        if (cp < 0x800) {
            *p++ = static_cast<char>(0xC0 | (cp >> 6));
            *p++ = static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            *p++ = static_cast<char>(0xE0 | (cp >> 12));
            *p++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            *p++ = static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            *p++ = static_cast<char>(0xF0 | (cp >> 18));
            *p++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            *p++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            *p++ = static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    out.resize(static_cast<size_t>(p - out.data()));
}

std::u16string DecodeLatin1(std::string_view bytes)
{
    std::u16string out(bytes.size(), u'\0');
    // The cast to uint8_t prevents sign extension where char is signed: byte E9 must become
    // U+00E9, not U+FFE9.
    for (size_t i = 0; i < bytes.size(); ++i)
        out[i] = static_cast<uint8_t>(bytes[i]);
    return out;
}

std::string EncodeLatin1(std::u16string_view units)
{
    std::string out(units.size(), '\0');
    // Works on units, not characters, so a surrogate pair becomes two question marks.
    for (size_t i = 0; i < units.size(); ++i)
        out[i] = units[i] <= 0xFF ? static_cast<char>(units[i]) : '?';
    return out;
}

std::u16string DecodeAscii(std::string_view bytes)
{
    std::u16string out(bytes.size(), u'\0');
    for (size_t i = 0; i < bytes.size(); ++i) {
        auto b = static_cast<uint8_t>(bytes[i]);
        out[i] = b < 0x80 ? b : u'?';
    }
    return out;
}

std::string EncodeAscii(std::u16string_view units)
{
    std::string out(units.size(), '\0');
    for (size_t i = 0; i < units.size(); ++i)
        out[i] = units[i] < 0x80 ? static_cast<char>(units[i]) : '?';
    return out;
}

// The input is not checked: a byte above 0x7F comes out as '?' rather than as an error.
std::u16string WidenAscii(std::string_view ascii)
{
    return DecodeAscii(ascii);
}

} // namespace lang::text
