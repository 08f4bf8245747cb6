// The base library's hash table of named objects, with the native core's rules: entries are
// keyed by the name hash (NameHash), looked up exactly or ignoring ASCII case, kept in slots
// handed out in increasing order, enumerated in slot order; table sizes come from a fixed
// list of primes, at least doubling on each growth. Adding an object under a name already
// present (exactly) replaces the value in place.
// Dead slots are marked by a flag of their own, so a name that hashes to 0 is a live entry
// like any other; a growth whose table is at least half dead slots compacts them instead of
// growing (live entries keep their order), so removals do not make the table grow without bound.
// Not synchronised: one thread at a time.
#pragma once

#include "baselib/NameHash.h"
#include "baselib/StringReference.h"
#include "baselib/THashListObject.h"
#include "baselib/TList.h"
#include "baselib/TString.h"
#include "lang/Cast.h"
#include "lang/Exception.h"
#include "platform/Log.h"

#include <array>
#include <optional>
#include <vector>

namespace baselib {

// The table sizes, in order.
inline constexpr std::array<uint32_t, 26> kHashListPrimeSizes = {
    23, 43, 89, 179, 359, 719, 1439, 2879, 5779, 11579, 23159, 46327, 92657, 185323, 370661, 741337, 1482707, 2965421,
    5930887, 11861791, 23723599, 47447201, 94894427, 189788857, 379577741, 759155483,
};

// Reversible per-character scrambling of a text; DecodeSimple of null gives "".
std::u16string EncodeSimpleText(std::u16string_view value);
std::u16string DecodeSimpleText(const NullableText& str);

template <class T>
class THashList {
public:
    static constexpr int32_t initialsize = 23;

    struct DictionaryEntry {
        uint32_t hash = 0;
        bool live = false;
        std::optional<std::u16string> key;
        int32_t next = -1;
        int32_t previous = -1;
        lang::Ref<T> value;
    };

    THashList() { Initialize(); }
    virtual ~THashList() = default;

    static uint32_t GetHashcode(const NullableText& name) { return NameHashOf(name); }
    static uint32_t GetHashcode(const StringReference& name) { return NameHash(name); }

    void Initialize()
    {
        if (m_hashes.size() != static_cast<size_t>(initialsize)) {
            m_hashes.assign(static_cast<size_t>(initialsize), -1);
            m_entries.assign(static_cast<size_t>(initialsize), DictionaryEntry{});
        } else {
            std::fill(m_hashes.begin(), m_hashes.end(), -1);
            std::fill(m_entries.begin(), m_entries.end(), DictionaryEntry{});
        }
        m_nextfree = 0;
        m_nbItems = 0;
    }

    void AddObject(const lang::Ref<T>& obj) { AddObject(obj, lang::deref(obj).HashId()); }
    void AddObjectEncoded(const lang::Ref<T>& obj) { AddObject(obj); }
    void AddObject(const lang::Ref<T>& obj, uint32_t hashcode)
    {
        const std::optional<std::u16string> name = lang::deref(obj).Name();
        if (m_nextfree >= static_cast<int32_t>(m_entries.size()))
            Resize();
        const size_t bucket = hashcode % m_hashes.size();
        for (int32_t e = m_hashes[bucket]; e >= 0; e = m_entries[static_cast<size_t>(e)].next) {
            DictionaryEntry& entry = m_entries[static_cast<size_t>(e)];
            if (entry.hash == hashcode && entry.key == name) {
                entry.value = obj;
                return;
            }
        }
        const int32_t slot = m_nextfree++;
        ++m_nbItems;
        const int32_t head = m_hashes[bucket];
        if (head == slot)
            platform::Debug::LogError(u"Infinite loop created THashList.AddObject fin : @" + Num(slot) + u"/" + Num(TableLength()) + u" nextfree "
                                      + Num(m_nextfree) + u" => entryLocation " + Num(head) + u" key " + name.value_or(u"") + u" overrided:False value: "
                                      + obj->ToString());
        DictionaryEntry& entry = m_entries[static_cast<size_t>(slot)];
        entry = DictionaryEntry{ hashcode, true, name, head, -1, obj };
        if (head >= 0)
            m_entries[static_cast<size_t>(head)].previous = slot;
        m_hashes[bucket] = slot;
    }

