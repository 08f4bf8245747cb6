// Tolerant and exact comparisons of the world code. Pure; any thread.
#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace worldfiles {

class MathUtils2 {
public:
    // The arc cosine of the normalised vector's x in radians, negated when its y < 0; the
    // zero vector gives pi/2.
    static float Getangle(platform::Vector2 v);
    // sup >= inf - 0.001.
    static bool IsSuperior(float sup, float inf) { return sup >= inf - 0.001f; }
    // Exact equality of every component.
    static bool isEqual(float a, float b) { return a == b; }
    static bool isEqual(platform::Vector2 a, platform::Vector2 b) { return a.x == b.x && a.y == b.y; }
    static bool isEqual(platform::Vector3 a, platform::Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
    static bool isEqual(platform::Quaternion a, platform::Quaternion b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
};

// The bytes of a text in an encoding.
enum class TextEncoding { UTF8, Latin1, ASCII, Unicode };

class StringExtensions {
public:
    // Latin-1 and ASCII write '?' for units they cannot hold; Unicode is UTF-16 little-endian.
    static std::vector<uint8_t> ToByteArray(std::u16string_view text, TextEncoding encoding);
};

} // namespace worldfiles
