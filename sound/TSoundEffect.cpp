/*
 * Turns a local file into a clip and starts, stops and adjusts it on engine audio sources shared
 * between sounds. Load chooses by extension: a WAV is finished before Load returns, while an MP3
 * joins a static waiting list that CheckSounds polls until loadMp3 reports the end. Play needs the
 * clip; asked for too early, it leaves a note that FinishMp3Load carries out. Because sources are
 * reused, the setters first check that the source still holds this sound's clip. FreeResource
 * undoes a load so that a later Load starts afresh.
 */
#include "sound/TSoundEffect.h"

#include "baselib/files/TFiles.h"
#include "lang/TextCodec.h"
#include "platform/Log.h"
#include "platform/loop/Time.h"
#include "sound/TSoundPlayer.h"
#include "sound/TSounds.h"

#include <algorithm>
#include <thread>

namespace sound {

namespace {

// The extension decides the loader, compared with its case: "jump.WAV" is no WAV file.
bool ExtensionIs(const std::u16string& ext, std::u16string_view wanted) { return ext == wanted; }

// Compares by address, so a method can take itself off a list by passing `this`; an item that is
// not listed is no error.
template <class T>
void RemoveFrom(std::vector<lang::Ref<T>>& list, const T* item)
{
    std::erase_if(list, [item](const lang::Ref<T>& r) { return r.get() == item; });
}

} // namespace

const lang::TypeInfo& TSoundEffect::StaticType()
{
    // The static reference makes DefineType run once, on the first call; the base type's
    // StaticType runs before it, as part of its argument.
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Scripting.Sounds",
        .name = "TSoundEffect", .baseType = &baselib::THashListObject::StaticType() });
    return type;
}

TSoundEffect::TSoundEffect(std::optional<std::u16string> filename_) : filename(std::move(filename_)) {}

void TSoundEffect::ResetForTests()
{
    s_obj = nullptr;
    s_music = nullptr;
    s_inloadingstate.clear();
    s_roRemove.clear();
}

void TSoundEffect::EnsureAudioRoot()
{
    // The root can die with its scene while the static reference remains. The music source is a
    // child of the root, so it is forgotten together with it and Play makes a new one.
    if (!platform::IsAlive(s_obj)) {
        s_obj = platform::GameObject::Create(u"AudioOrvel");
        s_music = nullptr;
    }
}

bool TSoundEffect::HasClip() const { return platform::IsAlive(audioclip); }

bool TSoundEffect::SourceHoldsOwnClip() const
{
    // A finished effect's source may since have been given to another sound. If A ended and B took
    // its source, A's `audio` still points there, but the clip differs, so A's setters leave B
    // alone.
    return platform::IsAlive(audio) && HasClip() && audio->clip() == audioclip;
}

void TSoundEffect::Load()
{
    EnsureAudioRoot();
    std::u16string ext = baselib::TFiles::ExtractFileExt(FileText());
    if (ExtensionIs(ext, u".wav")) {
        isMP3 = false;
        // A request kept from an earlier Load means the file was already tried. FreeResource
        // clears it, which is what makes a new read possible.
        if (wavwww) {
            loaded = true;
            return;
        }
        LoadWav();
    } else if (ExtensionIs(ext, u".mp3")) {
        isMP3 = true;
        loadMp3();
        CheckSounds();
    } else {
        // Any other file (or a name without an extension) is loaded without a clip and never
        // plays.
        loaded = true;
    }
}

void TSoundEffect::LoadWav()
{
    try {
        wavwww = platform::AudioFileRequest::GetAudioClip("file://" + lang::text::EncodeUtf8(FileText()),
                                                          platform::AudioFileRequest::AudioType::Wav);
        wavwww->SendWebRequest();
        // Waits on the calling thread until the request ends, so the caller can test `loaded`
        // right after Load. A large WAV holds up the frame for that long.
        while (!wavwww->isDone())
            std::this_thread::yield();
        auto clip = wavwww->GetContent();
        // Without a clip the sound stays unloaded and nothing is logged. The request is disposed
        // here because this return skips the Dispose at the end.
        if (!clip) {
            wavwww->Dispose();
            return;
        }
        clip->SetName(FileText());
        audioclip = clip;
        channel = clip->channels();
        loaded = true;
    } catch (...) {
        // The sound stays unloaded; the request is kept (disposed), so a second Load marks it
        // loaded without a clip.
        platform::Debug::LogError(FileText() + u" cannot be loaded \n" + lang::CurrentExceptionObject()->Message());
    }
    // Null when GetAudioClip itself threw, hence the test.
    if (wavwww)
        wavwww->Dispose();
}

