// CRC-32 (ISO-HDLC: reflected polynomial 0xEDB88320, initial and final XOR 0xFFFFFFFF) over
// bytes, the checksum the resource catalogue gives for a file. compute(crc, data, len)
// continues a running checksum: compute(compute(0, a), b) equals compute(0, a + b).
// The table is built once, before first use; every function may be called from any thread.
#pragma once

#include <cstdint>
#include <span>

namespace baselib {

class Crc {
public:
    // The CRC-32 of all the bytes.
    static uint32_t compute(std::span<const uint8_t> data) { return Continue(0, data.data(), data.size()); }
    // The CRC-32 of the first len bytes, continuing from crc (0 to start); 0 for null data
    // (a missing array). An empty array leaves crc as it is, so a chain may hold empty pieces.
    static uint32_t compute(uint32_t crc, const uint8_t* data, size_t len) { return data == nullptr ? 0 : Continue(crc, data, len); }
    // A span always names an array, even an empty one (whose data() may be null).
    static uint32_t compute(uint32_t crc, std::span<const uint8_t> data) { return Continue(crc, data.data(), data.size()); }

private:
    static uint32_t Continue(uint32_t crc, const uint8_t* data, size_t len);
};

} // namespace baselib
