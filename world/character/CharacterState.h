// A character's networked state (position, Euler angles, velocity, angular velocity, move
// number, timestamp in client ticks) with interpolation between two states and extrapolation
// from one. A plain value; nothing in the host feeds it, native scripts and tools may.
#pragma once

#include "platform/math/Vector3.h"

#include <cstdint>
#include <string>

namespace world {

struct CharacterState {
    platform::Vector3 position;
    platform::Vector3 eulerAngles;
    platform::Vector3 velocity;
    platform::Vector3 angularVelocity;
    int32_t moveNum = 0;
    int32_t timestamp = 0;

    static CharacterState Zero() { return {}; }

    // Position and angles moved linearly from `from` to `to` by the share of the time between
    // their timestamps that clientTick has reached, clamped to 0..1; the other fields are 0.
    // Equal timestamps give t = 0 before that tick and 1 from it on (no 0/0).
    static CharacterState Interpolate(const CharacterState& from, const CharacterState& to, int32_t clientTick);
    // Position and angles advanced by their rates over the ticks since `from`; rates 0, move
    // number and timestamp kept.
    static CharacterState Extrapolate(const CharacterState& from, int32_t clientTick);

    // "CharacterState Pos:(x, y, z)|Rot:...|Vel:...|AngVel:...|MoveNum:n|Timestamp:t".
    std::u16string ToString() const;
};

} // namespace world
