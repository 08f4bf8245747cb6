/*
 * Plays a clip on paper: no sound is made, and the playback state is worked out from the game
 * clock when asked for. The position is an offset in clip seconds plus the game time since
 * m_startTime, scaled by the pitch. Code that changes the pitch or the position must therefore set
 * the offset and start time together. Nothing runs when a clip ends; isPlaying notices it by
 * comparing the position with the clip's length.
 */
#include "platform/audio/AudioSource.h"

#include "platform/bundles/GameObjectTemplate.h"
#include "platform/loop/Time.h"

#include <algorithm>
#include <cmath>

namespace platform {

const lang::TypeInfo& AudioSource::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Engine", .name = "AudioSource",
        .baseType = &Behaviour::StaticType() });
    return type;
}

// The playing flag, start time, offset and play count are left out on purpose, so they take their
// defaults and a copy begins stopped with a count of 0.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other)
    , m_clip(other.m_clip)
    , m_loop(other.m_loop)
    , m_pitch(other.m_pitch)
    , m_spatialBlend(other.m_spatialBlend)
    , m_volume(other.m_volume)
    , m_panStereo(other.m_panStereo)
    , m_rolloffMode(other.m_rolloffMode)
    , m_minDistance(other.m_minDistance)
    , m_maxDistance(other.m_maxDistance)
{
}

lang::Ref<AudioClip> AudioSource::clip() const
{
    return m_clip && !m_clip->IsDestroyed() ? m_clip : nullptr;
}

void AudioSource::SetClip(const lang::Ref<AudioClip>& clip)
{
    // Compares with the stored reference, not clip(), so setting the same clip again does not
    // interrupt playback.
    if (clip != m_clip)
        Stop();
    m_clip = clip;
}

void AudioSource::SetPitch(float pitch)
{
    // Must come before the new pitch is stored. After 2 seconds at pitch 1 the offset becomes 2,
    // and only later time runs at the new pitch; without this, a change to 2 would make the
    // position jump to 4.
    Rebase();
    m_pitch = std::isfinite(pitch) ? pitch : 1.0f;
}

void AudioSource::SetSpatialBlend(float blend) { m_spatialBlend = std::clamp(std::isfinite(blend) ? blend : 0.0f, 0.0f, 1.0f); }
// Clamp lets NaN through, hence the finite check first; here a bad value means silence.
void AudioSource::SetVolume(float volume) { m_volume = std::clamp(std::isfinite(volume) ? volume : 0.0f, 0.0f, 1.0f); }
void AudioSource::SetPanStereo(float pan) { m_panStereo = std::clamp(std::isfinite(pan) ? pan : 0.0f, -1.0f, 1.0f); }

void AudioSource::SetMinDistance(float distance)
{
    if (std::isfinite(distance) && distance >= 0.0f)
        m_minDistance = distance;
}

void AudioSource::SetMaxDistance(float distance)
{
    if (std::isfinite(distance) && distance >= 0.0f)
        m_maxDistance = distance;
}

double AudioSource::Elapsed() const
{
    if (!m_playing)
        return 0.0;
    // An offset of 1 and 3 game seconds at pitch 2 give 1 + 3 * 2 = 7. The magnitude of the pitch
    // is used, so a negative one advances too, and 0 holds the position.
    return m_offset + (Time::timeAsDouble() - m_startTime) * std::fabs(m_pitch);
}

void AudioSource::Rebase()
{
    // Elapsed reads the old start time, so the offset has to be taken before the start time moves.
    m_offset = Elapsed();
    m_startTime = Time::timeAsDouble();
}

bool AudioSource::isPlaying() const
{
    auto c = clip();
    if (!m_playing || !c)
        return false;
    // m_playing stays true after a clip has run out; this comparison is what ends a source that
    // does not loop.
    return m_loop || Elapsed() < c->length();
}

float AudioSource::time() const
{
    auto c = clip();
    if (!isPlaying() || !c)
        return 0.0f;
    double elapsed = Elapsed();
    double length = c->length();
    // Wraps a looping position: 7 seconds into a 3 second clip reads as 1. The length check avoids
    // fmod by 0, which gives NaN.
    if (m_loop && length > 0.0)
        elapsed = std::fmod(elapsed, length);
    return static_cast<float>(elapsed);
}

void AudioSource::SetTime(float seconds)
{
    auto c = clip();
    double length = c ? c->length() : 0.0;
    // Without a live clip the length is 0, so the range shrinks to 0 and so does the position.
    m_offset = std::clamp(std::isfinite(seconds) ? static_cast<double>(seconds) : 0.0, 0.0, length);
    m_startTime = Time::timeAsDouble();
}

void AudioSource::Play()
{
    // A destroyed clip counts as none, so the call is not added to the play count.
    if (!clip())
        return;
    m_playing = true;
    m_offset = 0.0;
    m_startTime = Time::timeAsDouble();
    ++m_playCount;
}

void AudioSource::Stop()
{
    m_playing = false;
    m_offset = 0.0;
}

void AudioSource::RegisterTemplateReader()
{
    // Most missing fields fall back to the source's current value, which keeps the class defaults
    // in one place. Values go through the setters, so their range checks hold for templates as
    // well.
    TemplateReaders::Register<AudioSource>([](AudioSource& source, const TemplateFields& f) {
        source.SetEnabled(f.GetBool("enabled", true));
        source.SetClip(f.GetAsset<AudioClip>("clip"));
        source.SetLoop(f.GetBool("loop", source.loop()));
        source.SetPitch(f.GetFloat("pitch", source.pitch()));
        source.SetSpatialBlend(f.GetFloat("spatialBlend", source.spatialBlend()));
        source.SetVolume(f.GetFloat("volume", source.volume()));
        source.SetPanStereo(f.GetFloat("panStereo", source.panStereo()));
        if (f.Has("rolloffMode")) {
            const std::u16string mode = f.GetString("rolloffMode");
            if (mode == u"Logarithmic")
                source.SetRolloffMode(AudioRolloffMode::Logarithmic);
            else if (mode == u"Linear")
                source.SetRolloffMode(AudioRolloffMode::Linear);
            else if (mode == u"Custom")
                source.SetRolloffMode(AudioRolloffMode::Custom);
            else
                f.Fail("rolloffMode", "is not Logarithmic, Linear or Custom");
        }
        source.SetMinDistance(f.GetFloat("minDistance", source.minDistance()));
        source.SetMaxDistance(f.GetFloat("maxDistance", source.maxDistance()));
    });
}

} // namespace platform
