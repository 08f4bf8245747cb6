#include "baselib/TString.h"

#include "baselib/NumberText.h"
#include "baselib/StringReference.h"
#include "baselib/TStringFormatParameters.h"
#include "lang/Cast.h"
#include "lang/Exception.h"

#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <algorithm>

namespace baselib {

const lang::TypeInfo& TString::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "", .name = "TString",
                                                           .baseType = &THashListObject::StaticType() });
    return type;
}

namespace {

std::u16string Decimal(uint64_t v, bool negative)
{
    std::u16string digits;
    do {
        digits.push_back(static_cast<char16_t>(u'0' + v % 10));
        v /= 10;
    } while (v > 0);
    if (negative)
        digits.push_back(u'-');
    std::reverse(digits.begin(), digits.end());
    return digits;
}

std::u16string SignedDecimal(int64_t v)
{
    return v < 0 ? Decimal(0 - static_cast<uint64_t>(v), true) : Decimal(static_cast<uint64_t>(v), false);
}

UCollator* Collator()
{
    static UCollator* collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        UCollator* c = ucol_open("en_US", &status);
        return U_SUCCESS(status) ? c : nullptr;
    }();
    return collator;
}

enum class CaseMap { Lower, Upper };

std::u16string MapCase(std::u16string_view text, CaseMap map)
{
    if (text.empty())
        return {};
    std::u16string out(text.size() + 8, u'\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        UErrorCode status = U_ZERO_ERROR;
        const int32_t n = map == CaseMap::Lower
            ? u_strToLower(out.data(), static_cast<int32_t>(out.size()), text.data(), static_cast<int32_t>(text.size()), "en_US", &status)
            : u_strToUpper(out.data(), static_cast<int32_t>(out.size()), text.data(), static_cast<int32_t>(text.size()), "en_US", &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            out.assign(static_cast<size_t>(n), u'\0');
            continue;
        }
        if (U_FAILURE(status))
            return std::u16string(text);
        out.resize(static_cast<size_t>(n));
        return out;
    }
    return std::u16string(text);
}

bool EndsWithText(std::u16string_view text, std::u16string_view suffix)
{
    return suffix.size() <= text.size() && text.substr(text.size() - suffix.size()) == suffix;
}

void CheckRange(bool ok)
{
    if (!ok)
        lang::Throw<lang::ArgumentOutOfRangeException>(u"Index and length must refer to a location within the string.");
}

int HexValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

lang::Ref<TString> ScriptEscapes(NullableText str, bool keepNewline)
{
    std::u16string out;
    for (char16_t c : str.value_or(std::u16string_view())) {
        if (c == u'"' || c == u'\\') {
            out.push_back(u'\\');
            out.push_back(c);
        } else if (c == u'\'') {
            out.append(u"''");
        } else if (c >= 30 || (keepNewline && c == u'\n')) {
            out.push_back(c);
        }
    }
    return lang::MakeRef<TString>(std::move(out));
}

} // namespace

TString::TString(int32_t v) : m_str(SignedDecimal(v)) {}
TString::TString(uint32_t v) : m_str(Decimal(v, false)) {}
TString::TString(int64_t v) : m_str(SignedDecimal(v)) {}
TString::TString(uint64_t v) : m_str(Decimal(v, false)) {}
TString::TString(float v) : m_str(RoundTripText(v)) {}
TString::TString(double v) : m_str(RoundTripText(v)) {}

bool TString::Equals(const lang::Object& other) const
{
    if (this == &other)
        return true;
    const auto* s = dynamic_cast<const TString*>(&other);
    return s != nullptr && m_str && s->m_str && *m_str == *s->m_str;
}

int32_t TString::GetHashCode() const { return static_cast<int32_t>(NameHashOf(Text())); }

std::u16string TString::ToString() const
{
    if (!m_str)
        return u"\\null";
    std::u16string out;
    out.reserve(m_str->size());
    for (char16_t c : *m_str) {
        if (c == 0)
            out.append(u"\\0");
        else
            out.push_back(c);
    }
    return out;
}

