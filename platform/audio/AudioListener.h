// The ear of the scene, as the platform engine's audio listener: a switchable component,
// usually on a camera, with the global listener volume and pause. The stand-in mixes
// nothing; it records what a real engine would use. Main thread only.
#pragma once

#include "platform/scene/Behaviour.h"

namespace platform {

class AudioListener final : public Behaviour {
    MORVANE_OBJECT_TYPE(AudioListener)
public:
    AudioListener() = default;
    AudioListener(const AudioListener& other) = default;
    MORVANE_COMPONENT_CLONE(AudioListener)

    // 0..1 for every listener; values outside are clamped.
    static float volume() { return s_volume; }
    static void SetVolume(float volume);
    static bool pause() { return s_pause; }
    static void SetPause(bool pause) { s_pause = pause; }

    static void ResetForTests();

private:
    static inline float s_volume = 1.0f;
    static inline bool s_pause = false;
};

} // namespace platform
