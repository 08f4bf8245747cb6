/*
 * Hashes the keys of a JSON object's members and files their positions in the slot table that
 * FindOrAdd probes. Hash runs SipHash under the process key, Insert stores the result and grows
 * the table when it gets too full, and Place picks the slot. Positions must be inserted in order
 * without gaps, because a rebuild takes each position from its index in m_hashes.
 */
#include "worldfiles/json/MemberIndex.h"

#include <array>
#include <random>

namespace worldfiles::detail {

namespace {

uint64_t Rotl(uint64_t x, int b) { return (x << b) | (x >> (64 - b)); }

struct SipState {
    uint64_t v0, v1, v2, v3;
    void Round()
    {
        v0 += v1;
        v1 = Rotl(v1, 13);
        v1 ^= v0;
        v0 = Rotl(v0, 32);
        v2 += v3;
        v3 = Rotl(v3, 16);
        v3 ^= v2;
        v0 += v3;
        v3 = Rotl(v3, 21);
        v3 ^= v0;
        v2 += v1;
        v1 = Rotl(v1, 17);
        v1 ^= v2;
        v2 = Rotl(v2, 32);
    }
};

// The last byte is shifted in first, so p[0] ends lowest whatever the machine's byte order: bytes
// 01 02 and six zeros give 0x0201.
uint64_t LoadLittle(const unsigned char* p)
{
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

// The process's hash key, drawn once.
const std::array<uint64_t, 2>& Key()
{
    static const std::array<uint64_t, 2> key = [] {
        std::random_device device;
        std::array<uint64_t, 2> k {};
        for (uint64_t& part : k)
            part = (static_cast<uint64_t>(device()) << 32) ^ device();
        return k;
    }();
    return key;
}

// SipHash-2-4 of the text under the key (k0, k1).
uint64_t SipHash(uint64_t k0, uint64_t k1, std::string_view key)
{
    const std::array<uint64_t, 2> k { k0, k1 };
    SipState s { k[0] ^ 0x736f6d6570736575ULL, k[1] ^ 0x646f72616e646f6dULL, k[0] ^ 0x6c7967656e657261ULL, k[1] ^ 0x7465646279746573ULL };
    const auto* p = reinterpret_cast<const unsigned char*>(key.data());
    const size_t n = key.size();
    const size_t whole = n - n % 8;
    for (size_t i = 0; i < whole; i += 8) {
        const uint64_t m = LoadLittle(p + i);
        s.v3 ^= m;
        s.Round();
        s.Round();
        s.v0 ^= m;
    }
    // At most 7 tail bytes remain, so they stay below the length in the top byte: a 10-byte key
    // puts bytes 8 and 9 at shifts 0 and 8, and 10 at shift 56.
    uint64_t last = static_cast<uint64_t>(n & 0xFF) << 56;
    for (size_t i = whole; i < n; ++i)
        last |= static_cast<uint64_t>(p[i]) << (8 * (i - whole));
    s.v3 ^= last;
    s.Round();
    s.Round();
    s.v0 ^= last;
    s.v2 ^= 0xFF;
    for (int i = 0; i < 4; ++i)
        s.Round();
    return s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
}

} // namespace

uint64_t MemberIndex::Hash(std::string_view key)
{
    const auto& k = Key();
    return SipHash(k[0], k[1], key);
}

void MemberIndex::Insert(uint64_t hash, size_t position)
{
    m_hashes.push_back(hash);
    // 32 slots serve 16 members; the 17th doubles them to 64.
    if (m_hashes.size() * 2 > m_slots.size()) {
        size_t size = m_slots.empty() ? 32 : m_slots.size() * 2;
        while (size < m_hashes.size() * 2)
            size *= 2;
        m_slots.assign(size, 0);
        // The new hash is already in m_hashes, so this loop places it too, and the return keeps it
        // from being placed twice.
        for (size_t i = 0; i < m_hashes.size(); ++i)
            Place(m_hashes[i], i);
        return;
    }
    Place(hash, position);
}

void MemberIndex::Place(uint64_t hash, size_t position)
{
    const size_t mask = m_slots.size() - 1;
    size_t s = static_cast<size_t>(hash) & mask;
    // The probe ends because at least half of the slots are free after Insert's growth check.
    while (m_slots[s] != 0)
        s = (s + 1) & mask;
    m_slots[s] = static_cast<uint32_t>(position + 1);
}

} // namespace worldfiles::detail
