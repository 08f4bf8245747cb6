// The music player that the native core creates and calls by handle: one current music
// track shared by every player, with play, stop, volume, pan, position and length; it also
// makes sound objects. The MIDI operations exist and do nothing. A track is stopped before
// it is freed, and a stop while its MP3 still loads cancels the start.
// Main thread only.
#pragma once

#include "sound/TSoundEffect.h"

namespace sound {

class TSoundPlayer final : public lang::Object {
    MORVANE_OBJECT_TYPE(TSoundPlayer)
public:
    TSoundPlayer() = default;

    lang::Ref<TSoundEffect> CreateSoundEffect(const std::optional<std::u16string>& filename);
    void PlayMusic(const std::optional<std::u16string>& filename, bool looped, int32_t vol);
    bool IsMusicPlaying() const;
    void StopMusic();
    void SetMusicVolume(int32_t vol);
    void SetMusicVolumeAndPan(int32_t vol, int32_t pan);
    float GetMusicPosition() const;
    float GetMusicLength() const;
    void Load();
    void Unload() { audioloaded = false; }
    bool CanPlaySoundEffects() const { return true; }
    bool CanPlayMusic() const { return true; }
    void StopMidi() {}
    void SetMidiVolume(int32_t) {}
    void UpdateMusic() {}
    void Dispose() {}

    // The current music track, shared by every player; null when there is none.
    static const lang::Ref<TSoundEffect>& music() { return s_music; }
    static void ResetForTests() { s_music = nullptr; }

    bool audioloaded = false;
    bool audioloadingfailed = false;
    std::u16string musicfilename;
    bool musicfilelooping = false;
    int32_t musicchannel = 0;

private:
    static inline lang::Ref<TSoundEffect> s_music;
};

} // namespace sound
