// The sound manager of the engine's sound interface: plays sounds by file name or URL through
// one music player and a list of effects, keeps four category volumes (MIDI, MP3, radio,
// effects) and a list of disabled sounds, finds sound files in the game-file catalogue and
// asks the native core to download missing ones (playing them when OnFileUpdated reports
// them). Local sound types are matched exactly, ignoring letter case. Every refusal answers
// null without a log line. All static; main thread only.
#pragma once

#include "baselib/TStringList.h"
#include "sound/TSoundEffect.h"
#include "sound/TSoundPlayer.h"

#include <string>
#include <vector>

namespace sound {

class TSounds {
public:
    static inline lang::Ref<TSoundPlayer> soundplayer;
    static inline std::vector<lang::Ref<TSoundEffect>> soundeffects;
    static inline baselib::TStringList disabledsoundeffects;
    static inline bool reversestereo = false;
    static inline int32_t midivolume = 100;
    static inline int32_t mp3volume = 100;
    static inline int32_t radiovolume = 50;
    static inline int32_t sfxvolume = 100;
    static inline double soundoffscreendistance = 10.0;

    static lang::Ref<TSoundEffect> Play_Impl(const std::u16string& filename, bool setattributes, bool looped, double pan, double vol);
    static lang::Ref<TSoundEffect> PlaySimple(const std::u16string& sound, double pan = 0.0, double vol = 1.0);
    static lang::Ref<TSoundEffect> PlaySimpleLooped(const std::u16string& sound, double pan, double vol);
    static lang::Ref<TSoundEffect> PlayAbs(const std::u16string& filename, bool looped, double pan, double vol);
    static void Play(const std::u16string& filename) { PlaySimple(filename, 0.0, 1.0); }
    static void Playlooped(const std::u16string& filename) { PlaySimpleLooped(filename, 0.0, 1.0); }
    static lang::Ref<TSoundEffect> Play(const std::u16string& filename, double soundx, double soundy);
    static void play2(const std::u16string& filename, double soundx, double soundy, double volume);
    static void Playlooped2(const std::u16string& filename, double soundx, double soundy, double volume);
    // Positional sound is not offered: both forms raise NotImplementedException.
    static void Play3D(const std::u16string& filename, bool looped, const std::u16string& pos, const std::u16string& velo);
    static void Play3D(const std::u16string& filename, bool looped, float x, float y, float z, float vx, float vy, float vz);

    static double GetPan(double soundx = 0.0);
    static double GetVol(double soundx = 0.0, double soundy = 0.0);
    static double GetLocalPan(double) { return 1.0; }
    static double GetLocalVol(double, double) { return 1.0; }
    static bool CheckSoundHearable(double, double) { return true; }

    static std::u16string GetSoundFile(const std::u16string& filename);
    static lang::Ref<TSoundEffect> GetSoundEffect(const std::u16string& filename);

    static void InitSounds();
    static bool IsInitialized() { return soundplayer != nullptr; }
    static void StopMusic();
    static void StopMidi();
    static void UpdateMidiVolume();
    static void UpdateMidiVolume2() { UpdateMidiVolume(); }
    static void UpdateMusic();
    static void UpdateMp3Volume();
    static void UpdateMp3Volume2() { UpdateMp3Volume(); }
    static void UpdateRadioVolume();
    static void UpdateRadioVolume2() { UpdateRadioVolume(); }
    static void SetMusicVolume(double left, double right);
    static float GetMusicPos();
    static float GetMusicLen();
    static std::u16string GetMusicFilename();

    static void StopSFX(const std::u16string& filename);
    static void StopSFXs(bool stopsingle, bool stoplooped);
    static void StopSFXs(bool stoplooped) { StopSFXs(true, stoplooped); }
    static bool IsSFXPlaying(const std::u16string& filename);
    static float GetSFXLength(const std::u16string& filename);
    static void SetSoundPitch(const std::u16string& filename, float pitch);
    static void setSoundPitchByNote(const std::u16string& filename, const std::u16string& basenote, const std::u16string& note);
    static bool IsValidSFX(const lang::Ref<TSoundEffect>& effect);
    // Frees the effect's clip and removes it.
    static void FreeSFX(const std::u16string& filename);
    // Frees every effect's clip and empties the list.
    static void FreeResources();
    static void FreeSounds();
    static void OnFileUpdated(const std::u16string& filename);

    static void ResetForTests();
};

} // namespace sound