int32_t TString::StrCaseCmp(NullableText str1, NullableText str2)
{
    if (!str1 || !str2)
        return str1 ? 1 : (str2 ? -1 : 0);
    UCollator* collator = Collator();
    if (collator == nullptr)
        return str1->compare(*str2) < 0 ? -1 : (*str1 == *str2 ? 0 : 1);
    const UCollationResult r = ucol_strcoll(collator, str1->data(), static_cast<int32_t>(str1->size()), str2->data(),
                                            static_cast<int32_t>(str2->size()));
    return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

int32_t TString::CompareTo(const lang::Object& obj) const
{
    const auto* other = dynamic_cast<const TString*>(&obj);
    if (other == nullptr)
        lang::Throw<lang::ArgumentException>(u"Object must be of type TString.");
    return StrCaseCmp(Text(), other->Text());
}

bool TString::EqualsIgnoreCase(const TString& str) const
{
    if (!m_str || !str.m_str)
        return !m_str && !str.m_str;
    return MapCase(*m_str, CaseMap::Lower) == MapCase(*str.m_str, CaseMap::Lower);
}

char16_t TString::CharAt(int32_t i) const
{
    const std::u16string_view s = View();
    return (i >= 0 && static_cast<size_t>(i) < s.size()) ? s[static_cast<size_t>(i)] : u'\0';
}

int32_t TString::IndexOf(char16_t check, int32_t start) const
{
    if (!m_str || start < 0 || static_cast<size_t>(start) > m_str->size())
        return -1;
    const size_t at = m_str->find(check, static_cast<size_t>(start));
    return at == std::u16string::npos ? -1 : static_cast<int32_t>(at);
}

int32_t TString::IndexOf(const TString& str, int32_t start) const
{
    if (!m_str || !str.m_str || start < 0 || static_cast<size_t>(start) >= m_str->size())
        return -1;
    const size_t at = m_str->find(*str.m_str, static_cast<size_t>(start));
    return at == std::u16string::npos ? -1 : static_cast<int32_t>(at);
}

bool TString::StartsWith(const TString& test) const
{
    if (!test.m_str || !m_str || m_str->empty() || test.m_str->empty())
        return false;
    return FastStartWith(Text(), test.Text());
}

bool TString::StartsIgnoreCase(const TString& test) const
{
    if (!m_str || !test.m_str)
        return false;
    return FastStartWithLower(Text(), test.Text());
}

bool TString::EndsWith(const TString& test) const
{
    if (!m_str || !test.m_str)
        return false;
    return EndsWithText(*m_str, *test.m_str);
}

bool TString::EndsWithIgnoreCase(const TString& test) const
{
    if (!m_str || !test.m_str)
        return false;
    return EndsWithText(MapCase(*m_str, CaseMap::Lower), MapCase(*test.m_str, CaseMap::Lower));
}

lang::Ref<TString> TString::SubString(int32_t start) const
{
    if (!m_str)
        return lang::MakeRef<TString>();
    CheckRange(start >= 0 && static_cast<size_t>(start) <= m_str->size());
    return lang::MakeRef<TString>(m_str->substr(static_cast<size_t>(start)));
}

lang::Ref<TString> TString::SubString(int32_t start, int32_t end) const
{
    if (!m_str)
        return lang::MakeRef<TString>();
    CheckRange(start >= 0 && end >= start && static_cast<size_t>(end) <= m_str->size());
    return lang::MakeRef<TString>(m_str->substr(static_cast<size_t>(start), static_cast<size_t>(end - start)));
}

void TString::RemoveStart(int32_t newstart)
{
    if (!m_str)
        return;
    CheckRange(newstart >= 0 && static_cast<size_t>(newstart) <= m_str->size());
    m_str->erase(0, static_cast<size_t>(newstart));
}

void TString::SetSize(int32_t newlen, bool)
{
    if (m_str && newlen >= 0 && static_cast<size_t>(newlen) < m_str->size())
        m_str->resize(static_cast<size_t>(newlen));
}

std::optional<std::vector<char16_t>> TString::GetPointerAndClear()
{
    if (!m_str)
        return std::nullopt;
    std::vector<char16_t> chars(m_str->begin(), m_str->end());
    m_str.reset();
    return chars;
}

void TString::AddBuffer(std::u16string_view buf, int32_t)
{
    if (!m_str)
        m_str.emplace();
    m_str->append(buf);
}

lang::Ref<TString> TString::ToLower() const { return lang::MakeRef<TString>(m_str ? std::optional(MapCase(*m_str, CaseMap::Lower)) : std::nullopt); }
lang::Ref<TString> TString::ToUpper() const { return lang::MakeRef<TString>(m_str ? std::optional(MapCase(*m_str, CaseMap::Upper)) : std::nullopt); }
lang::Ref<TString> TString::Trim() const { return lang::MakeRef<TString>(std::u16string(TrimWhiteSpace(View()))); }

lang::Ref<TString> TString::TrimLeft() const
{
    const std::u16string_view s = View();
    const size_t at = s.find_first_not_of(u' ');
    return lang::MakeRef<TString>(std::u16string(at == std::u16string_view::npos ? std::u16string_view() : s.substr(at)));
}

lang::Ref<TString> TString::TrimRight() const
{
    const std::u16string_view s = View();
    const size_t at = s.find_last_not_of(u' ');
    return lang::MakeRef<TString>(std::u16string(at == std::u16string_view::npos ? std::u16string_view() : s.substr(0, at + 1)));
}

lang::Ref<TString> TString::Add(const TString* a, const TString* b)
{
    std::u16string out(a ? a->View() : std::u16string_view());
    out.append(b ? b->View() : std::u16string_view());
    return lang::MakeRef<TString>(std::move(out));
}

bool TString::Same(const TString* a, const TString* b)
{
    if (a == b && a != nullptr)
        return true;
    return a != nullptr && b != nullptr && a->m_str && b->m_str && *a->m_str == *b->m_str;
}

bool TString::FastEgalLower(NullableText str1, NullableText str2)
{
    if (!str1 || !str2)
        return !str1 && !str2;
    if (str1->size() != str2->size())
        return false;
    for (size_t i = str1->size(); i-- > 0;)
        if ((*str1)[i] != (*str2)[i] && FoldAscii((*str1)[i]) != FoldAscii((*str2)[i]))
            return false;
    return true;
}

bool TString::FastEgalLower(NullableText str1, const StringReference& str2)
{
    if (!str1 || str2.IsNull())
        return !str1 && str2.IsNull();
    if (static_cast<int64_t>(str1->size()) != str2.Length())
        return false;
    for (int32_t i = str2.Length(); i-- > 0;) {
        const char16_t a = (*str1)[static_cast<size_t>(i)];
        const char16_t b = str2[i];
        if (a != b && FoldAscii(a) != FoldAscii(b))
            return false;
    }
    return true;
}

bool TString::FastStartWith(NullableText str, NullableText needle)
{
    if (!str || !needle || str->empty() || needle->empty() || str->size() < needle->size())
        return false;
    if (str->size() == needle->size())
        return *str == *needle;
    const size_t last = needle->size() - 1;
    if ((*str)[0] != (*needle)[0] || (*str)[last] != (*needle)[last])
        return false;
    for (size_t i = last; i-- > 1;)
        if ((*str)[i] != (*needle)[i])
            return false;
    return true;
}

bool TString::FastStartWithLower(NullableText str, NullableText needle)
{
    if (!needle || needle->empty())
        return true;
    if (!str || str->empty() || str->size() < needle->size())
        return false;
    if (str->size() == needle->size())
        return FastEgalLower(str, needle);
    for (size_t i = needle->size(); i-- > 0;)
        if ((*str)[i] != (*needle)[i] && FoldAscii((*str)[i]) != FoldAscii((*needle)[i]))
            return false;
    return true;
}

bool TString::FastEndWith(NullableText str, NullableText needle)
{
    if (!str || !needle || str->empty() || needle->empty() || str->size() < needle->size())
        return false;
    return EndsWithText(*str, *needle);
}

std::vector<std::u16string> TString::FastSplit(std::u16string_view value, char16_t separator)
{
    std::vector<std::u16string> pieces;
    size_t from = 0;
    for (size_t at; (at = value.find(separator, from)) != std::u16string_view::npos; from = at + 1)
        pieces.emplace_back(value.substr(from, at - from));
    pieces.emplace_back(value.substr(from));
    return pieces;
}

std::vector<std::u16string> TString::FastSplitNoEmpty(std::u16string_view value, char16_t separator)
{
    return FastSplitNoEmpty(value, std::u16string_view(&separator, 1));
}

std::vector<std::u16string> TString::FastSplitNoEmpty(std::u16string_view value, std::u16string_view separators)
{
    std::vector<std::u16string> pieces;
    size_t from = 0;
    for (size_t at; (at = value.find_first_of(separators, from)) != std::u16string_view::npos; from = at + 1)
        if (at > from)
            pieces.emplace_back(value.substr(from, at - from));
    pieces.emplace_back(value.substr(from));
    return pieces;
}

std::u16string TString::Escaped34(NullableText str)
{
    if (!str || str->empty())
        return {};
    std::u16string body;
    bool quote = false;
    for (char16_t c : *str) {
        if (c == u'"') {
            body.append(u"\"\"");
            quote = true;
        } else if (c == u'\\') {
            body.append(u"\\\\");
            quote = true;
        } else if (c >= 30) {
            body.push_back(c);
            quote = quote || c == u',' || c == u' ';
        }
    }
    if (quote)
        return u"\"" + body + u"\"";
    return body.empty() ? std::u16string(u"\"\"") : body;
}

std::u16string TString::insertEscapes(NullableText str)
{
    std::u16string out;
    for (char16_t c : str.value_or(std::u16string_view())) {
        switch (c) {
        case u'\t': out.append(u"\\t"); break;
        case u'\n': out.append(u"\\n"); break;
        case u'\r': out.append(u"\\r"); break;
        case u'"':
        case u'\'':
        case u'\\':
            out.push_back(u'\\');
            out.push_back(c);
            break;
        default: out.push_back(c); break;
        }
    }
    return out;
}

lang::Ref<TString> TString::InsertScriptEscapes(NullableText str) { return ScriptEscapes(str, false); }
lang::Ref<TString> TString::insertScriptEscapesKeepNewline(NullableText str) { return ScriptEscapes(str, true); }

std::u16string TString::EscapeEscapes(std::u16string_view str)
{
    std::u16string out;
    for (size_t i = 0; i < str.size(); ++i) {
        const char16_t c = str[i];
        if (c != u'\\' || i + 1 == str.size()) {
            out.push_back(c);
            continue;
        }
        const char16_t next = str[++i];
        switch (next) {
        case u'n': out.push_back(u'\n'); break;
        case u'r': out.push_back(u'\r'); break;
        case u't': out.push_back(u'\t'); break;
        default: out.push_back(next); break;
        }
    }
    return out;
}

bool TString::IsValidCommaText2(NullableText val)
{
    if (!val || val->empty())
        return false;
    const std::u16string_view s = *val;
    bool result = false;
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] == u'"') {
            ++i;
            while (i < s.size()) {
                const char16_t c = s[i];
                if (c == u'\\' && i + 1 < s.size() && escapechars2.find(s[i + 1]) != std::u16string_view::npos) {
                    i += 2;
                } else if (c == u'"') {
                    if (i + 1 < s.size() && s[i + 1] == u'"') {
                        i += 2;
                    } else {
                        ++i;
                        result = true;
                        break;
                    }
                } else {
                    ++i;
                }
            }
            if (i < s.size() && s[i] == u',')
                ++i;
        } else {
            for (; i < s.size() && s[i] != u','; ++i)
                if (s[i] == u' ' || s[i] == u'"' || s[i] == u'\\')
                    return false;
            if (i < s.size()) {
                result = true;
                ++i;
            }
        }
    }
    return result;
}

