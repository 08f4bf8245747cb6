/*
 * Decides whether a named sound may play and sends it to the right place. The public play calls
 * resolve the name with GetSoundFile and meet in Play_Impl, which checks volume, disabled names
 * and type, makes the player when needed and asks for missing files. URLs and non-WAV files become
 * the one music track; local WAV files become entries in `soundeffects`, which the later stop,
 * pitch and length calls look up by file name. A file still to be downloaded is only noted, and
 * OnFileUpdated starts it on arrival. The state is static, shared by every caller.
 */
#include "sound/TSounds.h"

#include "baselib/TString.h"
#include "baselib/files/TFiles.h"
#include "baselib/geometry/T3DFloatPoint.h"
#include "baselib/resources/TFileDownload.h"
#include "baselib/resources/TResourceFunctions.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sound {

namespace {

using baselib::TFiles;

bool Same(std::u16string_view a, std::u16string_view b) { return baselib::TString::FastEgalLower(a, b); }

// The identifier counts anywhere in the name, not only at its start.
bool IsUrl(std::u16string_view name) { return name.find(TFiles::urlidentifier) != std::u16string_view::npos; }

// The local types the manager plays: effects and music files.
bool IsPlayableLocalType(std::u16string_view ext)
{
    // This admits a file to Play_Impl; whether a clip results is decided by TSoundEffect::Load,
    // which makes clips from ".wav" and ".mp3" only.
    static constexpr std::array<std::u16string_view, 6> kTypes { u".wav", u".mp2", u".mp3", u".ogg", u".wma", u".asf" };
    return std::any_of(kTypes.begin(), kTypes.end(), [&](std::u16string_view t) { return Same(ext, t); });
}

// The category volume of a sound or music file.
int32_t CategoryVolume(std::u16string_view name)
{
    // The extension is tested before the URL, so a URL ending in ".wav" takes the effects volume.
    // A local ".ogg" falls through to the MP3 volume.
    std::u16string ext = TFiles::ExtractFileExt(name);
    if (Same(ext, u".wav"))
        return TSounds::sfxvolume;
    if (Same(ext, u".mid"))
        return TSounds::midivolume;
    return IsUrl(name) ? TSounds::radiovolume : TSounds::mp3volume;
}

} // namespace

void TSounds::ResetForTests()
{
    soundplayer = nullptr;
    soundeffects.clear();
    disabledsoundeffects.Clear();
    reversestereo = false;
    midivolume = 100;
    mp3volume = 100;
    radiovolume = 50;
    sfxvolume = 100;
    soundoffscreendistance = 10.0;
}