    lang::Ref<T> GetObject(uint32_t hashcode) const
    {
        return Find(hashcode, [](const DictionaryEntry&) { return true; });
    }
    lang::Ref<T> GetObject(const NullableText& name) const { return GetObject(NameHashOf(name), name); }
    lang::Ref<T> GetObject(uint32_t hashcode, const NullableText& key) const
    {
        return Find(hashcode, [&](const DictionaryEntry& e) { return SameKey(e.key, key); });
    }
    lang::Ref<T> GetObjectIgnoreCase(const NullableText& key) const { return GetObjectIgnoreCase(NameHashOf(key), key); }
    lang::Ref<T> GetObjectIgnoreCase(uint32_t hashcode, const NullableText& key) const
    {
        return Find(hashcode, [&](const DictionaryEntry& e) { return TString::FastEgalLower(Text(e.key), key); });
    }
    lang::Ref<T> GetObjectIgnoreCase(const StringReference& key) const { return GetObjectIgnoreCase(NameHash(key), key); }
    lang::Ref<T> GetObjectIgnoreCase(uint32_t hashcode, const StringReference& key) const
    {
        return Find(hashcode, [&](const DictionaryEntry& e) { return TString::FastEgalLower(Text(e.key), key); });
    }
    lang::Ref<T> GetObjectEncoded(const NullableText& name) const { return GetObjectIgnoreCase(name); }
    lang::Ref<T> GetObjectEncoded(uint32_t hashcode, const NullableText& name) const { return GetObjectIgnoreCase(hashcode, name); }

    void RemoveObject(const lang::Ref<T>& obj)
    {
        const std::optional<std::u16string> name = lang::deref(obj).Name();
        RemoveObject(obj, NameHashOf(name ? NullableText(*name) : std::nullopt));
    }
    void RemoveObjectEncoded(const lang::Ref<T>& obj) { RemoveObject(obj); }
    void RemoveObject(const lang::Ref<T>& obj, uint32_t hashcode)
    {
        const std::optional<std::u16string> name = lang::deref(obj).Name();
        const size_t bucket = hashcode % m_hashes.size();
        int32_t e = m_hashes[bucket];
        for (; e >= 0; e = m_entries[static_cast<size_t>(e)].next) {
            const DictionaryEntry& entry = m_entries[static_cast<size_t>(e)];
            if (entry.hash == hashcode && entry.key == name)
                break;
        }
        if (e < 0)
            return;
        DictionaryEntry& entry = m_entries[static_cast<size_t>(e)];
        if (!entry.value || !entry.value->Equals(*obj))
            return;
        if (m_hashes[bucket] == e)
            m_hashes[bucket] = entry.next;
        if (entry.previous >= 0) {
            if (entry.previous == entry.next)
                platform::Debug::LogError(u"infinite loop create previous == next");
            m_entries[static_cast<size_t>(entry.previous)].next = entry.next;
        }
        if (entry.next >= 0)
            m_entries[static_cast<size_t>(entry.next)].previous = entry.previous;
        entry = DictionaryEntry{};
        entry.key = u"";
        --m_nbItems;
    }

    int32_t Count() const { return m_nbItems; }
    int32_t Size() const { return m_nbItems; }
    int32_t TableLength() const { return static_cast<int32_t>(m_hashes.size()); }
    int32_t NextFree() const { return m_nextfree; }

    bool Contains(const lang::Ref<T>& obj) const
    {
        const T& o = lang::deref(obj);
        const std::optional<std::u16string> name = o.Name();
        return GetObject(o.HashId(), name ? NullableText(*name) : std::nullopt) != nullptr;
    }
    bool HasKey(uint32_t hashcode) const { return GetObject(hashcode) != nullptr; }

    // The live values in slot order.
    std::vector<lang::Ref<T>> GetArray() const
    {
        std::vector<lang::Ref<T>> values;
        values.reserve(static_cast<size_t>(m_nbItems));
        for (int32_t s = 0; s < m_nextfree; ++s)
            if (m_entries[static_cast<size_t>(s)].live)
                values.push_back(m_entries[static_cast<size_t>(s)].value);
        return values;
    }
    TList<lang::Ref<T>> GetList() const
    {
        TList<lang::Ref<T>> list;
        for (auto& v : GetArray())
            list.Add(v);
        return list;
    }
    template <class F>
    void ForEach(F&& f) const
    {
        for (int32_t s = 0; s < m_nextfree; ++s)
            if (m_entries[static_cast<size_t>(s)].live)
                f(m_entries[static_cast<size_t>(s)].value);
    }

