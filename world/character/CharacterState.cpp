/*
 * Works out a character's state at a client tick, either between two states or onward from one,
 * and writes a state as text. Each function builds a new value and leaves its inputs alone. Ticks
 * are subtracted as 64-bit integers and become floats only afterwards.
 */
#include "world/character/CharacterState.h"

#include "lang/TextCodec.h"

#include <algorithm>
#include <charconv>

namespace world {

namespace {

// The engine's vector text: each component with one decimal ("(1.0, 2.5, -3.0)").
std::u16string VectorText(platform::Vector3 v)
{
    auto one = [](float f) {
        char buf[64];
        // The longest float in this form has a sign, 39 digits, the point and one decimal, 42
        // characters, so the buffer cannot run out.
        auto r = std::to_chars(buf, buf + sizeof buf, f, std::chars_format::fixed, 1);
        return lang::text::WidenAscii(std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
    };
    return u"(" + one(v.x) + u", " + one(v.y) + u", " + one(v.z) + u")";
}

std::u16string IntText(int32_t value)
{
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return lang::text::WidenAscii(std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
}

} // namespace

CharacterState CharacterState::Interpolate(const CharacterState& from, const CharacterState& to, int32_t clientTick)
{
    // Widening first keeps distant timestamps from overflowing int32. For states at 100 and 200
    // and clientTick 150, span is 100, elapsed 50 and t 0.5.
    const float span = static_cast<float>(int64_t { to.timestamp } - from.timestamp);
    const float elapsed = static_cast<float>(int64_t { clientTick } - from.timestamp);
    float t;
    if (span == 0.0f)
        t = elapsed < 0.0f ? 0.0f : 1.0f; // what the clamp makes of ±infinity; 0/0 would be NaN
    else
        t = std::clamp(elapsed / span, 0.0f, 1.0f);
    CharacterState result;
    result.position = platform::Vector3::LerpUnclamped(from.position, to.position, t);
    result.eulerAngles = platform::Vector3::LerpUnclamped(from.eulerAngles, to.eulerAngles, t);
    return result;
}

CharacterState CharacterState::Extrapolate(const CharacterState& from, int32_t clientTick)
{
    const float delta = static_cast<float>(int64_t { clientTick } - from.timestamp);
    CharacterState result;
    // The rates count per tick: a velocity of 0.5 over 10 ticks adds 5. Nothing is clamped, so a
    // tick before the timestamp moves the state backwards.
    result.position = from.position + from.velocity * delta;
    result.eulerAngles = from.eulerAngles + from.angularVelocity * delta;
    result.moveNum = from.moveNum;
    result.timestamp = from.timestamp;
    return result;
}

std::u16string CharacterState::ToString() const
{
    return u"CharacterState Pos:" + VectorText(position) + u"|Rot:" + VectorText(eulerAngles) + u"|Vel:" + VectorText(velocity)
        + u"|AngVel:" + VectorText(angularVelocity) + u"|MoveNum:" + IntText(moveNum) + u"|Timestamp:" + IntText(timestamp);
}

} // namespace world
