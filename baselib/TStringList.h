// The base library's ordered list of texts: comma texts with and without quoting, tokens,
// name=value items, and loading and saving as a file of Latin-1 lines. An object, so that
// it can be held by handle.
// Not synchronised: one thread at a time.
#pragma once

#include "lang/Object.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace baselib {

class TStream;

class TStringList : public lang::Object {
    MORVANE_OBJECT_TYPE(TStringList)
public:
    // Inside a quoted item a backslash before one of these stands for it.
    static constexpr std::u16string_view escapechars = u"\\\"'";
    // Delimiters that give an empty token when nothing stands before them.
    static constexpr std::u16string_view acceptemptydelims = u"\n:,";

    TStringList() = default;
    explicit TStringList(std::span<const std::u16string> list) : m_items(list.begin(), list.end()) {}
    // SetCommaText2(commatext).
    explicit TStringList(std::u16string_view commatext) { SetCommaText2(commatext, false); }

    int32_t Size() const { return static_cast<int32_t>(m_items.size()); }
    int32_t Count() const { return Size(); }
    // "" for an index out of range.
    const std::u16string& operator[](int32_t index) const;
    // ArgumentOutOfRangeException for an index out of range.
    void Replace(int32_t index, std::u16string value);
    void Delete(int32_t index);
    void Add(std::u16string item) { m_items.push_back(std::move(item)); }
    void Insert(int32_t index, std::u16string item);
    void Clear() { m_items.clear(); }
    bool Contains(std::u16string_view item) const;
    void RemoveObject(std::u16string_view item);
    void AddList(const TStringList* list);
    void Add(const TStringList* list) { AddList(list); }
    void Assign(const TStringList* list);
    void Dispose() { Clear(); }
    const std::vector<std::u16string>& Items() const { return m_items; }

    void SetCommaText(std::u16string_view fullstr);
    void SetCommaText2(std::u16string_view fullstr, bool isDebug = false);
    // Joined with ','; stops growing past 60000 units and is "" past 65000.
    std::u16string GetCommaText() const;
    // Joined with a line feed, with the same limits.
    std::u16string ToString() const override;
    std::u16string GetCommaText2() const;

    std::u16string GetValue(std::u16string_view name) const;
    void SetValue(std::u16string_view name, std::u16string_view value);
    void AddValue(std::u16string_view name, std::u16string_view value);

    // Appends the tokens of a text split at any of the delimiter characters.
    void Tokenize(std::u16string_view tokenstr, std::u16string_view delim);
    static lang::Ref<TStringList> GetStringTokens(std::u16string_view orgstr);

    void LoadFromFile(const std::u16string& filename);
    void LoadFromStream(TStream* data);
    // Writes every item followed by a line feed; an emptied list writes an empty file.
    // Returns false (and logs the path and the error) when the file could not be written.
    bool SaveToFile(const std::u16string& filename, int32_t typeWrite);
    // Null for an empty list.
    lang::Ref<TStream> SaveToStream() const;

private:
    std::u16string Joined(char16_t separator) const;
    std::string Latin1Lines() const;

    std::vector<std::u16string> m_items;
};

// Reads a quoted item whose opening quote stands before `i`; `i` ends after the closing quote
// (or at the end). Shared by the comma-text and token readers.
std::u16string ReadQuotedItem(std::u16string_view text, size_t& i);

} // namespace baselib
