#include "bindings/host/SoundEntries.h"

#include "bindings/runtime/MorvaneBindingTable.gen.h"
#include "bindings/runtime/Provide.h"
#include "lang/String.h"
#include "sound/TSoundEffect.h"
#include "sound/TSoundPlayer.h"

namespace bindings {

namespace {

using sound::TSoundEffect;
using sound::TSoundPlayer;

std::optional<std::u16string> TextOf(const lang::Ref<lang::String>& s)
{
    return s ? std::optional<std::u16string>(s->Units()) : std::nullopt;
}

lang::Ref<TSoundEffect> NewSoundEffect(const lang::Ref<lang::String>& filename) { return lang::MakeRef<TSoundEffect>(TextOf(filename)); }
void FreeResource(TSoundEffect& self) { self.FreeResource(); }
bool IsPlaying(TSoundEffect& self) { return self.IsPlaying(); }
void Load(TSoundEffect& self) { self.Load(); }
void Play(TSoundEffect& self, bool ismusic) { self.Play(ismusic); }
void Stop(TSoundEffect& self, bool ismusic) { self.Stop(ismusic); }
void SetVolume(TSoundEffect& self, int32_t volume) { self.SetVolume(volume); }
void SetPan(TSoundEffect& self, int32_t pan) { self.SetPan(pan); }
void SetPitch(TSoundEffect& self, float pitch) { self.SetPitch(pitch); }
float GetLength(TSoundEffect& self) { return self.GetLength(); }
bool IsLoaded(TSoundEffect& self) { return self.IsLoaded(); }

lang::Ref<TSoundPlayer> NewSoundPlayer() { return lang::MakeRef<TSoundPlayer>(); }
lang::Ref<TSoundEffect> CreateSoundEffect(TSoundPlayer& self, const lang::Ref<lang::String>& filename)
{
    return self.CreateSoundEffect(TextOf(filename));
}
void PlayMusic(TSoundPlayer& self, const lang::Ref<lang::String>& filename, bool looped, int32_t vol)
{
    self.PlayMusic(TextOf(filename), looped, vol);
}
bool IsMusicPlaying(TSoundPlayer& self) { return self.IsMusicPlaying(); }
void StopMusic(TSoundPlayer& self) { self.StopMusic(); }
void StopMidi(TSoundPlayer& self) { self.StopMidi(); }
void LoadPlayer(TSoundPlayer& self) { self.Load(); }
void SetMusicVolume(TSoundPlayer& self, int32_t vol) { self.SetMusicVolume(vol); }
void SetMusicVolumeAndPan(TSoundPlayer& self, int32_t vol, int32_t pan) { self.SetMusicVolumeAndPan(vol, pan); }
void Unload(TSoundPlayer& self) { self.Unload(); }
float GetMusicPosition(TSoundPlayer& self) { return self.GetMusicPosition(); }
float GetMusicLength(TSoundPlayer& self) { return self.GetMusicLength(); }
void SetMidiVolume(TSoundPlayer& self, int32_t vol) { self.SetMidiVolume(vol); }

} // namespace

#define MORVANE_PROVIDE(op, name) ProvideOperation<&op, MorvaneFn_##name>(MORVANE_ENTRY_##name)
#define MORVANE_PROVIDE_NEW(op, name) ProvideOperation<&op, MorvaneFn_##name, ResultHandle::New>(MORVANE_ENTRY_##name)

void RegisterSoundEntries()
{
    MORVANE_PROVIDE_NEW(NewSoundEffect, ScriptingSoundsTSoundEffectConstructorSystemSystem_String);
    MORVANE_PROVIDE(FreeResource, ScriptingSoundsTSoundEffectMethodFreeResource);
    MORVANE_PROVIDE(IsPlaying, ScriptingSoundsTSoundEffectMethodIsPlaying);
    MORVANE_PROVIDE(Load, ScriptingSoundsTSoundEffectMethodLoad);
    MORVANE_PROVIDE(Play, ScriptingSoundsTSoundEffectMethodPlay_ismusicSystemSystem_Boolean);
    MORVANE_PROVIDE(Stop, ScriptingSoundsTSoundEffectMethodStop_ismusicSystemSystem_Boolean);
    MORVANE_PROVIDE(SetVolume, ScriptingSoundsTSoundEffectMethodSetVolume_volumeSystemSystem_Int32);
    MORVANE_PROVIDE(SetPan, ScriptingSoundsTSoundEffectMethodSetPan_panSystemSystem_Int32);
    MORVANE_PROVIDE(SetPitch, ScriptingSoundsTSoundEffectMethodSetPitch_pitchSystemSystem_Single);
    MORVANE_PROVIDE(GetLength, ScriptingSoundsTSoundEffectMethodGetLength);
    MORVANE_PROVIDE(IsLoaded, ScriptingSoundsTSoundEffectMethodIsLoaded);

    MORVANE_PROVIDE_NEW(NewSoundPlayer, ScriptingSoundsTSoundPlayerConstructor);
    MORVANE_PROVIDE(CreateSoundEffect, ScriptingSoundsTSoundPlayerMethodCreateSoundEffect_filenameSystemSystem_String);
    MORVANE_PROVIDE(PlayMusic,
                    ScriptingSoundsTSoundPlayerMethodPlayMusic_filename_looped_volSystemSystem_String_SystemSystem_Boolean_SystemSystem_Int32);
    MORVANE_PROVIDE(IsMusicPlaying, ScriptingSoundsTSoundPlayerMethodIsMusicPlaying);
    MORVANE_PROVIDE(StopMusic, ScriptingSoundsTSoundPlayerMethodStopMusic);
    MORVANE_PROVIDE(StopMidi, ScriptingSoundsTSoundPlayerMethodStopMidi);
    MORVANE_PROVIDE(LoadPlayer, ScriptingSoundsTSoundPlayerMethodLoad);
    MORVANE_PROVIDE(SetMusicVolume, ScriptingSoundsTSoundPlayerMethodSetMusicVolume_volSystemSystem_Int32);
    MORVANE_PROVIDE(SetMusicVolumeAndPan, ScriptingSoundsTSoundPlayerMethodSetMusicVolumeAndPan_vol_panSystemSystem_Int32_SystemSystem_Int32);
    MORVANE_PROVIDE(Unload, ScriptingSoundsTSoundPlayerMethodUnload);
    MORVANE_PROVIDE(GetMusicPosition, ScriptingSoundsTSoundPlayerMethodGetMusicPosition);
    MORVANE_PROVIDE(GetMusicLength, ScriptingSoundsTSoundPlayerMethodGetMusicLength);
    MORVANE_PROVIDE(SetMidiVolume, ScriptingSoundsTSoundPlayerMethodSetMidiVolume_volSystemSystem_Int32);
}

#undef MORVANE_PROVIDE
#undef MORVANE_PROVIDE_NEW

} // namespace bindings
