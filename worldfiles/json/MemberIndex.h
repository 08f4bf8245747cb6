// Finds a repeated key among the members of a JSON object being read, in constant expected
// time per member, so that an object of many keys costs no more than its text. A small object
// is searched directly; from kDirect members on, an open-addressing table of member positions
// under a hash keyed once per process (SipHash), so that keys made to collide cannot pile into
// one slot. The caller keeps the keys; the index keeps positions and hashes. One object at a
// time; one thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace worldfiles::detail {

class MemberIndex {
public:
    static constexpr size_t npos = static_cast<size_t>(-1);
    static constexpr size_t kDirect = 8;

    // A new object begins.
    void Clear()
    {
        m_hashes.clear();
        m_slots.clear();
    }

    // The position of `key` among the first `count` members (keyAt(i) is member i's key), or
    // npos: the key is then taken as member `count`, which the caller adds.
    template <class KeyAt>
    size_t FindOrAdd(std::string_view key, size_t count, KeyAt&& keyAt)
    {
        if (count < kDirect) {
            for (size_t i = 0; i < count; ++i)
                if (keyAt(i) == key)
                    return i;
            return npos;
        }
        if (m_hashes.size() < count)
            for (size_t i = m_hashes.size(); i < count; ++i)
                Insert(Hash(keyAt(i)), i);
        const uint64_t hash = Hash(key);
        const size_t mask = m_slots.size() - 1;
        for (size_t s = static_cast<size_t>(hash) & mask;; s = (s + 1) & mask) {
            const uint32_t entry = m_slots[s];
            if (entry == 0)
                break;
            const size_t at = entry - 1;
            if (m_hashes[at] == hash && keyAt(at) == key)
                return at;
        }
        Insert(hash, count);
        return npos;
    }

    static uint64_t Hash(std::string_view key);

private:
    void Insert(uint64_t hash, size_t position);
    void Place(uint64_t hash, size_t position);

    std::vector<uint64_t> m_hashes;  // by member position
    std::vector<uint32_t> m_slots;   // position + 1; 0 is free; a power of two, at most half full
};

} // namespace worldfiles::detail