lang::Ref<TSoundEffect> TSounds::Play_Impl(const std::u16string& filename, bool setattributes, bool looped, double pan, double vol)
{
    // Written as a negation so that a NaN volume is refused as well.
    if (!(vol > 0.0) || filename.empty())
        return nullptr;
    // Names in the disabled list must have the form LowerCaseFilename returns, or they will not
    // match here.
    if (disabledsoundeffects.Contains(TFiles::LowerCaseFilename(filename)))
        return nullptr;

    std::u16string ext = TFiles::ExtractFileExt(filename);
    bool url = IsUrl(filename);
    if (Same(ext, u".mid"))
        return nullptr;
    if (!url && !IsPlayableLocalType(ext))
        return nullptr;
    bool wav = Same(ext, u".wav");
    int32_t categoryVolume = CategoryVolume(filename);
    // A category turned down to 0 ends here, before a player is made or a download is asked for.
    if (categoryVolume <= 0)
        return nullptr;

    InitSounds();
    if (!soundplayer)
        return nullptr;
    if (!(wav ? soundplayer->CanPlaySoundEffects() : soundplayer->CanPlayMusic()))
        return nullptr;

    bool playlater = false;
    if (!url) {
        // An absolute path counts as present without a look at the disk, so it is never sent to
        // Download. For a present file, Update is asked for only while no effect of that name is
        // listed.
        if (TFiles::HasAbsolutePath(filename) || TFiles::FileExists(filename)) {
            if (!GetSoundEffect(filename))
                baselib::TFileDownload::Update(filename);
        } else {
            baselib::TFileDownload::Download(filename);
            // With setattributes false the download is still asked for, but nothing is remembered
            // that would start the sound afterwards.
            if (!setattributes)
                return nullptr;
            playlater = true;
        }
    }
    if (!soundplayer->audioloaded)
        return nullptr;

    if (url || !wav) {
        // Asking again for the track that is already playing leaves it running, with its loop
        // setting and volume unchanged.
        if (filename == soundplayer->musicfilename && soundplayer->IsMusicPlaying())
            return nullptr;
        StopMusic();
        if (playlater) {
            // Only the name and loop flag are noted; OnFileUpdated compares the arriving file with
            // this name and then plays it.
            soundplayer->musicfilename = filename;
            soundplayer->musicfilelooping = looped;
        } else {
            // Music takes the category volume; the `vol` argument has served only as the test for
            // silence at the top.
            soundplayer->PlayMusic(filename, looped, categoryVolume);
        }
        return nullptr;
    }

    lang::Ref<TSoundEffect> effect = GetSoundEffect(filename);
    bool known = effect != nullptr;
    if (known) {
        // The match ignores differences in the path, so the entry takes over the name used now,
        // which Load will read.
        effect->filename = filename;
    } else {
        effect = soundplayer->CreateSoundEffect(filename);
        effect->playlater = playlater;
        soundeffects.push_back(effect);
    }

    pan = std::clamp(pan, -1.0, 1.0);
    vol = std::clamp(vol, 0.0, 1.0);
    // The settings wait in the effect until the file arrives, when OnFileUpdated passes them back
    // in here.
    if (playlater) {
        effect->pan = pan;
        effect->vol = vol;
        effect->looping = looped;
        return nullptr;
    }
    if (!effect->loaded) {
        // A known, unloaded effect that is not waiting for its file has failed to load before, and
        // is not tried at every play. When a broken "jump.wav" is replaced, OnFileUpdated drops
        // the entry, so the next play builds a new one.
        if (known && !effect->playlater)
            return nullptr;
        effect->Load();
        if (!effect->loaded)
            return nullptr;
    }
    effect->pan = pan;
    effect->vol = vol;
    effect->playlater = false;
    // A looping effect that still plays goes on; one that waited for its file starts now.
    if (!(effect->HasChannel() && effect->looping && effect->IsPlaying())) {
        // A one-shot that is still sounding also comes here: Play picks another idle source and
        // the two overlap, unless the last start was under 0.1 s ago.
        effect->looping = looped;
        effect->Play(false);
    }
    // Returned even when Play refused the start, so a non-null result does not prove that
    // something is heard.
    return effect->HasChannel() ? effect : nullptr;
}

lang::Ref<TSoundEffect> TSounds::PlaySimple(const std::u16string& sound, double pan, double vol)
{
    return Play_Impl(GetSoundFile(sound), true, false, pan, vol);
}

lang::Ref<TSoundEffect> TSounds::PlaySimpleLooped(const std::u16string& sound, double pan, double vol)
{
    return Play_Impl(GetSoundFile(sound), true, true, pan, vol);
}

lang::Ref<TSoundEffect> TSounds::PlayAbs(const std::u16string& filename, bool looped, double pan, double vol)
{
    return Play_Impl(filename, true, looped, pan, vol);
}

lang::Ref<TSoundEffect> TSounds::Play(const std::u16string& filename, double soundx, double soundy)
{
    // A name with a path is used as it stands; a bare one is searched for first.
    std::u16string name = TFiles::HasPath(filename) ? filename : GetSoundFile(filename);
    return Play_Impl(name, true, false, GetPan(soundx), GetVol(soundx, soundy));
}

void TSounds::play2(const std::u16string& filename, double soundx, double soundy, double volume)
{
    // A volume of 1.0 or more means "use the effects volume": with sfxvolume at 80, 1.0 gives 0.8,
    // while 0.5 is passed on as 0.5.
    PlaySimple(filename, GetPan(soundx), volume >= 1.0 ? GetVol(soundx, soundy) : volume);
}

void TSounds::Playlooped2(const std::u16string& filename, double soundx, double soundy, double volume)
{
    PlaySimpleLooped(filename, GetPan(soundx), volume >= 1.0 ? GetVol(soundx, soundy) : volume);
}

