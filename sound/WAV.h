// Reads a RIFF/WAVE file held in memory into float samples per channel: mono or stereo,
// 16-, 8- or 4-bit samples. The "fmt " and "data" chunks are found by scanning (after an
// optional "bext" chunk at byte 12); only whole frames inside both the data chunk and the
// bytes given are read, with integer counts. A file that cannot be read (no "fmt " or
// "data" chunk, a channel count other than 1 or 2, another sample width) sets loadingError,
// logs why and leaves no samples. Pure; any thread, one object at a time.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace sound {

class WAV {
public:
    WAV(std::span<const uint8_t> wav, const std::u16string& filename = {});

    // The text the log shows for this record.
    std::u16string ToString() const;

    static float bytesToFloat(uint8_t firstByte, uint8_t secondByte);
    static float bytesToFloat(uint8_t firstByte);
    static float bytesToFloat4(uint8_t nibble);
    static int32_t bytesToInt(std::span<const uint8_t> bytes, int32_t offset);

    std::vector<float> LeftChannel;
    // Only for two channels.
    std::optional<std::vector<float>> RightChannel;
    int32_t ChannelCount = 0;
    int32_t SampleCount = 0;
    int32_t SampleRate = 0;
    bool loadingError = false;

private:
    void Read(std::span<const uint8_t> wav);
    void Fail(std::u16string_view message);
};

} // namespace sound
