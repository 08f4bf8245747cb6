// Decoders behind the stand-in's audio clips: WAV (and the other formats libsndfile reads)
// into interleaved floats, and MP3 scanned with libmpg123 for its format and decoded length.
// Both read only the given bytes and raise IOException with a short reason when the bytes
// are not audio they can read. Any thread.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace platform::audio {

struct DecodedAudio {
    int32_t channels = 0;
    int32_t frequency = 0;
    int64_t frames = 0;
    std::vector<float> samples; // interleaved; empty for a scan
};

DecodedAudio DecodeSampledFile(std::span<const uint8_t> bytes);
DecodedAudio ScanMpegFile(std::span<const uint8_t> bytes);

} // namespace platform::audio