void TSounds::Play3D(const std::u16string&, bool, const std::u16string& pos, const std::u16string& velo)
{
    (void)baselib::T3DFloatPoint::GetStringT3DFloatPoint(pos);
    (void)baselib::T3DFloatPoint::GetStringT3DFloatPoint(velo);
    lang::Throw<lang::NotImplementedException>();
}

void TSounds::Play3D(const std::u16string&, bool, float, float, float, float, float, float)
{
    lang::Throw<lang::NotImplementedException>();
}

double TSounds::GetPan(double) { return reversestereo ? -0.0 : 0.0; }
// The position has no influence: sfxvolume 80 gives 0.8 wherever the sound is.
double TSounds::GetVol(double, double) { return sfxvolume / 100.0; }

std::u16string TSounds::GetSoundFile(const std::u16string& filename)
{
    if (filename.empty())
        return {};
    if (IsUrl(filename))
        return filename;
    std::u16string name = filename;
    // "jump" becomes "jump.wav" before the search. If no game file is found, the name itself is
    // returned when downloads are possible, so that Play_Impl can ask for it; otherwise the result
    // is empty, which Play_Impl refuses.
    if (TFiles::ExtractFileExt(name).empty())
        name += u".wav";
    std::u16string path = baselib::TResourceFunctions::GetGameFile(name);
    if (!path.empty())
        return path;
    return baselib::TFileDownload::CanDownload() ? name : std::u16string {};
}

lang::Ref<TSoundEffect> TSounds::GetSoundEffect(const std::u16string& filename)
{
    // Both sides go through ExtractFilename, so names that give the same result share one entry,
    // and the first in the list wins.
    std::u16string wanted = TFiles::ExtractFilename(filename);
    for (const auto& effect : soundeffects)
        if (Same(TFiles::ExtractFilename(effect->filename.value_or(u"")), wanted))
            return effect;
    return nullptr;
}

void TSounds::InitSounds()
{
    if (!soundplayer)
        soundplayer = lang::MakeRef<TSoundPlayer>();
    // Runs at each play that gets this far, so a player marked unloaded becomes usable again
    // unless its loading has failed.
    soundplayer->Load();
}

void TSounds::StopMusic()
{
    if (!soundplayer)
        return;
    StopMidi();
    soundplayer->StopMusic();
}

void TSounds::StopMidi()
{
    if (soundplayer)
        soundplayer->StopMidi();
}

void TSounds::UpdateMidiVolume()
{
    if (soundplayer)
        soundplayer->SetMidiVolume(midivolume);
}

void TSounds::UpdateMusic()
{
    if (soundplayer)
        soundplayer->UpdateMusic();
}

void TSounds::UpdateMp3Volume()
{
    // Applies only if the current track is no URL; UpdateRadioVolume is the counterpart, so each
    // level leaves the other kind of track alone.
    if (soundplayer && !IsUrl(soundplayer->musicfilename))
        soundplayer->SetMusicVolume(mp3volume);
}

void TSounds::UpdateRadioVolume()
{
    if (soundplayer && IsUrl(soundplayer->musicfilename))
        soundplayer->SetMusicVolume(radiovolume);
}

void TSounds::SetMusicVolume(double left, double right)
{
    if (!soundplayer)
        return;
    // Turns two channel levels into one volume and a pan from -100 to 100. With left 0.5, right
    // 1.0 and no reversal, x is 1.0 and y is 0.5, so p is 50. The weighted sum is 0.75 + 0.125 =
    // 0.875; at category volume 100 that is 87.5, passed on as 87.
    double x = reversestereo ? left : right;
    double y = reversestereo ? right : left;
    double p = 0.0;
    if (x > y)
        p = 100.0 - y / x * 100.0;
    else if (x < y)
        p = x / y * 100.0 - 100.0;
    // Keeps the integer conversions defined for any input (a zero or negative level).
    if (!std::isfinite(p))
        p = 0.0;
    p = std::clamp(p, -100.0, 100.0);
    double volume = (x * (p + 100.0) / 200.0 + y * (100.0 - p) / 200.0) * CategoryVolume(soundplayer->musicfilename);
    if (!std::isfinite(volume))
        volume = 0.0;
    volume = std::clamp(std::trunc(volume), 0.0, 100.0);
    soundplayer->SetMusicVolumeAndPan(static_cast<int32_t>(volume), static_cast<int32_t>(std::trunc(p)));
}

