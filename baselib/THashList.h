// The base library's hash table of named objects, with the native core's rules: entries are
// keyed by the name hash (NameHash), looked up exactly or ignoring ASCII case, kept in slots
// handed out in increasing order, enumerated in slot order; table sizes come from a fixed
// list of primes, at least doubling on each growth. Adding an object under a name already
// present (exactly) replaces the value in place. Among entries that match a lookup, the most
// recently added wins.
// A slot is dead when it holds no value, so a name that hashes to 0 is a live entry like any
// other; a growth whose table is at least half dead slots compacts them instead of growing
// (live entries keep their order), so removals do not make the table grow without bound.
// Each entry's lookup data (hash, chain link, value pointer and the key's units) sits in one
// record of a packed array, so a lookup reads the bucket head (which also holds the first
// entry's hash, so a lookup that must pass it by does not wait for its record) and then one or
// two adjacent cache lines per entry it examines. Large arrays sit on huge pages where the
// system offers them (LargePageAllocator.h). The TryGet forms return a raw pointer, valid
// while the list holds the value.
// The TryGet forms given a name alone do not compute the name hash: its chain of multiplies is
// longer than the rest of the lookup. They go through a second index of the same records,
// keyed by a hash of the case-folded units that is computed in parallel (KeyIndexHash, never
// observable). Each record notes whether its hash is its own name's hash; a record whose key
// matches the name matches the name hash exactly when it is, so such a lookup finds the same
// entry as one through the name hash. Both indexes keep each chain newest first.
// Not synchronised: one thread at a time. An enumerator of a list owned by a Ref walks the
// list itself; one of a list held by value walks a copy of its values taken when it is made.
#pragma once

#include "baselib/LargePageAllocator.h"
#include "baselib/NameHash.h"
#include "baselib/StringReference.h"
#include "baselib/THashListObject.h"
#include "baselib/TList.h"
#include "baselib/TString.h"
#include "lang/Cast.h"
#include "lang/Enumerable.h"
#include "lang/Exception.h"
#include "platform/Log.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
class THashList : public lang::Object, public lang::IEnumerable {
public:
    static constexpr int32_t initialsize = 23;

