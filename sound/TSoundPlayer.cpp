/*
 * Runs the single music track on top of TSoundEffect. PlayMusic replaces the static s_music by
 * stopping and freeing the old track, then loading and starting a new one; StopMusic ends it and
 * clears the reference. The queries read the track's audio source, which exists only once a start
 * has gone through.
 */
#include "sound/TSoundPlayer.h"

namespace sound {

const lang::TypeInfo& TSoundPlayer::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Scripting.Sounds",
        .name = "TSoundPlayer", .baseType = &lang::Object::StaticType() });
    return type;
}

lang::Ref<TSoundEffect> TSoundPlayer::CreateSoundEffect(const std::optional<std::u16string>& filename)
{
    // Only builds the object; loading it and keeping it in a list are left to the caller.
    return lang::MakeRef<TSoundEffect>(filename);
}

void TSoundPlayer::PlayMusic(const std::optional<std::u16string>& filename, bool looped, int32_t vol)
{
    // Kept even if the load fails, since TSounds uses this name to recognise the current track.
    musicfilename = filename.value_or(u"");
    musicfilelooping = looped;
    if (s_music) {
        // Stopped first, so that the music source does not keep a destroyed clip.
        s_music->Stop(true);
        s_music->FreeResource();
    }
    s_music = lang::MakeRef<TSoundEffect>(filename);
    s_music->Load();
    // Volume and looping are set before Play, which copies them to the source; `vol` starts at 0,
    // so the track would otherwise be silent. For an MP3 still loading, they are read when the
    // waiting start runs.
    s_music->SetVolume(vol);
    s_music->looping = looped;
    s_music->Play(true);
}

bool TSoundPlayer::IsMusicPlaying() const
{
    if (!s_music || !platform::IsAlive(s_music->audio))
        return false;
    const auto& source = s_music->audio;
    return source->clip() && source->isPlaying();
}

void TSoundPlayer::StopMusic()
{
    // A track whose MP3 still loads is stopped too: its start is cancelled with the load.
    bool loading = s_music && s_music->PendingStart().has_value();
    // Past this test s_music is not null, as both conditions need it. A track that ended by itself
    // stays referenced until the next PlayMusic frees it.
    if (!IsMusicPlaying() && !loading)
        return;
    if (musicchannel >= 0)
        musicchannel = -1;
    s_music->Stop(true);
    s_music->FreeResource();
    s_music = nullptr;
}

void TSoundPlayer::SetMusicVolume(int32_t vol)
{
    if (s_music)
        s_music->SetVolume(vol);
}

void TSoundPlayer::SetMusicVolumeAndPan(int32_t vol, int32_t pan)
{
    if (s_music) {
        s_music->SetVolume(vol);
        s_music->SetPan(pan);
    }
}

float TSoundPlayer::GetMusicPosition() const
{
    // -1 tells "no track started" apart from position 0.
    if (!s_music || !platform::IsAlive(s_music->audio))
        return -1.0f;
    return s_music->audio->time();
}

float TSoundPlayer::GetMusicLength() const
{
    if (!s_music || !platform::IsAlive(s_music->audio))
        return -1.0f;
    auto clip = s_music->audio->clip();
    return clip ? clip->length() : -1.0f;
}

void TSoundPlayer::Load()
{
    if (!audioloadingfailed)
        audioloaded = true;
}

} // namespace sound
