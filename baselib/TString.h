// The base library's string object: a hashed object whose name is its own text (which may
// be null), so that it can live in a THashStrings table, plus the static text functions the
// rest of the library uses: fast prefix and suffix tests, ASCII case-insensitive equality,
// splitting, escaping for comma texts and scripts, hexadecimal forms and a printf-like
// formatter. Its hash agrees with its equality: both are of the text.
// Culture-aware operations (CompareTo, ToLower, EqualsIgnoreCase...) follow "en-US".
// Not synchronised: one thread at a time (Escaped34 and FormatCStyleStrings are pure here).
#pragma once

#include "baselib/THashListObject.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace baselib {

class StringReference;
class TStringFormatParameters;

class TString : public THashListObject {
    MORVANE_OBJECT_TYPE(TString)
public:
    static constexpr std::u16string_view escapechars2 = u"\\\"'";
    static constexpr std::u16string_view visibleChar = u"abcdefghjiklmnopqrstuvwxyzABCDEFGHIJKLMNOPKRSTUVWXYZ0123456789,-_";
    static constexpr std::u16string_view emptystr = u" \n\r";
    static constexpr char16_t oldstringlineend = 223;

    TString() = default;
    explicit TString(std::optional<std::u16string> str) : m_str(std::move(str)) {}
    explicit TString(std::u16string str) : m_str(std::move(str)) {}
    explicit TString(std::u16string_view str) : m_str(std::u16string(str)) {}
    explicit TString(const char16_t* str) : m_str(str ? std::optional<std::u16string>(str) : std::nullopt) {}
    explicit TString(int32_t v);
    explicit TString(uint32_t v);
    explicit TString(int64_t v);
    explicit TString(uint64_t v);
    explicit TString(float v);
    explicit TString(double v);
    explicit TString(char16_t c) : m_str(std::u16string(1, c)) {}

    const std::optional<std::u16string>& Str() const { return m_str; }
    // The text, "" for a null one.
    std::u16string_view View() const { return m_str ? std::u16string_view(*m_str) : std::u16string_view(); }
    NullableText Text() const { return m_str ? NullableText(*m_str) : std::nullopt; }

    // The name is the text itself; the hash is computed from it on each call.
    std::optional<std::u16string> Name() const override { return m_str; }
    uint32_t HashId() const override { return NameHashOf(Text()); }
    void Dispose() override { m_str.reset(); }

    // Same object, or both texts non-null and ordinally equal.
    bool Equals(const lang::Object& other) const override;
    int32_t GetHashCode() const override;
    // "\null" for a null text; NUL characters written as "\0".
    std::u16string ToString() const override;
    // InvalidCastException when obj is not a TString. Null sorts first.
    int32_t CompareTo(const lang::Object& obj) const;
    int32_t CompareIgnoreCase(const TString& str) const { return StrCaseCmp(Text(), str.Text()); }
    bool EqualsIgnoreCase(const TString& str) const;

    int32_t Length() const { return static_cast<int32_t>(View().size()); }
    char16_t CharAt(int32_t i) const;
    uint32_t operator[](int32_t i) const { return CharAt(i); }
    int32_t IndexOf(char16_t check, int32_t start = 0) const;
    int32_t IndexOf(const TString& str, int32_t start = 0) const;
    bool StartsWith(const TString& test) const;
    bool StartsIgnoreCase(const TString& test) const;
    bool EndsWith(const TString& test) const;
    bool EndsWithIgnoreCase(const TString& test) const;
    std::vector<char16_t> c_str() const { return std::vector<char16_t>(View().begin(), View().end()); }

    // ArgumentOutOfRangeException for an index past the end.
    lang::Ref<TString> SubString(int32_t start) const;
    lang::Ref<TString> SubString(int32_t start, int32_t end) const;
    void RemoveStart(int32_t newstart);
    void SetSize(int32_t newlen, bool doclear = false);
    std::optional<std::vector<char16_t>> GetPointerAndClear();
    void AddBuffer(std::u16string_view buf, int32_t length = -1);
    lang::Ref<TString> ToLower() const;
    lang::Ref<TString> ToUpper() const;
    lang::Ref<TString> Trim() const;
    lang::Ref<TString> TrimLeft() const;
    lang::Ref<TString> TrimRight() const;
    void Clear() { m_str.reset(); }
    void MakeUnique() {}

    // Concatenation; a null text counts as "".
    static lang::Ref<TString> Add(const TString* a, const TString* b);
    // Operator ==: same object, or both non-null with non-null, ordinally equal texts.
    static bool Same(const TString* a, const TString* b);

    // Static text functions.
    static bool FastEgalLower(NullableText str1, NullableText str2);
    static bool FastEgalLower(NullableText str1, const StringReference& str2);
    static char16_t FastToLower(char16_t c) { return FoldAscii(c); }
    static bool FastStartWith(NullableText str, NullableText needle);
    static bool FastStartWithLower(NullableText str, NullableText needle);
    static bool FastEndWith(NullableText str, NullableText needle);
    static std::vector<std::u16string> FastSplit(std::u16string_view value, char16_t separator);
    static std::vector<std::u16string> FastSplitNoEmpty(std::u16string_view value, char16_t separator);
    static std::vector<std::u16string> FastSplitNoEmpty(std::u16string_view value, std::u16string_view separators);
    static std::u16string Escaped34(NullableText str);
    static std::u16string insertEscapes(NullableText str);
    static lang::Ref<TString> InsertScriptEscapes(NullableText str);
    static lang::Ref<TString> insertScriptEscapesKeepNewline(NullableText str);
    static std::u16string EscapeEscapes(std::u16string_view str);
    static bool IsValidCommaText2(NullableText val);
    static std::u16string ToHexString(NullableText str, bool all);
    // FormatException for an odd length or a character that is not a hexadecimal digit.
    static std::u16string HextoString(std::u16string_view InputText);
    static std::u16string RemoveEmptyLinesAtEnd(NullableText str);
    static std::u16string AddLineEndsForHashB(std::u16string_view fullstr);
    static std::u16string AddLineEnds(std::u16string_view str);
    static bool IsValidChar(char16_t c) { return c > 31; }
    static std::u16string Copy(std::u16string_view a, int32_t b, int32_t c);
    static int32_t Pos(char16_t a, std::u16string_view b);
    static int32_t Pos(std::u16string_view a, std::u16string_view b);
    static bool DoContinueString(std::u16string_view text, int32_t& i, char16_t& c);
    static std::u16string FormatF(std::u16string_view text, TStringFormatParameters& fparams);
    static std::u16string FormatCStyleStrings(std::u16string_view input, int32_t& nbParams);
    // The culture-aware ordering of "en-US"; a null text sorts first.
    static int32_t StrCaseCmp(NullableText str1, NullableText str2);

private:
    std::optional<std::u16string> m_str;
};

} // namespace baselib
