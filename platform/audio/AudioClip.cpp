/*
 * Makes sound clips from float samples or from compressed bytes, and frees that data on request.
 * Both factories pass the format and frame count to the constructor and then move the data into
 * the buffer that fits the load type. The length is worked out from the stored count and rate, so
 * it outlives the data.
 */
#include "platform/audio/AudioClip.h"

namespace platform {

const lang::TypeInfo& AudioClip::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Engine", .name = "AudioClip",
        .baseType = &EngineObject::StaticType() });
    return type;
}

AudioClip::AudioClip(std::u16string name, int32_t channels, int32_t frequency, int64_t samples, LoadType loadType)
    : EngineObject(std::move(name)), m_channels(channels), m_frequency(frequency), m_samples(samples), m_loadType(loadType)
{
}

lang::Ref<AudioClip> AudioClip::Create(std::u16string name, int32_t channels, int32_t frequency, std::vector<float> samples)
{
    // A channel count of 0 or less gives 0 frames instead of a bad division. 7 floats in 2
    // channels count as 3 frames.
    int64_t frames = channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0;
    auto clip = lang::MakeRef<AudioClip>(std::move(name), channels, frequency, frames, LoadType::DecompressOnLoad);
    clip->m_data = std::move(samples);
    return clip;
}

lang::Ref<AudioClip> AudioClip::CreateCompressed(std::u16string name, int32_t channels, int32_t frequency, int64_t samples,
                                                 std::vector<uint8_t> bytes)
{
    auto clip = lang::MakeRef<AudioClip>(std::move(name), channels, frequency, samples, LoadType::CompressedInMemory);
    clip->m_bytes = std::move(bytes);
    return clip;
}

float AudioClip::length() const
{
    return m_frequency > 0 ? static_cast<float>(static_cast<double>(m_samples) / m_frequency) : 0.0f;
}

bool AudioClip::UnloadAudioData()
{
    // Swapping with an empty temporary gives the memory back; clear() would keep the capacity.
    std::vector<float>().swap(m_data);
    std::vector<uint8_t>().swap(m_bytes);
    m_dataLoaded = false;
    return true;
}

} // namespace platform