bool TSoundEffect::loadMp3()
{
    // The first call opens the request and queues the sound; later calls only poll it. The list
    // holds a reference, so a sound dropped by its owner lives until its load ends.
    if (!mp3stream) {
        // A missing file: nothing is logged, the sound is not queued and never loads.
        if (!baselib::TFiles::FileExists(FileText()))
            return false;
        mp3stream = platform::AudioFileRequest::GetAudioClip("file://" + lang::text::EncodeUtf8(FileText()),
                                                             platform::AudioFileRequest::AudioType::Mpeg);
        mp3stream->SendWebRequest();
        auto self = std::static_pointer_cast<TSoundEffect>(shared_from_this());
        if (std::find(s_inloadingstate.begin(), s_inloadingstate.end(), self) == s_inloadingstate.end())
            s_inloadingstate.push_back(self);
    }
    // Tested before isDone, so that a failed request never reaches FinishMp3Load and is not marked
    // loaded. The waiting start is dropped with it.
    if (!mp3stream->error().empty()) {
        // The sound stays unloaded; the failed request is disposed (a later Load asks again).
        platform::Debug::LogError(u"loadMp3 error : " + lang::text::DecodeUtf8Lossy(mp3stream->error()));
        DisposeMp3Request();
        m_pendingStart.reset();
        RemoveFrom(s_inloadingstate, this);
        return true;
    }
    if (!mp3stream->isDone())
        return false;
    FinishMp3Load();
    return true;
}

void TSoundEffect::FinishMp3Load()
{
    // With 10 bytes or fewer, or when GetContent throws, the error is logged and the sound still
    // becomes loaded. Play then finds no clip and returns, and the file is not asked for again on
    // each play.
    if (mp3stream->downloadedBytes() > 10) {
        try {
            audioclip = mp3stream->GetContent();
        } catch (...) {
            platform::Debug::LogError(u"loadMp3 error : " + lang::CurrentExceptionObject()->Message());
        }
    } else {
        platform::Debug::LogError(u"loadMp3 error no data");
    }
    DisposeMp3Request();
    loaded = true;
    // Over: a poll from Load's own CheckSounds must not open the request again.
    RemoveFrom(s_inloadingstate, this);
    // By now `loaded` is set and the request is gone, so if no clip came out of the load, this
    // Play returns without queuing another start.
    if (auto start = m_pendingStart) {
        m_pendingStart.reset();
        Play(*start);
    }
}

void TSoundEffect::DisposeMp3Request()
{
    if (mp3stream) {
        mp3stream->Dispose();
        mp3stream = nullptr;
    }
}

void TSoundEffect::CheckSounds()
{
    s_roRemove.clear();
    // A poll may start a sound, which never changes the list; copy it all the same.
    auto pending = s_inloadingstate;
    // A load that ends takes itself off s_inloadingstate inside loadMp3, which would upset a loop
    // over the list itself. The copy also keeps the sound alive while its own method is still
    // running.
    for (const auto& sound : pending)
        if (sound->loadMp3())
            s_roRemove.push_back(sound);
    for (const auto& done : s_roRemove)
        RemoveFrom(s_inloadingstate, done.get());
    s_roRemove.clear();
    CheckAllOnMp3ReadstopAudioMp3ReadEof();
}

void TSoundEffect::CheckAllOnMp3ReadstopAudioMp3ReadEof()
{
    auto effects = TSounds::soundeffects;
    for (auto it = effects.rbegin(); it != effects.rend(); ++it)
        (*it)->CheckOnMp3ReadstopAudioMp3ReadEof();
    // The music track is asked separately because PlayMusic does not put it in
    // TSounds::soundeffects.
    if (auto current = TSoundPlayer::music())
        current->CheckOnMp3ReadstopAudioMp3ReadEof();
}

void TSoundEffect::CheckOnMp3ReadstopAudioMp3ReadEof()
{
    // The recorded name is written by Play, so a stop meant for another file does not touch this
    // sound.
    if (!isMP3 || !platform::IsAlive(audio) || !stopAudioMp3ReadEof || stopAudioMp3ReadEofFileName != FileText())
        return;
    audio->Stop();
    stopAudioMp3ReadEof = false;
    if (stopAudioMp3ReadEofRelaunch) {
        stopAudioMp3ReadEofRelaunch = false;
        Play(ismusic);
    }
}