std::u16string TString::ToHexString(NullableText str, bool all)
{
    if (!str)
        return u"\\null";
    std::u16string out;
    for (char16_t c : *str) {
        if (!all && visibleChar.find(c) != std::u16string_view::npos) {
            out.push_back(c);
            continue;
        }
        out.append(u"\\x");
        const std::u16string digits = Decimal(c, false);
        out.append(digits.size() < 4 ? 4 - digits.size() : 0, u'0');
        out.append(digits);
    }
    return out;
}

std::u16string TString::HextoString(std::u16string_view input)
{
    if (input.size() % 2 != 0)
        lang::Throw<lang::FormatException>(u"Could not find any recognizable digits.");
    std::u16string out;
    for (size_t i = 0; i < input.size(); i += 2) {
        const int hi = HexValue(input[i]);
        const int lo = HexValue(input[i + 1]);
        if (hi < 0 || lo < 0)
            lang::Throw<lang::FormatException>(u"Could not find any recognizable digits.");
        out.push_back(static_cast<char16_t>(hi * 16 + lo));
    }
    return out;
}

std::u16string TString::RemoveEmptyLinesAtEnd(NullableText str)
{
    if (!str || str->empty())
        return {};
    const size_t at = str->find_last_not_of(u" \n\r");
    return at == std::u16string_view::npos ? std::u16string() : std::u16string(str->substr(0, at + 1));
}

