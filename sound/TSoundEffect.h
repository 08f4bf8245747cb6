// One sound, an effect or a music track, that the native core creates by file name and
// holds by handle. Load reads a local WAV file into a clip at once, or starts loading a
// local MP3 file in the background; Play starts the clip on a pooled source: the one music
// source (on "Music" below the audio root "AudioOrvel") or the first idle of at most 10
// effect sources on the root. CheckSounds, called once a frame by the host, polls the MP3
// loads. A finished MP3 load starts only if a start was asked for while it loaded (on the
// kind of source asked; a Stop cancels it). The extension is compared with its case: ".wav"
// and ".mp3" load, any other (or none) makes the sound loaded without a clip. A WAV that
// fails to load is logged and stays unloaded (a second Load marks it loaded without a clip);
// a missing MP3 is not logged and never loads; a failed MP3 request is logged, disposed and
// leaves the sound unloaded; an MP3 of 10 bytes or less loads without a clip.
// Main thread only.
#pragma once

#include "baselib/THashListObject.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioFileRequest.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/GameObject.h"

#include <optional>
#include <string>
#include <vector>

namespace sound {

class TSoundEffect final : public baselib::THashListObject {
    MORVANE_OBJECT_TYPE(TSoundEffect)
public:
    // At most this many effect sources on the audio root.
    static constexpr int32_t kMaxEffectSources = 10;
    // A start within this many seconds of the previous accepted start is ignored.
    static constexpr double kRestartGuardSeconds = 0.1;

    explicit TSoundEffect(std::optional<std::u16string> filename);

    void Load();
    void Play(bool ismusic);
    void Stop(bool ismusic);
    // 0..100 (clamped), stored as vol = volume / 100.
    void SetVolume(int32_t volume);
    // While this sound plays: its volume and the stereo pan, unscaled; the pan is not stored.
    void SetPan(int32_t pan);
    void SetPitch(float pitch);
    // The length of this sound's clip in seconds; -1 before a start or without a clip.
    float GetLength() const;
    // Started and still playing on its source.
    bool IsPlaying() const;
    bool IsLoaded() const { return loaded; }
    void FreeResource();
    bool HasChannel() const { return channel >= 0; }
    // Positional sound is not offered: NotImplementedException.
    void Set3DPosition(float x, float y, float z, float vx, float vy, float vz, int32_t vol);

    // One poll of the MP3 load; true when the load is over.
    bool loadMp3();
    static void CheckSounds();
    static void CheckAllOnMp3ReadstopAudioMp3ReadEof();
    void CheckOnMp3ReadstopAudioMp3ReadEof();

    // A start asked while the clip loads, to run when it arrives: the kind of source.
    const std::optional<bool>& PendingStart() const { return m_pendingStart; }

    // The audio root and music source (null until made), and the sounds loading now.
    static const lang::Ref<platform::GameObject>& obj() { return s_obj; }
    static const lang::Ref<platform::AudioSource>& music() { return s_music; }
    static const std::vector<lang::Ref<TSoundEffect>>& inloadingstate() { return s_inloadingstate; }
    // Forgets the statics (the scene objects go with the engine's own reset).
    static void ResetForTests();

    std::optional<std::u16string> filename;
    int32_t channel = 0;
    bool looping = false;
    bool playlater = false;
    double pan = 0.0;
    double vol = 0.0;
    bool isplaying = false;
    // "Never": a first start is never refused by the restart guard.
    double lastplaytime = -1e300;
    bool loaded = false;
    lang::Ref<platform::AudioClip> audioclip;
    bool isMP3 = false;
    lang::Ref<platform::AudioFileRequest> wavwww;
    lang::Ref<platform::AudioFileRequest> mp3stream;
    lang::Ref<platform::AudioSource> audio;
    bool ismusic = false;
    bool stopAudioMp3ReadEof = false;
    bool stopAudioMp3ReadEofRelaunch = false;
    std::u16string stopAudioMp3ReadEofFileName;

private:
    static void EnsureAudioRoot();
    bool HasClip() const;
    // `audio` exists and holds this sound's clip.
    bool SourceHoldsOwnClip() const;
    void LoadWav();
    void FinishMp3Load();
    void DisposeMp3Request();
    std::u16string FileText() const { return filename.value_or(u""); }

    std::optional<bool> m_pendingStart;

    static inline lang::Ref<platform::GameObject> s_obj;
    static inline lang::Ref<platform::AudioSource> s_music;
    static inline std::vector<lang::Ref<TSoundEffect>> s_inloadingstate;
    static inline std::vector<lang::Ref<TSoundEffect>> s_roRemove;
};

} // namespace sound
