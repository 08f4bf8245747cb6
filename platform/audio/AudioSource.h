// A sound player on a scene object, as the platform engine's audio sources: a clip, loop,
// pitch, spatial blend, volume (0..1), stereo pan (-1..1), the 3D fall-off (roll-off mode,
// minimum and maximum distance), a playback time, Play and Stop.
// Playback follows the engine's game clock: a source that is not looping stops by itself
// once its clip's length has played (at its pitch), and a source whose clip was destroyed
// plays nothing. A scene object may carry several sources; GetComponents lists them in the
// order they were added. The source records how often it was started, for tests. A copy made
// by Instantiate takes the settings and clip, not the playback. Main thread only.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/scene/Behaviour.h"

namespace platform {

// How the volume falls with the distance to the listener (the engine's numbering).
enum class AudioRolloffMode : int32_t {
    Logarithmic = 0,
    Linear = 1,
    Custom = 2,
};

class AudioSource final : public Behaviour {
    MORVANE_OBJECT_TYPE(AudioSource)
    MORVANE_DECLARED_FIELDS(AudioSource, m_clip, m_loop, m_pitch, m_spatialBlend, m_volume, m_panStereo, m_rolloffMode, m_minDistance, m_maxDistance)
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);
    MORVANE_COMPONENT_CLONE(AudioSource)

    // Null once the clip is destroyed.
    lang::Ref<AudioClip> clip() const;
    // Changing the clip stops the source.
    void SetClip(const lang::Ref<AudioClip>& clip);
    bool loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    float pitch() const { return m_pitch; }
    void SetPitch(float pitch);
    float spatialBlend() const { return m_spatialBlend; }
    void SetSpatialBlend(float blend);
    float volume() const { return m_volume; }
    void SetVolume(float volume);
    float panStereo() const { return m_panStereo; }
    void SetPanStereo(float pan);
    AudioRolloffMode rolloffMode() const { return m_rolloffMode; }
    void SetRolloffMode(AudioRolloffMode mode) { m_rolloffMode = mode; }
    // Full volume up to minDistance, fading out to maxDistance. A distance below 0, or one
    // that is not finite, leaves the setting as it was.
    float minDistance() const { return m_minDistance; }
    void SetMinDistance(float distance);
    float maxDistance() const { return m_maxDistance; }
    void SetMaxDistance(float distance);

    // Seconds into the clip; 0 when stopped or at the end.
    float time() const;
    void SetTime(float seconds);
    bool isPlaying() const;

    // Starts the clip from its beginning; without a clip nothing happens.
    void Play();
    void Stop();

    // Accepted Play calls since the source was made.
    int32_t PlayCount() const { return m_playCount; }

    // Reads "clip" (an audio clip asset), "loop", "pitch", "spatialBlend", "volume",
    // "panStereo", "rolloffMode" ("Logarithmic", "Linear", "Custom"), "minDistance" and
    // "maxDistance" from a template.
    static void RegisterTemplateReader();

private:
    // Seconds played so far, not wrapped.
    double Elapsed() const;
    void Rebase();

    lang::Ref<AudioClip> m_clip;
    bool m_loop = false;
    float m_pitch = 1.0f;
    float m_spatialBlend = 0.0f;
    float m_volume = 1.0f;
    float m_panStereo = 0.0f;
    AudioRolloffMode m_rolloffMode = AudioRolloffMode::Logarithmic;
    float m_minDistance = 1.0f;
    float m_maxDistance = 500.0f;
    bool m_playing = false;
    double m_startTime = 0.0;   // game time at which m_offset was played
    double m_offset = 0.0;      // clip seconds played at m_startTime
    int32_t m_playCount = 0;
};

} // namespace platform
