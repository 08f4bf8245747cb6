/*
 * Works on a single vector, m_items, which the methods read or edit in place. SetCommaText,
 * SetCommaText2, Assign and the two loaders empty it first, while Tokenize, AddList and AddValue
 * append to what is there. SetCommaText2 and Tokenize hand quoted items to ReadQuotedItem, which
 * moves their index past the closing quote. Both savers take their bytes from Latin1Lines, and
 * GetCommaText and ToString share Joined.
 */
#include "baselib/TStringList.h"

#include "baselib/TStream.h"
#include "baselib/TString.h"
#include "baselib/TextRules.h"
#include "lang/Exception.h"
#include "lang/TextCodec.h"
#include "platform/Log.h"

#include <algorithm>

namespace baselib {

const lang::TypeInfo& TStringList::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "", .name = "TStringList",
                                                           .baseType = &lang::Object::StaticType() });
    return type;
}

namespace {

// Has static lifetime so that operator[] can return a reference to it for a bad index.
const std::u16string kEmpty;

bool Contains(std::u16string_view set, char16_t c) { return set.find(c) != std::u16string_view::npos; }

void CheckIndex(int32_t index, size_t size)
{
    if (index < 0 || static_cast<size_t>(index) >= size)
        lang::Throw<lang::ArgumentOutOfRangeException>(u"Index was out of range. Must be non-negative and less than the size of the collection.");
}

} // namespace

// A backslash before one of escapechars yields that character, a doubled quote yields one quote,
// and a single quote ends the item: a""b\'c" gives a"b'c. A backslash before anything else, or at
// the very end, is kept as it is. An unclosed item runs to the end of the text.
std::u16string ReadQuotedItem(std::u16string_view text, size_t& i)
{
    std::u16string item;
    while (i < text.size()) {
        const char16_t c = text[i];
        if (c == u'\\' && i + 1 < text.size() && Contains(TStringList::escapechars, text[i + 1])) {
            item.push_back(text[i + 1]);
            i += 2;
        } else if (c == u'"') {
            if (i + 1 < text.size() && text[i + 1] == u'"') {
                item.push_back(u'"');
                i += 2;
            } else {
                ++i;
                break;
            }
        } else {
            item.push_back(c);
            ++i;
        }
    }
    return item;
}

// For a valid index the reference points into m_items, so a later change to the list can
// invalidate it.
const std::u16string& TStringList::operator[](int32_t index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_items.size())
        return kEmpty;
    return m_items[static_cast<size_t>(index)];
}

void TStringList::Replace(int32_t index, std::u16string value)
{
    CheckIndex(index, m_items.size());
    m_items[static_cast<size_t>(index)] = std::move(value);
}

void TStringList::Delete(int32_t index)
{
    CheckIndex(index, m_items.size());
    m_items.erase(m_items.begin() + index);
}

void TStringList::Insert(int32_t index, std::u16string item)
{
    // The index may equal the size, which appends; Delete and Replace reject that value through
    // CheckIndex.
    if (index < 0 || static_cast<size_t>(index) > m_items.size())
        lang::Throw<lang::ArgumentOutOfRangeException>(u"Index must be within the bounds of the List.");
    m_items.insert(m_items.begin() + index, std::move(item));
}

bool TStringList::Contains(std::u16string_view item) const
{
    return std::find(m_items.begin(), m_items.end(), item) != m_items.end();
}

// Erases the first equal item only; later duplicates stay.
void TStringList::RemoveObject(std::u16string_view item)
{
    const auto it = std::find(m_items.begin(), m_items.end(), item);
    if (it != m_items.end())
        m_items.erase(it);
}

void TStringList::AddList(const TStringList* list)
{
    if (list == nullptr)
        return;
    // A vector must not be given its own range to insert, since growing can move the source, so
    // the items are copied first.
    if (list == this) {
        const std::vector<std::u16string> copy = m_items;
        m_items.insert(m_items.end(), copy.begin(), copy.end());
        return;
    }
    m_items.insert(m_items.end(), list->m_items.begin(), list->m_items.end());
}

