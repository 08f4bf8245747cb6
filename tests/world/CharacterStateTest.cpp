// The networked character state: interpolation (midpoint, clamping, equal timestamps),
// extrapolation and the text form.
#include "world/character/CharacterState.h"

#include "lang/TextCodec.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using platform::Vector3;
using world::CharacterState;

// Checks the state arithmetic on plain values, with no engine or scene. State fills the rates and
// the move number with fixed non-zero values, so that a result of zero, or one carried over, can
// be told apart from the input. Each test builds its states with it and compares vectors through
// ExpectVector.
CharacterState State(Vector3 position, Vector3 angles, int32_t timestamp)
{
    CharacterState s;
    s.position = position;
    s.eulerAngles = angles;
    s.velocity = { 1.0f, 2.0f, 3.0f };
    s.angularVelocity = { 4.0f, 5.0f, 6.0f };
    s.moveNum = 9;
    s.timestamp = timestamp;
    return s;
}

// Compares by component, so a failure names the axis, and allows the few last-place units of
// EXPECT_FLOAT_EQ.
void ExpectVector(Vector3 actual, Vector3 expected)
{
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.z, expected.z);
}

TEST(CharacterStateTest, InterpolateByTheShareOfTimeReachedClampedToTheTwoStates)
{
    const CharacterState from = State({ 0, 0, 0 }, { 0, 90, 0 }, 100);
    const CharacterState to = State({ 10, -4, 2 }, { 0, 180, 30 }, 200);
    // The share is (tick - 100) / (200 - 100). Tick 125 gives 0.25, so x is 10 * 0.25 = 2.5 and
    // the y angle is 90 + 90 * 0.25 = 112.5.
    struct Row {
        int32_t tick;
        Vector3 position;
        Vector3 angles;
    } rows[] = {
        { 150, { 5, -2, 1 }, { 0, 135, 15 } }, // halfway: the midpoint
        { 125, { 2.5f, -1, 0.5f }, { 0, 112.5f, 7.5f } },
        { 50, { 0, 0, 0 }, { 0, 90, 0 } }, // before: clamped to from
        { 400, { 10, -4, 2 }, { 0, 180, 30 } }, // after: clamped to to
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.tick);
        const CharacterState s = CharacterState::Interpolate(from, to, row.tick);
        ExpectVector(s.position, row.position);
        ExpectVector(s.eulerAngles, row.angles);
        // Only position and angles are interpolated. The rates, the move number and the timestamp
        // come back as zero although both inputs have them set.
        ExpectVector(s.velocity, Vector3::Zero());
        ExpectVector(s.angularVelocity, Vector3::Zero());
        EXPECT_EQ(s.moveNum, 0);
        EXPECT_EQ(s.timestamp, 0);
    }
}

TEST(CharacterStateTest, EqualTimestampsGiveTheFirstStateBeforeTheTickAndTheSecondFromItOn)
{
    const CharacterState from = State({ 1, 1, 1 }, { 10, 10, 10 }, 500);
    const CharacterState to = State({ 3, 3, 3 }, { 20, 20, 20 }, 500);
    // With no time between the states there is no share to compute, so the tick alone decides: 499
    // gives the first state, 500 and later the second.
    struct Row {
        int32_t tick;
        Vector3 position;
    } rows[] = { { 499, { 1, 1, 1 } }, { 500, { 3, 3, 3 } }, { 501, { 3, 3, 3 } } };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.tick);
        const CharacterState s = CharacterState::Interpolate(from, to, row.tick);
        // A plain division would be 0 / 0 at tick 500 and give NaN.
        ASSERT_FALSE(std::isnan(s.position.x));
        ExpectVector(s.position, row.position);
    }
}

TEST(CharacterStateTest, ExtrapolateAdvancesByTheRatesAndKeepsTheCounters)
{
    const CharacterState from = State({ 1, 0, 0 }, { 0, 10, 0 }, 20);
    const CharacterState s = CharacterState::Extrapolate(from, 23);
    // Three ticks pass from 20 to 23, so the position is (1 + 3 * 1, 3 * 2, 3 * 3).
    ExpectVector(s.position, { 4, 6, 9 });
    // The angles advance likewise: (3 * 4, 10 + 3 * 5, 3 * 6).
    ExpectVector(s.eulerAngles, { 12, 25, 18 });
    ExpectVector(s.velocity, Vector3::Zero());
    ExpectVector(s.angularVelocity, Vector3::Zero());
    EXPECT_EQ(s.moveNum, 9);
    // The timestamp stays that of the source state and does not become the requested tick.
    EXPECT_EQ(s.timestamp, 20);
    // Backwards in time moves back.
    ExpectVector(CharacterState::Extrapolate(from, 18).position, { -1, -4, -6 });
}

TEST(CharacterStateTest, TextFillsTheFixedTemplate)
{
    CharacterState s = State({ 1.5f, -2, 0 }, { 0, 90, 0 }, -7);
    // Vector components are written with one decimal, and the two counters as plain integers,
    // negative ones included.
    EXPECT_EQ(lang::text::EncodeUtf8(s.ToString()),
        "CharacterState Pos:(1.5, -2.0, 0.0)|Rot:(0.0, 90.0, 0.0)|Vel:(1.0, 2.0, 3.0)|AngVel:(4.0, 5.0, 6.0)|MoveNum:9|Timestamp:-7");
    EXPECT_EQ(lang::text::EncodeUtf8(CharacterState::Zero().ToString()),
        "CharacterState Pos:(0.0, 0.0, 0.0)|Rot:(0.0, 0.0, 0.0)|Vel:(0.0, 0.0, 0.0)|AngVel:(0.0, 0.0, 0.0)|MoveNum:0|Timestamp:0");
}

} // namespace
