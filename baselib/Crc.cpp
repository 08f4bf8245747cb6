#include "baselib/Crc.h"

#include <array>

namespace baselib {

namespace {

// table[0] is the byte-wise table; table[k][b] advances the CRC of byte b by k more zero
// bytes, so eight bytes can be folded per round (slicing by eight).
using Tables = std::array<std::array<uint32_t, 256>, 8>;

constexpr Tables MakeTables()
{
    Tables t {};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1U) ? 0xEDB88320U ^ (c >> 1) : c >> 1;
        t[0][n] = c;
    }
    for (uint32_t n = 0; n < 256; ++n)
        for (size_t k = 1; k < 8; ++k)
            t[k][n] = t[0][t[k - 1][n] & 0xFFU] ^ (t[k - 1][n] >> 8);
    return t;
}

constexpr Tables kTables = MakeTables();

} // namespace

uint32_t Crc::Continue(uint32_t crc, const uint8_t* data, size_t len)
{
    if (len == 0)
        return crc;
    uint32_t c = crc ^ 0xFFFFFFFFU;
    while (len >= 8) {
        const uint32_t lo = c ^ (uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 | uint32_t(data[3]) << 24);
        c = kTables[7][lo & 0xFFU] ^ kTables[6][(lo >> 8) & 0xFFU] ^ kTables[5][(lo >> 16) & 0xFFU] ^ kTables[4][lo >> 24]
            ^ kTables[3][data[4]] ^ kTables[2][data[5]] ^ kTables[1][data[6]] ^ kTables[0][data[7]];
        data += 8;
        len -= 8;
    }
    while (len-- > 0)
        c = kTables[0][(c ^ *data++) & 0xFFU] ^ (c >> 8);
    return c ^ 0xFFFFFFFFU;
}

} // namespace baselib