void TStringList::Assign(const TStringList* list)
{
    // Without this return the clear below would wipe the source before it is copied.
    if (list == this)
        return;
    m_items.clear();
    if (list != nullptr && !list->m_items.empty()) {
        m_items.reserve(list->m_items.size());
        m_items = list->m_items;
    }
}

// Quotes have no meaning here, and each piece is trimmed. There is one item more than there are
// commas: "a, b," gives "a", "b" and "", and an empty text gives one empty item. The text must not
// be a view of this list's own items, which are destroyed before it is read.
void TStringList::SetCommaText(std::u16string_view fullstr)
{
    m_items.clear();
    size_t from = 0;
    while (true) {
        const size_t at = fullstr.find(u',', from);
        const std::u16string_view piece = fullstr.substr(from, at == std::u16string_view::npos ? std::u16string_view::npos : at - from);
        m_items.emplace_back(TrimWhiteSpace(piece));
        if (at == std::u16string_view::npos)
            break;
        from = at + 1;
    }
}

// Unlike SetCommaText, this keeps white space and gives no items for an empty text. The bool has
// no effect.
void TStringList::SetCommaText2(std::u16string_view s, bool)
{
    m_items.clear();
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        if (s[i] == u'"') {
            ++i;
            m_items.push_back(ReadQuotedItem(s, i));
            if (i < n && s[i] == u',') {
                if (i == n - 1)
                    m_items.emplace_back();
                ++i;
            }
            continue;
        }
        size_t j = s.find(u',', i);
        if (j == std::u16string_view::npos)
            j = n;
        m_items.emplace_back(s.substr(i, j - i));
        // A comma in last place has one more, empty item after it. The loop would end without
        // adding it, because i becomes n, so "a," gets its second item here.
        if (j < n && j == n - 1)
            m_items.emplace_back();
        i = j + 1;
    }
}

// The length is tested after each append, so one item can carry the text past the first limit.
// Items of 59000 and 3000 units give 62001 with the separator, which is returned without any later
// items; 59000 and 7000 give 66001, which becomes "".
std::u16string TStringList::Joined(char16_t separator) const
{
    std::u16string text;
    for (size_t k = 0; k < m_items.size(); ++k) {
        if (k > 0)
            text.push_back(separator);
        text.append(m_items[k]);
        if (text.size() > 60000)
            break;
    }
    return text.size() > 65000 ? std::u16string() : text;
}

std::u16string TStringList::GetCommaText() const { return Joined(u','); }
std::u16string TStringList::ToString() const { return Joined(u'\n'); }

// Has no length limit, unlike Joined.
std::u16string TStringList::GetCommaText2() const
{
    std::u16string text;
    for (size_t k = 0; k < m_items.size(); ++k) {
        if (k > 0)
            text.push_back(u',');
        text.append(TString::Escaped34(m_items[k]));
    }
    return text;
}

// The '=' belongs to the prefix so that "a" does not pick up "ab=1". An empty result can mean a
// missing name or an empty value.
std::u16string TStringList::GetValue(std::u16string_view name) const
{
    std::u16string prefix(name);
    prefix.push_back(u'=');
    for (const std::u16string& item : m_items)
        if (TString::FastStartWith(item, prefix))
            return item.substr(prefix.size());
    return {};
}

// Acts on the first match only. An empty value removes that item, or adds nothing when there is no
// match.
void TStringList::SetValue(std::u16string_view name, std::u16string_view value)
{
    std::u16string prefix(name);
    prefix.push_back(u'=');
    for (auto it = m_items.begin(); it != m_items.end(); ++it) {
        if (TString::FastStartWith(*it, prefix)) {
            if (value.empty())
                m_items.erase(it);
            else
                *it = prefix + std::u16string(value);
            return;
        }
    }
    if (!value.empty())
        m_items.push_back(prefix + std::u16string(value));
}

