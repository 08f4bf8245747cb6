// Two switches of the 3D client that the native scripts read and write at any time.
// oldPlayerSystemEnabled (false at start) belongs to the retired player-movement system and
// changes nothing here; syncServerPlayersTransformFromMorvaneLegacySystem (true at start)
// lets remote-player avatars take their received transform in their move step, and is
// turned off when the networking code moves remote players itself. Instances hold nothing.
// Main thread; the native core's reads and writes are single words.
#pragma once

#include "lang/Object.h"

#include <atomic>

namespace world {

class InternalExtensions3D final : public lang::Object {
    MORVANE_OBJECT_TYPE(InternalExtensions3D)
public:
    InternalExtensions3D() = default;

    static inline std::atomic<bool> oldPlayerSystemEnabled { false };
    static inline std::atomic<bool> syncServerPlayersTransformFromMorvaneLegacySystem { true };

    static void ResetForTests()
    {
        oldPlayerSystemEnabled = false;
        syncServerPlayersTransformFromMorvaneLegacySystem = true;
    }
};

} // namespace world