    static const lang::TypeInfo& StaticType()
    {
        static const lang::TypeInfo& type =
            lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "", .name = "THashList`1", .baseType = &lang::Object::StaticType() });
        return type;
    }
    const lang::TypeInfo& GetType() const override { return StaticType(); }

    THashList() { Initialize(); }
    THashList(const THashList&) = default;
    THashList& operator=(const THashList&) = default;
    ~THashList() override = default;

    static uint32_t GetHashcode(const NullableText& name) { return NameHashOf(name); }
    static uint32_t GetHashcode(const StringReference& name) { return NameHash(name); }

    void Initialize() { Reset(static_cast<size_t>(initialsize)); }

    void AddObject(const lang::Ref<T>& obj) { AddObject(obj, lang::deref(obj).HashId()); }
    void AddObjectEncoded(const lang::Ref<T>& obj) { AddObject(obj); }
    void AddObject(const lang::Ref<T>& obj, uint32_t hashcode)
    {
        T& object = lang::deref(obj);
        const std::optional<std::u16string> name = object.Name();
        const KeyView key = name ? KeyView { name->data(), static_cast<int64_t>(name->size()) } : KeyView { nullptr, kNullKey };
        if (m_nextfree >= TableLength())
            Resize();
        const size_t bucket = Bucket(hashcode);
        for (uint32_t at = m_heads[bucket].at; at != kNone;) {
            Record& record = RecordAt(at);
            if (record.hash == hashcode && KeyEquals(record, key)) {
                m_values[Index(record.slot)] = obj;
                record.value = &object;
                return;
            }
            at = record.next;
        }
        const int32_t slot = m_nextfree;
        const uint32_t head = m_heads[bucket].at;
        const uint32_t tag = KeyTag(key, hashcode);
        const size_t keyBucket = KeyBucket(tag);
        const uint32_t keyHead = m_keyHeads[keyBucket].at;
        const uint32_t at = AppendRecord(
            Record{ hashcode, name ? static_cast<int32_t>(name->size()) : kNullKey, head, slot, &object, tag, keyHead }, key);
        ++m_nextfree;
        ++m_nbItems;
        if (head == at)
            platform::Debug::LogError(u"Infinite loop created THashList.AddObject fin : @" + Num(slot) + u"/" + Num(TableLength()) + u" nextfree "
                                      + Num(m_nextfree) + u" => entryLocation " + Num(RecordAt(head).slot) + u" key " + name.value_or(u"")
                                      + u" overrided:False value: " + object.ToString());
        m_values[Index(slot)] = obj;
        m_positions[Index(slot)] = at;
        m_previous[Index(slot)] = kNone;
        m_keyPrevious[Index(slot)] = kNone;
        if (head != kNone)
            m_previous[Index(RecordAt(head).slot)] = at;
        if (keyHead != kNone)
            m_keyPrevious[Index(RecordAt(keyHead).slot)] = at;
        m_heads[bucket] = { at, hashcode };
        m_keyHeads[keyBucket] = { at, tag };
    }

    virtual lang::Ref<T> GetObject(uint32_t hashcode) const { return ValueAt(Find(hashcode)); }
    virtual lang::Ref<T> GetObject(const NullableText& name) const { return GetObject(NameHashOf(name), name); }
    virtual lang::Ref<T> GetObject(uint32_t hashcode, const NullableText& key) const { return ValueAt(FindExact(hashcode, key)); }
    virtual lang::Ref<T> GetObjectEncoded(const NullableText& name) const { return GetObjectIgnoreCase(name); }
    virtual lang::Ref<T> GetObjectEncoded(uint32_t hashcode, const NullableText& name) const { return GetObjectIgnoreCase(hashcode, name); }
    virtual lang::Ref<T> GetObjectIgnoreCase(const NullableText& key) const { return GetObjectIgnoreCase(NameHashOf(key), key); }
    virtual lang::Ref<T> GetObjectIgnoreCase(uint32_t hashcode, const NullableText& key) const
    {
        return ValueAt(FindIgnoreCase(hashcode, key));
    }
    virtual lang::Ref<T> GetObjectIgnoreCase(uint32_t hashcode, const StringReference& key) const
    {
        return ValueAt(FindIgnoreCase(hashcode, key));
    }
    virtual lang::Ref<T> GetObjectIgnoreCase(const StringReference& key) const { return GetObjectIgnoreCase(NameHash(key), key); }

    // The same lookups without touching reference counts: null when nothing matches.
    T* TryGetObject(const NullableText& name) const { return PointerAt(FindByName(name, false)); }
    T* TryGetObject(uint32_t hashcode, const NullableText& key) const { return PointerAt(FindExact(hashcode, key)); }
    T* TryGetObjectIgnoreCase(const NullableText& key) const { return PointerAt(FindByName(key, true)); }
    T* TryGetObjectIgnoreCase(uint32_t hashcode, const NullableText& key) const { return PointerAt(FindIgnoreCase(hashcode, key)); }

    void RemoveObject(const lang::Ref<T>& obj)
    {
        const std::optional<std::u16string> name = lang::deref(obj).Name();
        RemoveObject(obj, NameHashOf(name ? NullableText(*name) : std::nullopt));
    }
    void RemoveObjectEncoded(const lang::Ref<T>& obj) { RemoveObject(obj); }
    void RemoveObject(const lang::Ref<T>& obj, uint32_t hashcode)
    {
        const T& object = lang::deref(obj);
        const std::optional<std::u16string> name = object.Name();
        const Record* found = FindExact(hashcode, name ? NullableText(*name) : std::nullopt);
        if (!found)
            return;
        const size_t slot = Index(found->slot);
        if (!m_values[slot] || !m_values[slot]->Equals(object))
            return;
        const uint32_t at = m_positions[slot];
        Record& record = RecordAt(at);
        const size_t bucket = Bucket(hashcode);
        if (m_heads[bucket].at == at)
            m_heads[bucket] = { record.next, record.next != kNone ? RecordAt(record.next).hash : 0 };
        const uint32_t previous = m_previous[slot];
        if (previous != kNone) {
            if (previous == record.next)
                platform::Debug::LogError(u"infinite loop create previous == next");
            RecordAt(previous).next = record.next;
        }
        if (record.next != kNone)
            m_previous[Index(RecordAt(record.next).slot)] = previous;
        const size_t keyBucket = KeyBucket(record.keyTag);
        if (m_keyHeads[keyBucket].at == at)
            m_keyHeads[keyBucket] = { record.keyNext, record.keyNext != kNone ? RecordAt(record.keyNext).keyTag : 0 };
        const uint32_t keyPrevious = m_keyPrevious[slot];
        if (keyPrevious != kNone)
            RecordAt(keyPrevious).keyNext = record.keyNext;
        if (record.keyNext != kNone)
            m_keyPrevious[Index(RecordAt(record.keyNext).slot)] = keyPrevious;
        record.hash = 0;
        record.next = kNone;
        record.value = nullptr;
        record.keyNext = kNone;
        m_previous[slot] = kNone;
        m_keyPrevious[slot] = kNone;
        m_values[slot].reset();
        --m_nbItems;
    }

    int32_t Count() const { return m_nbItems; }
    int32_t Size() const { return m_nbItems; }
    int32_t TableLength() const { return static_cast<int32_t>(m_heads.size()); }
    int32_t NextFree() const { return m_nextfree; }

    bool Contains(const lang::Ref<T>& obj) const
    {
        const T& o = lang::deref(obj);
        const std::optional<std::u16string> name = o.Name();
        return FindExact(o.HashId(), name ? NullableText(*name) : std::nullopt) != nullptr;
    }
    bool HasKey(uint32_t hashcode) const { return Find(hashcode) != nullptr; }

    // The live values in slot order; Reset raises NotSupportedException.
    lang::Ref<lang::Enumerator> GetEnumerator() override
    {
        auto self = std::static_pointer_cast<const THashList>(weak_from_this().lock());
        return lang::MakeRef<SlotEnumerator>(self, self ? std::vector<lang::Ref<T>>() : GetArray());
    }
    std::vector<lang::Ref<T>> GetArray() const
    {
        std::vector<lang::Ref<T>> values;
        values.reserve(static_cast<size_t>(m_nbItems));
        ForEach([&](const lang::Ref<T>& v) { values.push_back(v); });
        return values;
    }
    TList<lang::Ref<T>> GetList() const
    {
        TList<lang::Ref<T>> list;
        ForEach([&](const lang::Ref<T>& v) { list.Add(v); });
        return list;
    }
    template <class F>
    void ForEach(F&& f) const
    {
        for (int32_t s = 0; s < m_nextfree; ++s)
            if (const lang::Ref<T>& v = m_values[Index(s)])
                f(v);
    }

    void Clear(bool removeVals)
    {
        if (removeVals)
            DisposeValues();
        Initialize();
    }
    void Dispose()
    {
        DisposeValues();
        Reset(0);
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
    static constexpr int32_t kNullKey = -1;
    static constexpr uint32_t kNone = UINT32_MAX;
    // Records start on 8-byte boundaries; positions count 8-byte units.
    static constexpr size_t kUnit = 8;

    // One entry's lookup data; the key's UTF-16 units follow the header. A removed entry's
    // record stays in place, with no value, until the next growth or compaction.
    struct Record {
        uint32_t hash;
        int32_t keyLength;  // kNullKey for a null name
        uint32_t next;      // position of the next record of the bucket, kNone at the end
        int32_t slot;
        T* value;
        uint32_t keyTag;    // KeyTag of the key and hash
        uint32_t keyNext;   // position of the next record of the name index's bucket
    };
    static_assert(sizeof(Record) % kUnit == 0);

    // A bucket's first record: its position (kNone for an empty bucket) and its hash (its
    // key tag in the name index).
    struct BucketHead {
        uint32_t at;
        uint32_t hash;
    };

    // A key as the records keep it: its units and length, kNullKey for a null name.
    struct KeyView {
        const char16_t* units;
        int64_t length;
    };
    static KeyView ViewOf(const NullableText& key)
    {
        return key ? KeyView { key->data(), static_cast<int64_t>(key->size()) } : KeyView { nullptr, kNullKey };
    }

    class SlotEnumerator final : public lang::Enumerator {
    public:
        SlotEnumerator(lang::Ref<const THashList> list, std::vector<lang::Ref<T>> copy) : m_list(std::move(list)), m_copy(std::move(copy)) {}

        bool MoveNext() override
        {
            m_current.reset();
            if (m_list) {
                while (m_position < m_list->m_nextfree && !m_current)
                    m_current = m_list->m_values[Index(m_position++)];
            } else if (static_cast<size_t>(m_position) < m_copy.size()) {
                m_current = m_copy[Index(m_position++)];
            }
            return m_current != nullptr;
        }
        lang::Ref<lang::Object> Current() const override
        {
            if (!m_current)
                lang::Throw<lang::InvalidOperationException>(u"Enumeration has either not started or has already finished.");
            return m_current;
        }
        void Reset() override { lang::Throw<lang::NotSupportedException>(); }

    private:
        lang::Ref<const THashList> m_list;
        std::vector<lang::Ref<T>> m_copy;
        int32_t m_position = 0;
        lang::Ref<T> m_current;
    };

    static size_t Index(int32_t slot) { return static_cast<size_t>(slot); }
    static std::u16string Num(int64_t v)
    {
        const std::string s = std::to_string(v);
        return std::u16string(s.begin(), s.end());
    }

    // hash mod table length without a division (exact for 32-bit operands).
    size_t Bucket(uint32_t hash) const
    {
        const uint64_t low = m_modMultiplier * hash;
        return static_cast<size_t>((static_cast<unsigned __int128>(low) * m_heads.size()) >> 64);
    }

    // The name index: a hash of the key's units with bit 5 of each unit set, which takes
    // 'A'..'Z' to 'a'..'z' (so keys equal ignoring ASCII case hash alike; the few other units it
    // pairs only share a bucket), and of its length. Keys longer than sixteen bytes are taken
    // sixteen bytes a step (the last step ending at the key's end) into two multiply chains, one
    // per half: few instructions and a short dependency chain, so that a lookup leaves the
    // processor room to overlap the next one's memory reads with its own. (No 128-bit product:
    // the compiler passes its halves through the stack, which ties a lookup's hash to the
    // previous lookup's pending stores.)
    [[gnu::always_inline]] static uint64_t Finish(uint64_t lo, uint64_t hi)
    {
        uint64_t h = lo ^ std::rotl(hi, 32);
        h ^= h >> 32;
        h *= 0xD6E8FEB86659FD93ull;
        return h ^ (h >> 29);
    }
    template <class Word>
    static uint64_t FoldedWord(const std::byte* at)
    {
        Word word;
        std::memcpy(&word, at, sizeof word);
        return static_cast<uint64_t>(word) | 0x0020002000200020ull;
    }
    [[gnu::always_inline]] static uint64_t KeyIndexHash(KeyView key)
    {
        constexpr uint64_t k0 = 0xA0761D6478BD642Full, k1 = 0xE7037ED1A0B428DBull;
        constexpr uint64_t m0 = 0x9E3779B97F4A7C15ull, m1 = 0xC2B2AE3D27D4EB4Full;
        const auto* units = reinterpret_cast<const std::byte*>(key.units);
        const size_t bytes = key.length > 0 ? static_cast<size_t>(key.length) * sizeof(char16_t) : 0;
        const uint64_t seed = k1 ^ static_cast<uint64_t>(key.length);
        uint64_t a = 0, b = 0;
        if (bytes > 16) {
            uint64_t lo = k0, hi = seed;
            auto step = [&](size_t at) {
#if defined(__SSE2__)
                const __m128i folded = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(units + at)), _mm_set1_epi16(0x20));
                lo = (lo + static_cast<uint64_t>(_mm_cvtsi128_si64(folded))) * m0;
                hi = (hi + static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(folded, folded)))) * m1;