// Appends even when the name is already present; GetValue goes on returning the first match.
void TStringList::AddValue(std::u16string_view name, std::u16string_view value)
{
    std::u16string item(name);
    item.push_back(u'=');
    item.append(value);
    m_items.push_back(std::move(item));
}

// With the delimiter ',' the text "a,,b" gives "a", "" and "b"; with a blank as delimiter "a  b"
// gives only "a" and "b", because a blank is not in acceptemptydelims.
void TStringList::Tokenize(std::u16string_view s, std::u16string_view delim)
{
    const size_t n = s.size();
    size_t i = 0;
    while (i < n) {
        if (s[i] == u'"') {
            ++i;
            const std::u16string token = ReadQuotedItem(s, i);
            m_items.emplace_back(TrimWhiteSpace(token));
            // The qualifier is needed: inside the class the plain name would find the member
            // Contains.
            if (i < n && baselib::Contains(delim, s[i])) {
                if (i == n - 1 && baselib::Contains(acceptemptydelims, s[i]))
                    m_items.emplace_back();
                ++i;
            }
            continue;
        }
        size_t j = i;
        while (j < n && !baselib::Contains(delim, s[j]))
            ++j;
        if (j > i)
            m_items.emplace_back(TrimWhiteSpace(s.substr(i, j - i)));
        else if (baselib::Contains(acceptemptydelims, s[j]))
            m_items.emplace_back();
        // A final delimiter from acceptemptydelims also counts as standing before an empty token,
        // so "," alone gives two.
        if (j == n - 1 && baselib::Contains(acceptemptydelims, s[j]))
            m_items.emplace_back();
        i = j + 1;
    }
}

lang::Ref<TStringList> TStringList::GetStringTokens(std::u16string_view orgstr)
{
    auto list = lang::MakeRef<TStringList>();
    const std::u16string_view s = TrimWhiteSpace(orgstr);
    size_t from = 0;
    while (from <= s.size()) {
        size_t at = s.find(u' ', from);
        if (at == std::u16string_view::npos)
            at = s.size();
        const std::u16string_view piece = TrimWhiteSpace(s.substr(from, at - from));
        if (!piece.empty())
            list->m_items.emplace_back(piece);
        // When no blank is left, at is the size, so this steps past it and ends the loop.
        from = at + 1;
    }
    return list;
}

void TStringList::LoadFromFile(const std::u16string& filename)
{
    m_items.clear();
    TStream stream;
    stream.LoadFromFile(filename);
    if (stream.Size() > 0)
        LoadFromStream(&stream);
}

// Reads on from the stream's current position, not from its start.
void TStringList::LoadFromStream(TStream* data)
{
    m_items.clear();
    if (data == nullptr)
        return;
    // Every line is kept, an empty one before the last line too; a final line feed does
    // not make an extra empty item.
    while (data->Position() < data->Size())
        m_items.push_back(data->ReadLine());
}

// Items "a" and "b" become the four bytes of "a\nb\n". A line feed inside an item is not marked,
// so it looks the same as the end of an item.
std::string TStringList::Latin1Lines() const
{
    std::string bytes;
    for (const std::u16string& item : m_items) {
        bytes.append(lang::text::EncodeLatin1(item));
        bytes.push_back('\n');
    }
    return bytes;
}

bool TStringList::SaveToFile(const std::u16string& filename, int32_t typeWrite)
{
    if (filename.empty())
        return false;
    const std::string bytes = Latin1Lines();
    TStream stream(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    return stream.SaveToFile(filename, typeWrite);
}

lang::Ref<TStream> TStringList::SaveToStream() const
{
    if (m_items.empty())
        return nullptr;
    const std::string bytes = Latin1Lines();
    return lang::MakeRef<TStream>(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

} // namespace baselib