std::u16string TString::AddLineEndsForHashB(std::u16string_view fullstr)
{
    std::u16string out;
    for (size_t i = 0; i < fullstr.size(); ++i) {
        if (fullstr[i] == u'#' && i + 1 < fullstr.size() && fullstr[i + 1] == u'b') {
            out.push_back(u'\n');
            ++i;
        } else {
            out.push_back(fullstr[i]);
        }
    }
    return out;
}

std::u16string TString::AddLineEnds(std::u16string_view str)
{
    std::u16string out(str);
    std::replace(out.begin(), out.end(), oldstringlineend, u'\n');
    return out;
}

std::u16string TString::Copy(std::u16string_view a, int32_t b, int32_t c)
{
    const int64_t length = static_cast<int64_t>(b) + c;
    CheckRange(b >= 0 && length >= 0 && b + length <= static_cast<int64_t>(a.size()));
    return std::u16string(a.substr(static_cast<size_t>(b), static_cast<size_t>(length)));
}

int32_t TString::Pos(char16_t a, std::u16string_view b)
{
    const size_t at = b.find(a);
    return at == std::u16string_view::npos ? -1 : static_cast<int32_t>(at);
}

int32_t TString::Pos(std::u16string_view a, std::u16string_view b)
{
    const size_t at = b.find(a);
    return at == std::u16string_view::npos ? -1 : static_cast<int32_t>(at);
}