#else
                lo = (lo + FoldedWord<uint64_t>(units + at)) * m0;
                hi = (hi + FoldedWord<uint64_t>(units + at + 8)) * m1;
#endif
            };
            for (size_t at = 0; at + 16 < bytes; at += 16)
                step(at);
            step(bytes - 16);
            return Finish(lo, hi);
        }
        if (bytes >= 8) {
            a = FoldedWord<uint64_t>(units);
            b = FoldedWord<uint64_t>(units + bytes - 8);
        } else if (bytes >= 4) {
            a = FoldedWord<uint32_t>(units);
            b = FoldedWord<uint32_t>(units + bytes - 4);
        } else if (bytes == 2) {
            a = FoldedWord<uint16_t>(units);
        }
        return Finish((a ^ k0) * m0, (b ^ seed) * m1);
    }
    // A record's tag in the name index: the index hash with its low bit set when the record's
    // hash is its key's own name hash, the only records a lookup by name alone can match.
    static uint32_t KeyTag(KeyView key, uint32_t hashcode)
    {
        const uint64_t h = KeyIndexHash(key);
        const uint32_t own = key.length == kNullKey ? kEmptyNameHash : NameHash(std::u16string_view(key.units, static_cast<size_t>(key.length)));
        return (static_cast<uint32_t>(h ^ (h >> 32)) & ~1u) | (hashcode == own ? 1u : 0u);
    }
    [[gnu::always_inline]] static uint32_t NameTag(KeyView key)
    {
        const uint64_t h = KeyIndexHash(key);
        return static_cast<uint32_t>(h ^ (h >> 32)) | 1u;
    }
    // The bucket is taken from the tag without its low bit, so both kinds of record of one key
    // share a bucket; the index has a power-of-two length.
    size_t KeyBucket(uint32_t tag) const
    {
        return static_cast<size_t>(((static_cast<uint64_t>(tag | 1u) * 0x9E3779B97F4A7C15ull) >> 32) & m_keyMask);
    }

    static size_t RecordUnits(int32_t keyLength)
    {
        const size_t units = keyLength > 0 ? static_cast<size_t>(keyLength) : 0;
        return (sizeof(Record) + units * sizeof(char16_t) + kUnit - 1) / kUnit;
    }
    Record& RecordAt(uint32_t at) { return *std::launder(reinterpret_cast<Record*>(m_records.data() + at * kUnit)); }
    const Record& RecordAt(uint32_t at) const { return *std::launder(reinterpret_cast<const Record*>(m_records.data() + at * kUnit)); }
    static const char16_t* KeyUnits(const Record& record) { return reinterpret_cast<const char16_t*>(reinterpret_cast<const std::byte*>(&record) + sizeof(Record)); }
    static std::u16string_view KeyOf(const Record& record) { return { KeyUnits(record), static_cast<size_t>(record.keyLength) }; }

    // Appends a record and its key units; the position it was given.
    uint32_t AppendRecord(const Record& record, KeyView key)
    {
        const size_t at = m_records.size() / kUnit;
        const size_t units = RecordUnits(record.keyLength);
        if (at + units >= kNone)
            lang::Throw<lang::NotImplementedException>(u"Too large array");
        m_records.resize((at + units) * kUnit);
        std::byte* place = m_records.data() + at * kUnit;
        new (place) Record(record);
        if (key.length > 0)
            std::memcpy(place + sizeof(Record), key.units, static_cast<size_t>(key.length) * sizeof(char16_t));
        return static_cast<uint32_t>(at);
    }

    [[gnu::always_inline]] static bool KeyEquals(const Record& record, KeyView key)
    {
        return record.keyLength == key.length && (key.length <= 0 || UnitsEqual(KeyUnits(record), key.units, static_cast<size_t>(key.length)));
    }
    // Inline, eight units a step (the last eight read again for the rest); shorter keys in two
    // overlapping reads, with no loop: a call to memcmp costs more than the short keys it
    // compares.
    [[gnu::always_inline]] static bool UnitsEqual(const char16_t* a, const char16_t* b, size_t n)
    {
#if defined(__SSE2__)
        if (n >= 8) {
            // Blocks of eight units compared without a branch each; the last block ends at n.
            __m128i equal = _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + n - 8)),
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + n - 8)));
            for (size_t i = 0; i + 8 < n; i += 8)
                equal = _mm_and_si128(equal, _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i)),
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i))));
            return _mm_movemask_epi8(equal) == 0xFFFF;
        }