void TSoundEffect::Play(bool ismusic_)
{
    ismusic = ismusic_;
    // No clip yet: the start is remembered only while an MP3 request is open, and the latest one
    // asked for wins. In other cases it is dropped.
    if (!HasClip()) {
        if (mp3stream && !loaded)
            m_pendingStart = ismusic_;
        return;
    }
    double now = platform::Time::timeAsDouble();
    // With a start accepted at 5.00 s, one at 5.05 s is ignored and one at 5.20 s goes through.
    // The time is stored before a source is found, so a start that finds none counts too.
    if (lastplaytime + kRestartGuardSeconds > now)
        return;
    lastplaytime = now;
    EnsureAudioRoot();
    if (ismusic_) {
        if (!platform::IsAlive(s_music)) {
            auto musicObject = platform::GameObject::Create(u"Music");
            musicObject->transform()->SetParent(s_obj->transform());
            s_music = musicObject->AddComponent<platform::AudioSource>();
        }
        audio = s_music;
    } else {
        lang::Ref<platform::AudioSource> chosen;
        auto sources = s_obj->GetComponents<platform::AudioSource>();
        // Takes the first source that has no clip or is silent, and adds a new one only when the
        // existing ones are busy. With 10 busy sources the start is dropped, and `audio` becomes
        // null so that the setters do not act on an old source.
        for (const auto& source : sources)
            if (!source->clip() || !source->isPlaying()) {
                chosen = source;
                break;
            }
        if (!chosen && static_cast<int32_t>(sources.size()) < kMaxEffectSources)
            chosen = s_obj->AddComponent<platform::AudioSource>();
        if (!chosen) {
            audio = nullptr;
            return;
        }
        audio = chosen;
    }
    stopAudioMp3ReadEofFileName = FileText();
    // Sources are reused, so each setting is written again; otherwise the pitch, pan or loop of
    // the previous sound would carry over.
    audio->SetClip(audioclip);
    audio->SetLoop(looping);
    audio->SetPitch(1.0f);
    audio->SetSpatialBlend(0.0f);
    audio->SetVolume(static_cast<float>(vol));
    audio->SetPanStereo(static_cast<float>(pan));
    audio->Play();
    isplaying = true;
}

void TSoundEffect::Stop(bool ismusic_)
{
    // A start waiting for the load is cancelled either way.
    m_pendingStart.reset();
    if (!platform::IsAlive(s_obj))
        return;
    if (ismusic_) {
        // The music source is shared, so it is stopped only if it still plays this sound's clip.
        if (platform::IsAlive(s_music) && HasClip() && s_music->clip() == audioclip && s_music->isPlaying())
            s_music->Stop();
    } else if (HasClip()) {
        // The same clip can sound on several sources after repeated starts; one call stops the
        // first one found.
        for (const auto& source : s_obj->GetComponents<platform::AudioSource>())
            if (source->clip() == audioclip && source->isPlaying()) {
                source->Stop();
                break;
            }
    }
    isplaying = false;
}

void TSoundEffect::SetVolume(int32_t volume)
{
    // 50 is stored as 0.5 and 150 as 1.0. The value is kept even when nothing plays, and the next
    // Play uses it.
    vol = std::clamp(volume, 0, 100) / 100.0;
    if (SourceHoldsOwnClip())
        audio->SetVolume(static_cast<float>(vol));
}

void TSoundEffect::SetPan(int32_t pan_)
{
    if (SourceHoldsOwnClip() && audio->isPlaying()) {
        audio->SetVolume(static_cast<float>(vol));
        audio->SetPanStereo(static_cast<float>(pan_));
    }
}

void TSoundEffect::SetPitch(float pitch)
{
    // The pitch is not stored: Play sets it back to 1.0, so it lasts until the next start.
    if (HasChannel() && SourceHoldsOwnClip())
        audio->SetPitch(pitch);
}

float TSoundEffect::GetLength() const
{
    if (!platform::IsAlive(audio) || !HasClip())
        return -1.0f;
    return audioclip->length();
}

bool TSoundEffect::IsPlaying() const { return isplaying && SourceHoldsOwnClip() && audio->isPlaying(); }

void TSoundEffect::FreeResource()
{
    // The sound leaves the waiting list as its request is disposed. If it stayed listed, the next
    // poll would find no request and open a new one.
    loaded = false;
    m_pendingStart.reset();
    RemoveFrom(s_inloadingstate, this);
    DisposeMp3Request();
    // A later Load reads the file again (it may have been updated meanwhile).
    wavwww = nullptr;
    if (audioclip) {
        audioclip->UnloadAudioData();
        platform::EngineObject::DestroyImmediate(audioclip);
        audioclip = nullptr;
    }
    Dispose();
}

void TSoundEffect::Set3DPosition(float, float, float, float, float, float, int32_t)
{
    lang::Throw<lang::NotImplementedException>();
}

} // namespace sound