    void Clear(bool removeVals)
    {
        for (int32_t s = 0; s < m_nextfree; ++s) {
            DictionaryEntry& entry = m_entries[static_cast<size_t>(s)];
            if (removeVals && entry.value)
                entry.value->Dispose();
            entry = DictionaryEntry{};
        }
        Initialize();
    }
    void Dispose()
    {
        for (int32_t s = 0; s < m_nextfree; ++s)
            if (auto& v = m_entries[static_cast<size_t>(s)].value)
                v->Dispose();
        m_entries.clear();
        m_hashes.assign(1, -1);
        m_nextfree = 0;
        m_nbItems = 0;
    }
    void Assign(const THashList& parent, bool deleteobjects, bool addencoded)
    {
        const std::vector<lang::Ref<T>> values = parent.GetArray();
        Clear(deleteobjects);
        for (const auto& v : values) {
            if (addencoded)
                AddObjectEncoded(v);
            else
                AddObject(v);
        }
    }

    static std::u16string EncodeSimple(std::u16string_view value) { return EncodeSimpleText(value); }
    static std::u16string DecodeSimple(const NullableText& str) { return DecodeSimpleText(str); }

private:
    static NullableText Text(const std::optional<std::u16string>& key) { return key ? NullableText(*key) : std::nullopt; }
    static bool SameKey(const std::optional<std::u16string>& a, const NullableText& b)
    {
        return a ? (b && *b == std::u16string_view(*a)) : !b;
    }
    static std::u16string Num(int64_t v)
    {
        const std::string s = std::to_string(v);
        return std::u16string(s.begin(), s.end());
    }

    template <class Match>
    lang::Ref<T> Find(uint32_t hashcode, Match&& match) const
    {
        if (m_entries.empty())
            return nullptr;
        for (int32_t e = m_hashes[hashcode % m_hashes.size()]; e >= 0;) {
            const DictionaryEntry& entry = m_entries[static_cast<size_t>(e)];
            if (entry.hash == hashcode && entry.live && match(entry))
                return entry.value;
            e = entry.next;
        }
        return nullptr;
    }

    void Resize()
    {
        const size_t length = m_entries.size();
        size_t newSize = length;
        // Compact instead of growing when at least half the slots are dead.
        if (static_cast<size_t>(m_nbItems) * 2 > length || length == 0) {
            newSize = 0;
            for (uint32_t prime : kHashListPrimeSizes)
                if (prime >= 2 * length + 1) {
                    newSize = prime;
                    break;
                }
            if (newSize == 0)
                lang::Throw<lang::NotImplementedException>(u"Too large array");
        }
        std::vector<DictionaryEntry> entries(newSize);
        int32_t kept = 0;
        for (int32_t s = 0; s < m_nextfree; ++s) {
            DictionaryEntry& old = m_entries[static_cast<size_t>(s)];
            if (old.live)
                entries[static_cast<size_t>(kept++)] = std::move(old);
        }
        m_entries = std::move(entries);
        m_hashes.assign(newSize, -1);
        m_nextfree = kept;
        for (int32_t s = 0; s < kept; ++s) {
            DictionaryEntry& entry = m_entries[static_cast<size_t>(s)];
            const size_t bucket = entry.hash % newSize;
            entry.previous = -1;
            entry.next = m_hashes[bucket];
            if (entry.next == s)
                platform::Debug::LogError(u"THashList.Resize create infinit loop");
            if (entry.next >= 0)
                m_entries[static_cast<size_t>(entry.next)].previous = s;
            m_hashes[bucket] = s;
        }
    }

    std::vector<int32_t> m_hashes;
    std::vector<DictionaryEntry> m_entries;
    int32_t m_nextfree = 0;
    int32_t m_nbItems = 0;
};

// A hash list of TString objects, with no behaviour of its own.
class THashStrings : public THashList<TString> {
};

} // namespace baselib
