// A clip of sound samples, as the platform engine's audio clips: a name, a channel count, a
// sample rate and a length in sample frames. A decompressed clip holds its samples as
// interleaved floats; a compressed clip (MP3) holds the file's bytes and its decoded length.
// UnloadAudioData drops the samples or bytes but keeps the length; a destroyed clip counts
// as null to the sources that refer to it. Clips come from AudioFileRequest or Create.
// Main thread only.
#pragma once

#include "platform/scene/EngineObject.h"

#include <cstdint>
#include <vector>

namespace platform {

class AudioClip final : public EngineObject {
    MORVANE_OBJECT_TYPE(AudioClip)
public:
    enum class LoadType { DecompressOnLoad, CompressedInMemory };

    AudioClip(std::u16string name, int32_t channels, int32_t frequency, int64_t samples, LoadType loadType);

    // A decompressed clip of the given interleaved samples (frames = size / channels).
    static lang::Ref<AudioClip> Create(std::u16string name, int32_t channels, int32_t frequency, std::vector<float> samples);
    // A compressed clip that keeps the file's bytes.
    static lang::Ref<AudioClip> CreateCompressed(std::u16string name, int32_t channels, int32_t frequency, int64_t samples,
                                                 std::vector<uint8_t> bytes);

    int32_t channels() const { return m_channels; }
    int32_t frequency() const { return m_frequency; }
    // Sample frames.
    int64_t samples() const { return m_samples; }
    // Seconds; 0 for a clip without a sample rate.
    float length() const;
    LoadType loadType() const { return m_loadType; }
    bool dataLoaded() const { return m_dataLoaded; }

    const std::vector<float>& Samples() const { return m_data; }
    const std::vector<uint8_t>& CompressedBytes() const { return m_bytes; }

    // Frees the samples (or bytes); the length stays. Answers true.
    bool UnloadAudioData();

private:
    int32_t m_channels;
    int32_t m_frequency;
    int64_t m_samples;
    LoadType m_loadType;
    bool m_dataLoaded = true;
    std::vector<float> m_data;
    std::vector<uint8_t> m_bytes;
};

} // namespace platform