bool TString::DoContinueString(std::u16string_view text, int32_t& i, char16_t& c)
{
    ++i;
    if (i >= 0 && static_cast<size_t>(i) < text.size()) {
        c = text[static_cast<size_t>(i)];
        return true;
    }
    return false;
}

std::u16string TString::FormatF(std::u16string_view text, TStringFormatParameters& fparams)
{
    auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    std::u16string out;
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        if (text[i] != u'%') {
            out.push_back(text[i]);
            continue;
        }
        if (i + 1 == n) {
            out.push_back(u'%');
            break;
        }
        size_t j = i + 1;
        while (j < n && (text[j] == u'#' || text[j] == u'+' || text[j] == u'-'))
            ++j;
        int32_t number = 0;
        bool hasNumber = false;
        while (j < n && isDigit(text[j])) {
            number = std::min(number * 10 + (text[j] - u'0'), 120);
            hasNumber = true;
            ++j;
        }
        bool indexed = false;
        if (hasNumber && j < n && text[j] == u'$') {
            indexed = true;
            ++j;
        }
        if (j + 1 < n && text[j] == u'.' && isDigit(text[j + 1])) {
            ++j;
            while (j < n && isDigit(text[j]))
                ++j;
        }
        if (j < n && text[j] == u'l')
            ++j;
        if (j >= n) {
            // A format item cut off by the end of the text is copied as it stands.
            out.append(text.substr(i));
            break;
        }
        const int32_t index = number - 1;
        // "%0$" names no parameter: it writes what a missing one gives, and the source is
        // never asked for a position below 0.
        const bool none = indexed && index < 0;
        auto nextInt = [&] { return none ? 0 : indexed ? fparams.GetIndexedint(index) : fparams.GetNextint(); };
        auto nextString = [&] {
            return none ? std::optional<std::u16string>() : indexed ? fparams.GetIndexedString(index) : fparams.GetNextString();
        };
        auto nextDouble = [&] { return none ? 0.0 : indexed ? fparams.GetIndexeddouble(index) : fparams.GetNextdouble(); };
        const char16_t conversion = text[j];
        switch (conversion) {
        case u'%': out.push_back(u'%'); break;
        case u'x':
        case u'X': {
            const uint32_t v = static_cast<uint32_t>(nextInt()) & 0xFFu;
            const char16_t* hex = u"0123456789ABCDEF";
            out.push_back(hex[v >> 4]);
            out.push_back(hex[v & 15]);
            break;
        }
        case u'c': {
            const std::optional<std::u16string> s = nextString();
            if (s && !s->empty())
                out.push_back((*s)[0]);
            break;
        }
        case u'd':
        case u'i':
        case u'u': out.append(SignedDecimal(nextInt())); break;
        case u'f': out.append(RoundTripText(nextDouble())); break;
        case u's': {
            const std::optional<std::u16string> s = nextString();
            if (s)
                out.append(*s);
            break;
        }
        default:
            out.push_back(u'%');
            out.push_back(conversion);
            break;
        }
        i = j;
    }
    return out;
}

std::u16string TString::FormatCStyleStrings(std::u16string_view input, int32_t& nbParams)
{
    auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    std::u16string out;
    int32_t count = 0;
    const size_t n = input.size();
    for (size_t i = 0; i < n; ++i) {
        if (input[i] == u'%') {
            // %(digits(.digits)?)?(d|f|s)
            size_t j = i + 1;
            while (j < n && isDigit(input[j]))
                ++j;
            if (j > i + 1 && j + 1 < n && input[j] == u'.' && isDigit(input[j + 1])) {
                j += 2;
                while (j < n && isDigit(input[j]))
                    ++j;
            }
            if (j < n && (input[j] == u'd' || input[j] == u'f' || input[j] == u's')) {
                out.push_back(u'{');
                out.append(Decimal(static_cast<uint64_t>(count++), false));
                out.push_back(u'}');
                i = j;
                continue;
            }
        }
        out.push_back(input[i]);
    }
    nbParams = count;
    return out;
}

} // namespace baselib