#endif
        uint64_t x = 0, y = 0;
        if (n >= 4) {
            for (size_t i = 0; i + 4 < n; i += 4) {
                std::memcpy(&x, a + i, sizeof x);
                std::memcpy(&y, b + i, sizeof y);
                if (x != y)
                    return false;
            }
            std::memcpy(&x, a + n - 4, sizeof x);
            std::memcpy(&y, b + n - 4, sizeof y);
            return x == y;
        }
        if (n >= 2) {
            uint32_t p, q, r, t;
            std::memcpy(&p, a, sizeof p);
            std::memcpy(&q, b, sizeof q);
            std::memcpy(&r, a + n - 2, sizeof r);
            std::memcpy(&t, b + n - 2, sizeof t);
            return ((p ^ q) | (r ^ t)) == 0;
        }
        return n == 0 || a[0] == b[0];
    }
    // Equal lengths and each pair of units equal or equal once 'A'..'Z' are folded.
    [[gnu::always_inline]] static bool KeyEqualsIgnoreCase(const Record& record, KeyView key)
    {
        if (record.keyLength != key.length)
            return false;
        if (key.length <= 0)
            return true;
        const char16_t* stored = KeyUnits(record);
        const size_t n = static_cast<size_t>(key.length);
        return UnitsEqual(stored, key.units, n) || UnitsEqualIgnoringCase(stored, key.units, n);
    }
    [[gnu::noinline]] static bool UnitsEqualIgnoringCase(const char16_t* a, const char16_t* b, size_t n)
    {
        for (size_t i = 0; i < n; ++i)
            if (a[i] != b[i] && FoldAscii(a[i]) != FoldAscii(b[i]))
                return false;
        return true;
    }

    template <class Match>
    const Record* FindWhere(uint32_t hashcode, Match&& match) const
    {
        if (m_heads.empty())
            return nullptr;
        const BucketHead head = m_heads[Bucket(hashcode)];
        uint32_t at = head.at;
        // The head's hash sits beside its position: a lookup whose entry is not the head
        // learns it from the bucket alone, and the branch that follows rarely waits on the
        // record's cache line.
        if (at != kNone && head.hash != hashcode)
            at = RecordAt(at).next;
        while (at != kNone) {
            const Record& record = RecordAt(at);
            if (record.hash == hashcode && match(record))
                return &record;
            at = record.next;
        }
        return nullptr;
    }
    const Record* Find(uint32_t hashcode) const
    {
        return FindWhere(hashcode, [](const Record&) { return true; });
    }
    const Record* FindExact(uint32_t hashcode, const NullableText& name) const
    {
        const KeyView key = ViewOf(name);
        return FindWhere(hashcode, [&](const Record& r) { return KeyEquals(r, key); });
    }
    const Record* FindIgnoreCase(uint32_t hashcode, const NullableText& name) const
    {
        const KeyView key = ViewOf(name);
        return FindWhere(hashcode, [&](const Record& r) { return KeyEqualsIgnoreCase(r, key); });
    }
    // The newest record whose key matches the name and whose hash is the name's hash. The
    // bucket's first record is the usual answer; the rest of the chain is walked out of line,
    // which keeps the usual path short.
    const Record* FindByName(const NullableText& name, bool ignoreCase) const
    {
        if (m_keyHeads.empty())
            return nullptr;
        const KeyView key = ViewOf(name);
        const uint32_t tag = NameTag(key);
        const BucketHead head = m_keyHeads[KeyBucket(tag)];
        if (head.at == kNone)
            return nullptr;
        const Record& first = RecordAt(head.at);
        if (head.hash == tag && NameMatches(first, key, ignoreCase))
            return &first;
        return FindByNameFrom(first.keyNext, key, tag, ignoreCase);
    }
    [[gnu::noinline]] const Record* FindByNameFrom(uint32_t at, KeyView key, uint32_t tag, bool ignoreCase) const
    {
        while (at != kNone) {
            const Record& record = RecordAt(at);
            if (record.keyTag == tag && NameMatches(record, key, ignoreCase))
                return &record;
            at = record.keyNext;
        }
        return nullptr;
    }
    [[gnu::always_inline]] static bool NameMatches(const Record& record, KeyView key, bool ignoreCase)
    {
        return ignoreCase ? KeyEqualsIgnoreCase(record, key) : KeyEquals(record, key);
    }
    const Record* FindIgnoreCase(uint32_t hashcode, const StringReference& key) const
    {
        return FindWhere(hashcode, [&](const Record& r) {
            return TString::FastEgalLower(r.keyLength == kNullKey ? NullableText() : NullableText(KeyOf(r)), key);
        });
    }
    lang::Ref<T> ValueAt(const Record* record) const { return record ? m_values[Index(record->slot)] : nullptr; }
    static T* PointerAt(const Record* record) { return record ? record->value : nullptr; }

    void DisposeValues()
    {
        for (int32_t s = 0; s < m_nextfree; ++s)
            if (const lang::Ref<T>& v = m_values[Index(s)])
                v->Dispose();
    }

    // Empty arrays of the given length, every link cleared.
    void Reset(size_t length)
    {
        m_heads.assign(length, BucketHead { kNone, 0 });
        m_keyHeads.assign(length ? std::bit_ceil(length) : 0, BucketHead { kNone, 0 });
        m_keyMask = length ? std::bit_ceil(length) - 1 : 0;
        m_records = decltype(m_records)();
        m_positions.assign(length, kNone);
        m_previous.assign(length, kNone);
        m_keyPrevious.assign(length, kNone);
        m_values.assign(length, nullptr);
        m_modMultiplier = length ? UINT64_MAX / length + 1 : 0;
        m_nextfree = 0;
        m_nbItems = 0;
    }

    void Resize()
    {
        const size_t length = m_heads.size();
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
        // Built aside, so a failed allocation leaves this list as it was.
        THashList grown(newSize);
        size_t bytes = 0;
        ForEachLiveRecord([&](const Record& r) { bytes += RecordUnits(r.keyLength) * kUnit; });
        grown.m_records.reserve(bytes);
        ForEachLiveRecord([&](const Record& r) {
            const int32_t slot = grown.m_nextfree++;
            const uint32_t at = grown.AppendRecord(Record{ r.hash, r.keyLength, kNone, slot, r.value, r.keyTag, kNone },
                                                   KeyView { KeyUnits(r), r.keyLength });
            grown.m_positions[Index(slot)] = at;
            grown.m_values[Index(slot)] = m_values[Index(r.slot)];
        });
        for (int32_t s = 0; s < grown.m_nextfree; ++s) {
            const uint32_t at = grown.m_positions[Index(s)];
            Record& record = grown.RecordAt(at);
            const size_t bucket = grown.Bucket(record.hash);
            record.next = grown.m_heads[bucket].at;
            if (record.next == at)
                platform::Debug::LogError(u"THashList.Resize create infinit loop");
            if (record.next != kNone)
                grown.m_previous[Index(grown.RecordAt(record.next).slot)] = at;
            grown.m_heads[bucket] = { at, record.hash };
            const size_t keyBucket = grown.KeyBucket(record.keyTag);
            record.keyNext = grown.m_keyHeads[keyBucket].at;
            if (record.keyNext != kNone)
                grown.m_keyPrevious[Index(grown.RecordAt(record.keyNext).slot)] = at;
            grown.m_keyHeads[keyBucket] = { at, record.keyTag };
        }
        m_heads.swap(grown.m_heads);
        m_keyHeads.swap(grown.m_keyHeads);
        m_keyMask = grown.m_keyMask;
        m_records.swap(grown.m_records);
        m_positions.swap(grown.m_positions);
        m_previous.swap(grown.m_previous);
        m_keyPrevious.swap(grown.m_keyPrevious);
        m_values.swap(grown.m_values);
        m_modMultiplier = grown.m_modMultiplier;
        m_nextfree = grown.m_nextfree;
    }

    template <class F>
    void ForEachLiveRecord(F&& f) const
    {
        for (int32_t s = 0; s < m_nextfree; ++s)
            if (m_values[Index(s)])
                f(RecordAt(m_positions[Index(s)]));
    }

    explicit THashList(size_t length) { Reset(length); }

    std::vector<BucketHead, LargePageAllocator<BucketHead>> m_heads; // per bucket: its first record
    std::vector<BucketHead, LargePageAllocator<BucketHead>> m_keyHeads; // the name index's buckets
    std::vector<std::byte, LargePageAllocator<std::byte>> m_records; // records in slot order
    std::vector<uint32_t> m_positions;  // per slot: its record's position
    std::vector<uint32_t> m_previous;   // per slot: position of the previous record of its bucket
    std::vector<uint32_t> m_keyPrevious; // per slot: the same in the name index
    std::vector<lang::Ref<T>> m_values; // per slot: the value, null when dead or unused
    uint64_t m_modMultiplier = 0;
    size_t m_keyMask = 0;
    int32_t m_nextfree = 0;
    int32_t m_nbItems = 0;
};

// A hash list of TString objects, with no behaviour of its own.
class THashStrings : public THashList<TString> {
};

} // namespace baselib