float TSounds::GetMusicPos() { return soundplayer ? soundplayer->GetMusicPosition() : -1.0f; }
float TSounds::GetMusicLen() { return soundplayer ? soundplayer->GetMusicLength() : -1.0f; }

std::u16string TSounds::GetMusicFilename()
{
    return soundplayer ? TFiles::LowerCaseFilename(soundplayer->musicfilename) : std::u16string {};
}

void TSounds::StopSFX(const std::u16string& filename)
{
    if (auto effect = GetSoundEffect(filename))
        effect->Stop(false);
}

void TSounds::StopSFXs(bool stopsingle, bool stoplooped)
{
    // Stopping leaves the effects in the list with their clips loaded, so they can start again
    // without a read.
    for (auto it = soundeffects.rbegin(); it != soundeffects.rend(); ++it) {
        const auto& effect = *it;
        if ((effect->looping && stoplooped) || (!effect->looping && stopsingle))
            effect->Stop(false);
    }
}

bool TSounds::IsSFXPlaying(const std::u16string& filename)
{
    auto effect = GetSoundEffect(filename);
    return effect && effect->IsPlaying();
}

float TSounds::GetSFXLength(const std::u16string& filename)
{
    auto effect = GetSoundEffect(filename);
    // 0 means the name is unknown; a known effect that has not started yet gives -1.
    return effect ? effect->GetLength() : 0.0f;
}

void TSounds::SetSoundPitch(const std::u16string& filename, float pitch)
{
    if (auto effect = GetSoundEffect(filename))
        effect->SetPitch(pitch);
}

void TSounds::setSoundPitchByNote(const std::u16string&, const std::u16string&, const std::u16string&)
{
    lang::Throw<lang::NotImplementedException>();
}

bool TSounds::IsValidSFX(const lang::Ref<TSoundEffect>& effect)
{
    // Compares identity, not names: an effect that was freed and replaced by one of the same name
    // is no longer valid.
    return effect && std::find(soundeffects.begin(), soundeffects.end(), effect) != soundeffects.end();
}

void TSounds::FreeSFX(const std::u16string& filename)
{
    auto effect = GetSoundEffect(filename);
    if (!effect)
        return;
    // The local reference keeps the effect alive after it leaves the list, so it can still be
    // freed.
    std::erase(soundeffects, effect);
    effect->FreeResource();
}

void TSounds::FreeResources()
{
    // The list is emptied first, so a lookup made during the freeing finds no half-freed effect.
    // The clear is there because a moved-from vector has no guaranteed content.
    auto effects = std::move(soundeffects);
    soundeffects.clear();
    for (const auto& effect : effects)
        effect->FreeResource();
}

void TSounds::FreeSounds()
{
    if (!soundplayer || !soundplayer->audioloaded)
        return;
    // Must come before the player is dropped, since StopMusic returns at once without one. The
    // next play makes a new player through InitSounds.
    StopMusic();
    FreeResources();
    soundplayer->Unload();
    soundplayer->Dispose();
    soundplayer = nullptr;
}

void TSounds::OnFileUpdated(const std::u16string& filename)
{
    if (soundplayer && filename == soundplayer->musicfilename) {
        Play_Impl(GetSoundFile(filename), true, soundplayer->musicfilelooping, 0.0, 1.0);
        return;
    }
    auto effect = GetSoundEffect(filename);
    if (!effect)
        return;
    // Drops the old clip, so the new file is read. The waiting flag, loop, pan and volume survive
    // this and are used just below.
    effect->FreeResource();
    if (effect->playlater) {
        Play_Impl(GetSoundFile(filename), true, effect->looping, effect->pan, effect->vol);
    } else {
        // An effect that was not waiting is removed rather than restarted; the next play creates
        // it from the new file.
        std::erase(soundeffects, effect);
        effect->Dispose();
    }
}

} // namespace sound
