/*
 * Keeps the listener volume and pause as static values shared by all listeners.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

namespace platform {

const lang::TypeInfo& AudioListener::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Engine", .name = "AudioListener",
        .baseType = &Behaviour::StaticType() });
    return type;
}

// NaN would pass through clamp unchanged, so non-finite values become full volume first.
void AudioListener::SetVolume(float volume) { s_volume = std::clamp(std::isfinite(volume) ? volume : 1.0f, 0.0f, 1.0f); }

void AudioListener::ResetForTests()
{
    s_volume = 1.0f;
    s_pause = false;
}

} // namespace platform
