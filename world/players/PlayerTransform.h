// A player's 3D state (position, facing, velocity) and its two exchange forms: the
// player-transform text that travels through the native core as player property 74 (a JSON
// object whose every number is a string, rounded to three decimals), and a 28-byte form of
// seven little-endian floats (position reversed: z, y, x; then the facing and the velocity).
// Every avatar owns one. Main thread only.
#pragma once

#include "platform/math/Vector3.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace world {

class PlayerTransform {
public:
    struct Vector3String {
        std::u16string x, y, z;
    };
    struct floatString {
        std::u16string f;
    };
    struct PlayerTransformJsonString {
        Vector3String position;
        floatString yRotation;
        Vector3String velocity;
    };

    static constexpr int32_t numberOfFloats = 7;
    static constexpr int32_t datasize = numberOfFloats * 4;

    platform::Vector3 position {};
    float yRotation = 0.0f;
    platform::Vector3 velocity {};
    bool got3DData = false;
    float lastUpdateTime = 0.0f;
    float differenceInMilliseconds = 0.0f;
    std::u16string level;
    std::array<float, numberOfFloats> array {};
    std::array<uint8_t, datasize> byteArray {};
    PlayerTransformJsonString playerTransformJsonString;

    // The indented text of the rounded position, facing and velocity.
    std::u16string ToJson();
    // Marks the record received; a text without "yRotation" changes nothing else. A text
    // that does not read as a transform is logged ("transform received from server is wrong,
    // cannot deserialize=" + text), clears got3DData and changes no field.
    // False only when the text failed to read.
    bool FromJson(std::u16string_view json, bool setRotation);
    // The same array object every time.
    const std::array<uint8_t, datasize>& toByteArray();
    // ArgumentException above 28 bytes, before anything changes.
    void FromByteArray(std::span<const uint8_t> bytes, bool setRotation);
    void ToFloatArray();
    void FromFloatArray(bool setRotation);
    // "pos=(x, y, z) yRot=f".
    std::u16string ToString() const;

    // The value times 10^precision in single precision, rounded half to even, divided back,
    // in the general format of at most seven significant digits ("en-US").
    static floatString RoundFloat(float number, int32_t precision);
    static Vector3String RoundVector3(platform::Vector3 vector, int32_t precision);
    // The three texts read as en-US numbers; FormatException when one is not a number.
    static platform::Vector3 Vector3FromString(std::u16string_view x, std::u16string_view y, std::u16string_view z);
    // One en-US number text; FormatException otherwise.
    static float ParseFloat(std::u16string_view text);
    // The general seven-digit form of one float.
    static std::u16string FormatFloat(float value);
};

} // namespace world
